#pragma once

#include <memory>

#include "platform_sdk/Class/View/Login/QLoginBaseView.h"
#include "platform_sdk/Class/View/Login/QResetPasswordViewDelegate.h"

// The new password after a recovery: one secure field taking one byte at a time, and "确定".
class QResetPasswordView : public QLoginBaseView {
public:
    explicit QResetPasswordView(uikit::CGRect frame = {});

    void setDelegate(QResetPasswordViewDelegate* delegate) { delegate_ = delegate; }
    const std::shared_ptr<uikit::UITextField>& passwordField() const { return passwordField_; }

    bool textFieldShouldChangeCharactersInRange(uikit::UITextField& textField, uikit::NSRange range,
                                                const std::string& replacement) override;

protected:
    void buttonClicked(uikit::UIButton& button) override;

private:
    QResetPasswordViewDelegate* delegate_ = nullptr;
    std::shared_ptr<uikit::UITextField> passwordField_;
};
