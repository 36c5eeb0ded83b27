/*
 * Puts one filtered password field and one button on the base view's panel and hands the press to
 * the delegate.
 */
#include "platform_sdk/Class/View/Login/QResetPasswordView.h"

#include "platform_sdk/Class/View/Login/QSingleByteInputFilter.h"

QResetPasswordView::QResetPasswordView(uikit::CGRect frame) : QLoginBaseView(frame) {
    passwordField_ =
        makeInputRow(uikit::CGRectMake(15, 100, 253, 42), "新密码", 60, uikit::CGRectMake(70, 6, 160, 30))
            .field;
    passwordField_->setPlaceholder("请输入新密码");
    passwordField_->setSecureTextEntry(true);
    // Centred from the panel's actual size: at the designed width of 284 the 120-point button
    // starts at 82.
    makeOrangeButton("确定", 0, uikit::CGPointMake((panelSize().width - 120) / 2, 210));
}

bool QResetPasswordView::textFieldShouldChangeCharactersInRange(uikit::UITextField& textField,
                                                                uikit::NSRange range,
                                                                const std::string& replacement) {
    // The range isn't looked at, so replacing a whole selection with one character passes too.
    return QSingleByteInputFilter::acceptsReplacement(replacement);
}

void QResetPasswordView::buttonClicked(uikit::UIButton& button) {
    // confirmBtnAction:
    if (delegate_ != nullptr) {
        delegate_->resetPasswordViewButtonClicked(*this, button);
    }
}
