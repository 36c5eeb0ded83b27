/*
 * Declares a text dialog whose wording can be replaced after construction and whose presses go to
 * a delegate.
 */
#pragma once

#include <memory>
#include <string>

#include "platform_sdk/Class/View/Login/QBulletinViewDelegate.h"
#include "platform_sdk/Class/View/Login/QLoginBaseView.h"
#include "runtime/uikit/UITextView.h"

// A read-only text on the panel (the agreement unless told otherwise) and one "确定" button.
class QBulletinView : public QLoginBaseView {
public:
    // The default empty frame will do, since the base constructor sizes the dialog to the screen.
    explicit QBulletinView(uikit::CGRect frame = {});

    void setDelegate(QBulletinViewDelegate* delegate) { delegate_ = delegate; }
    void setText(const std::string& text) { textView_->setText(text); }
    // Acts on the "确定" button. This class makes no other, so while it is hidden the owner has to
    // end the dialog.
    void setHidesBackButton(bool hides) { confirmButton_->setHidden(hides); }

    const std::shared_ptr<uikit::UITextView>& textView() const { return textView_; }
    const std::shared_ptr<uikit::UIButton>& confirmButton() const { return confirmButton_; }

protected:
    void buttonClicked(uikit::UIButton& button) override;

private:
    // Not owned: whoever sets it must outlive the view or set it back to null.
    QBulletinViewDelegate* delegate_ = nullptr;
    std::shared_ptr<uikit::UITextView> textView_;
    std::shared_ptr<uikit::UIButton> confirmButton_;
};
