#include "platform_sdk/Class/View/Login/QRegisterView.h"

#include "platform_sdk/Class/View/Login/QSingleByteInputFilter.h"

QRegisterView::QRegisterView(uikit::CGRect frame) : QLoginBaseView(frame) {
    userNameField_ =
        makeInputRow(uikit::CGRectMake(15, 60, 253, 42), "帐号", 34, uikit::CGRectMake(50, 6, 203, 30)).field;
    userNameField_->setPlaceholder("请输入帐号");
    passwordField_ =
        makeInputRow(uikit::CGRectMake(15, 110, 253, 42), "密码", 34, uikit::CGRectMake(50, 6, 203, 30))
            .field;
    passwordField_->setPlaceholder("请输入密码");

    agreeButton_ = makePanelButton(uikit::CGRectMake(15, 160, 18, 18), AgreeTag);
    setChecksAgreeButton(true);
    makeLinkButton(uikit::CGRectMake(33, 160, 180, 18), AgreementTag, "同意QelPlay网络服务协议");

    makeGrayButton("返回登录", BackTag, uikit::CGPointMake(15, 210));
    makeOrangeButton("确定注册", ConfirmTag, uikit::CGPointMake(150, 210));
}

// Changes the picture only; whether the player agrees has to be kept by the caller.
void QRegisterView::setChecksAgreeButton(bool checks) {
    agreeButton_->setImage(checkBoxImage(checks), uikit::UIControlState::Normal);
}

bool QRegisterView::textFieldShouldChangeCharactersInRange(uikit::UITextField& textField,
                                                           uikit::NSRange range,
                                                           const std::string& replacement) {
    // Both fields share the rule, and the range is ignored: "a" or a deletion passes, while "ab",
    // a space or "é" (two bytes in UTF-8) doesn't.
    return QSingleByteInputFilter::acceptsReplacement(replacement);
}

void QRegisterView::buttonClicked(uikit::UIButton& button) {
    if (delegate_ != nullptr) {
        delegate_->registerViewButtonClicked(*this, button);
    }
}
