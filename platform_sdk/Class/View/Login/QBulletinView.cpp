/*
 * Lays out a scrolling text with one button beneath it on the panel that QLoginBaseView supplies.
 * A press travels from the base class's button action to buttonClicked and on to the delegate;
 * nothing here closes the dialog.
 */
#include "platform_sdk/Class/View/Login/QBulletinView.h"

#include "platform_sdk/Class/Public/PublicKit.h"
#include "platform_sdk/Class/View/Login/QAgreementText.h"

QBulletinView::QBulletinView(uikit::CGRect frame) : QLoginBaseView(frame) {
    const double panelWidth = panelSize().width;
    // Centred on the panel's real width: a 300-wide panel gives x = (300 - 260) / 2 = 20. The text
    // ends at y = 55 + 165 = 220, 10 above the button.
    textView_ = std::make_shared<uikit::UITextView>(uikit::CGRectMake((panelWidth - 260) / 2, 55, 260, 165));
    textView_->setBackgroundColor(uikit::UIColor{50.0 / 255, 50.0 / 255, 50.0 / 255, 1});
    textView_->setTextColor(uikit::UIColor::whiteColor());
    textView_->setEditable(false);
    textView_->setText(QAgreementText);
    mainView()->addSubview(textView_);

    confirmButton_ = makeGrayButton("确定", 0, uikit::CGPointMake((panelWidth - 120) / 2, 230));
    // makeGrayButton sets a gray title, so the white has to be set after it.
    confirmButton_->setTitleColor(uikit::UIColor::whiteColor(), uikit::UIControlState::Normal);
    confirmButton_->setTitleColor(uikit::UIColor::whiteColor(), uikit::UIControlState::Highlighted);
}

void QBulletinView::buttonClicked(uikit::UIButton& button) {
    if (delegate_ != nullptr) {
        delegate_->bulletinViewButtonClicked(*this, button);
    }
}
