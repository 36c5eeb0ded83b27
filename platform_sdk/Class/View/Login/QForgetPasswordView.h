/*
 * Declares the recovery form as a passive view: the controller reads the fields through the
 * accessors and acts on presses that reach it through the delegate.
 */
#pragma once

#include <memory>
#include <string>

#include "platform_sdk/Class/View/Login/QForgetPasswordViewDelegate.h"
#include "platform_sdk/Class/View/Login/QLoginBaseView.h"
#include "platform_sdk/Class/View/Login/QeTimerButton.h"

// Password recovery: account, bound phone and SMS code rows, the code button with its
// countdown, "返回", "确定" and the customer-service button in the panel's corner.
class QForgetPasswordView : public QLoginBaseView {
public:
    // The tag is how the delegate knows which button was pressed. UIKit's default tag is also 0,
    // so a button added without a tag would pass for CodeTag.
    enum Tag { CodeTag = 0, BackTag = 1, ConfirmTag = 2, ServiceTag = 3 };

    explicit QForgetPasswordView(uikit::CGRect frame = {});

    void setDelegate(QForgetPasswordViewDelegate* delegate) { delegate_ = delegate; }
    // Replaces whatever the account field holds at that moment.
    void setUserName(const std::string& userName) { userNameField_->setText(userName); }

    const std::shared_ptr<uikit::UITextField>& userNameField() const { return userNameField_; }
    const std::shared_ptr<uikit::UITextField>& phoneField() const { return phoneField_; }
    const std::shared_ptr<uikit::UITextField>& codeField() const { return codeField_; }
    // This view only reports the press; it does not start the countdown itself.
    const std::shared_ptr<QeTimerButton>& codeButton() const { return codeButton_; }

protected:
    void buttonClicked(uikit::UIButton& button) override;

private:
    // A bare pointer without ownership; presses are dropped while it is null.
    QForgetPasswordViewDelegate* delegate_ = nullptr;
    std::shared_ptr<uikit::UITextField> userNameField_;
    std::shared_ptr<uikit::UITextField> phoneField_;
    std::shared_ptr<uikit::UITextField> codeField_;
    std::shared_ptr<QeTimerButton> codeButton_;
};
