#pragma once

#include <memory>

#include "platform_sdk/Class/View/Login/QLoginBaseView.h"
#include "platform_sdk/Class/View/Login/QRegisterViewDelegate.h"

// The one-tap registration dialog: a generated account and password the player may change,
// the agreement box and link, "返回登录" and "确定注册". Both fields take one byte at a time.
class QRegisterView : public QLoginBaseView {
public:
    enum Tag { AgreeTag = 0, AgreementTag = 1, BackTag = 2, ConfirmTag = 3 };

    explicit QRegisterView(uikit::CGRect frame = {});

    void setDelegate(QRegisterViewDelegate* delegate) { delegate_ = delegate; }
    void setChecksAgreeButton(bool checks);

    const std::shared_ptr<uikit::UITextField>& userNameField() const { return userNameField_; }
    const std::shared_ptr<uikit::UITextField>& passwordField() const { return passwordField_; }
    const std::shared_ptr<uikit::UIButton>& agreeButton() const { return agreeButton_; }

    bool textFieldShouldChangeCharactersInRange(uikit::UITextField& textField, uikit::NSRange range,
                                                const std::string& replacement) override;

protected:
    void buttonClicked(uikit::UIButton& button) override;

private:
    QRegisterViewDelegate* delegate_ = nullptr;
    std::shared_ptr<uikit::UITextField> userNameField_;
    std::shared_ptr<uikit::UITextField> passwordField_;
    std::shared_ptr<uikit::UIButton> agreeButton_;
};
