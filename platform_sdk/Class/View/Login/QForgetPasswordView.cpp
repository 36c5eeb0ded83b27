#include "platform_sdk/Class/View/Login/QForgetPasswordView.h"

#include "platform_sdk/Class/View/Common/QScreenLook.h"

QForgetPasswordView::QForgetPasswordView(uikit::CGRect frame) : QLoginBaseView(frame) {
    userNameField_ =
        makeInputRow(uikit::CGRectMake(15, 55, 253, 42), "帐号", 34, uikit::CGRectMake(50, 6, 160, 30)).field;
    userNameField_->setPlaceholder("请输入帐号");
    phoneField_ =
        makeInputRow(uikit::CGRectMake(15, 105, 253, 42), "手机", 34, uikit::CGRectMake(50, 6, 160, 30))
            .field;
    phoneField_->setPlaceholder("请输入手机号码");
    phoneField_->setKeyboardType(uikit::UIKeyboardType::NumbersAndPunctuation);
    const InputRow code =
        makeInputRow(uikit::CGRectMake(15, 155, 138, 42), "验证码", 60, uikit::CGRectMake(70, 6, 60, 30));
    codeField_ = code.field;
    codeField_->setKeyboardType(uikit::UIKeyboardType::NumbersAndPunctuation);
    codeField_->setClearButtonMode(uikit::UITextFieldViewMode::Never);

    codeButton_ = std::make_shared<QeTimerButton>(
        uikit::CGRectMake(uikit::CGRectGetMaxX(code.row->frame()) + 10, 158, 103, 35));
    codeButton_->setTag(CodeTag);
    codeButton_->setCount(60);
    codeButton_->setTitle("获取验证码", uikit::UIControlState::Normal);
    codeButton_->setTitleColor(QScreenLook::grayColor(), uikit::UIControlState::Normal);
    codeButton_->setTitleFont(uikit::UIFont::systemFontOfSize(16));
    codeButton_->setBackgroundImage(QScreenLook::stretchable("qel_captcha_btn_off", 7, 0),
                                    uikit::UIControlState::Normal);
    codeButton_->setBackgroundImage(QScreenLook::stretchable("qel_captcha_btn_on", 7, 0),
                                    uikit::UIControlState::Highlighted);
    codeButton_->addTouchUpInsideAction([this](uikit::UIButton& pressed) { buttonClicked(pressed); });
    mainView()->addSubview(codeButton_);

    makeGrayButton("返回", BackTag, uikit::CGPointMake(15, 210));
    makeOrangeButton("确定", ConfirmTag, uikit::CGPointMake(150, 210));

    const uikit::CGSize panel = panelSize();
    const auto service =
        makePanelButton(uikit::CGRectMake(panel.width - 83, panel.height - 23, 83, 23), ServiceTag);
    service->setBackgroundImage(QScreenLook::stretchable("qel_kefu_btn_off", 7, 0),
                                uikit::UIControlState::Normal);
    service->setBackgroundImage(QScreenLook::stretchable("qel_kefu_btn_on", 7, 0),
                                uikit::UIControlState::Highlighted);
}

void QForgetPasswordView::buttonClicked(uikit::UIButton& button) {
    if (delegate_ != nullptr) {
        delegate_->forgetPasswordViewButtonClicked(*this, button);
    }
}
