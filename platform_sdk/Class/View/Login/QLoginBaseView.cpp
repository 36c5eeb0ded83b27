#include "platform_sdk/Class/View/Login/QLoginBaseView.h"

#include "platform_sdk/Class/Public/PublicKit.h"
#include "platform_sdk/Class/View/Common/QScreenLook.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIInterfaceOrientation.h"
#include "runtime/uikit/UIKeyboard.h"
#include "runtime/uikit/UIScreen.h"

QLoginBaseView::QLoginBaseView(uikit::CGRect frame) : UIView(frame) {
    setBackgroundColor(uikit::UIColor::clearColor());
    // The four margins flex and the size does not, so a resized superview moves the dialog without
    // stretching it.
    setAutoresizingMask(
        uikit::UIViewAutoresizingFlexibleLeftMargin | uikit::UIViewAutoresizingFlexibleRightMargin |
        uikit::UIViewAutoresizingFlexibleTopMargin | uikit::UIViewAutoresizingFlexibleBottomMargin);

    mainView_ = std::make_shared<uikit::UIImageView>(PublicKit::setLocaImage("qel_bg"));
    // An image view ignores touches by default, and so would the fields and buttons placed inside
    // it.
    mainView_->setUserInteractionEnabled(true);
    // Has to follow the creation of mainView_, from whose picture the size is read.
    const uikit::CGSize panel = panelSize();
    mainView_->setFrame(uikit::CGRectMake((frame.size.width - panel.width) / 2,
                                          (frame.size.height - panel.height) / 2, panel.width, panel.height));
    addSubview(mainView_);
    logoView_ = std::make_shared<uikit::UIImageView>(PublicKit::setLocaImage("qel_qelplay_logo"),
                                                     uikit::CGRectMake(101, 15, 82, 34));
    mainView_->addSubview(logoView_);

    foundation::NotificationCenter& center = foundation::NotificationCenter::defaultCenter();
    center.addObserver(this, uikit::UIApplicationDidChangeStatusBarOrientationNotification, nullptr,
                       [this](const foundation::Notification&) { onDeviceOrientationChange(); });
    center.addObserver(
        this, uikit::UIKeyboardWillShowNotification, nullptr,
        [this](const foundation::Notification& notification) { onKeyBoardWillShow(notification.userInfo); });
    center.addObserver(this, uikit::UIKeyboardWillHideNotification, nullptr,
                       [this](const foundation::Notification&) { onKeyBoardWillHidden(); });
    // Replaces the frame passed in by a full-screen one for the four known orientations, so
    // callers may pass an empty frame. Runs last because the new size leads to a layout, which
    // needs mainView_.
    onDeviceOrientationChange();
}

QLoginBaseView::~QLoginBaseView() {
    // Removes by owner, which covers the three registrations of the constructor without keeping
    // their tokens.
    foundation::NotificationCenter::defaultCenter().removeObserver(this);
    // A field someone still holds must not call back into a gone dialog.
    for (const auto& weakField : fields_) {
        if (const auto field = weakField.lock()) {
            field->setDelegate(nullptr);
        }
    }
}

uikit::CGSize QLoginBaseView::panelSize() const {
    const auto image = mainView_ ? mainView_->image() : nullptr;
    // Both sides must be positive: a picture of 300 x 0 falls back to the constants just as a
    // missing one does.
    if (image && image->size().width > 0 && image->size().height > 0) {
        return image->size();
    }
    return uikit::CGSizeMake(panelWidth, panelHeight);
}

void QLoginBaseView::layoutSubviews() {
    // Keeps the panel's size and only centres it again: a 300 x 260 panel in a 320 x 480 view
    // lands at x = 10, y = 110.
    const uikit::CGSize panel = mainView_->frame().size;
    mainView_->setFrame(uikit::CGRectMake((frame().size.width - panel.width) / 2,
                                          (frame().size.height - panel.height) / 2, panel.width,
                                          panel.height));
}

void QLoginBaseView::onDeviceOrientationChange() {
    const uikit::CGRect screen = uikit::UIScreen::mainScreen().bounds();
    const double width = screen.size.width;
    const double height = screen.size.height;
    switch (uikit::UIApplication::sharedApplication().statusBarOrientation()) {
        case uikit::UIInterfaceOrientationPortrait:
        case uikit::UIInterfaceOrientationPortraitUpsideDown:
            setFrame(uikit::CGRectMake(0, 0, width, height));
            break;
        case uikit::UIInterfaceOrientationLandscapeLeft:
        case uikit::UIInterfaceOrientationLandscapeRight:
            // Before iOS 8 the screen's bounds stay portrait, so 320 x 480 must be swapped to 480
            // x 320 in landscape; from iOS 8 they have already turned.
            setFrame(PublicKit::systemVersionBelow(8) ? uikit::CGRectMake(0, 0, height, width)
                                                      : uikit::CGRectMake(0, 0, width, height));
            break;
        default:
            // An unknown orientation keeps the last frame.
            break;
    }
}

void QLoginBaseView::onKeyBoardWillShow(const foundation::Value& userInfo) {
    // Converting from window coordinates puts the height on the right axis when the dialog is
    // turned. Only the height is used, so it does not matter that the begin frame still lies off
    // screen.
    const uikit::CGRect keyboard =
        convertRectFromView(uikit::UIKeyboard::beginFrameFromUserInfo(userInfo), nullptr);
    uikit::CGRect visible = bounds();
    visible.size.height -= keyboard.size.height;
    // The field's bottom is taken in the superview's space but compared with this view's bounds,
    // which agree while the full-screen dialog sits at the superview's origin; a second
    // notification while rolled up compares across the two and may move the view again.
    uikit::CGPoint bottom;
    if (activeTextField_) {
        bottom = activeTextField_->convertPointToView(activeTextField_->bounds().origin, superview());
        bottom.y += activeTextField_->bounds().size.height;
    }
    // The rectangle's lower edge does not count as inside, so a field ending exactly at the
    // keyboard's top still makes the dialog roll.
    if (uikit::CGRectContainsPoint(visible, bottom)) {
        return;
    }
    const double fieldHeight = activeTextField_ ? activeTextField_->frame().size.height : 0;
    // Adding the field's height leaves some room above the keyboard. In a 320-tall view with a
    // 162-tall keyboard, 158 stay visible; a 30-tall field ending at 200 gives 200 - 158 + 30 =
    // 72. shared_from_this requires the dialog to be held by a shared_ptr.
    PublicKit::rollUpView(std::static_pointer_cast<uikit::UIView>(shared_from_this()),
                          bottom.y - visible.size.height + fieldHeight);
}

void QLoginBaseView::onKeyBoardWillHidden() {
    PublicKit::rollUpView(std::static_pointer_cast<uikit::UIView>(shared_from_this()), 0);
}

void QLoginBaseView::textFieldDidBeginEditing(uikit::UITextField& textField) {
    // An owning reference, so the field stays valid for the keyboard handler until editing ends.
    activeTextField_ = std::static_pointer_cast<uikit::UITextField>(textField.shared_from_this());
}

void QLoginBaseView::textFieldDidEndEditing(uikit::UITextField& textField) {
    activeTextField_.reset();
}

bool QLoginBaseView::textFieldShouldReturn(uikit::UITextField& textField) {
    textField.resignFirstResponder();
    // Asks for offset 0 directly, without waiting for the keyboard's hide notification to do the
    // same.
    PublicKit::rollUpView(std::static_pointer_cast<uikit::UIView>(shared_from_this()), 0);
    return true;
}

QLoginBaseView::InputRow QLoginBaseView::makeInputRow(uikit::CGRect rowFrame, const std::string& caption,
                                                      double captionWidth, uikit::CGRect fieldFrame) {
    InputRow input;
    input.row = std::make_shared<uikit::UIImageView>(QScreenLook::stretchable("qel_input", 15, 0), rowFrame);
    input.row->setUserInteractionEnabled(true);
    mainView_->addSubview(input.row);
    input.caption = std::make_shared<uikit::UILabel>(uikit::CGRectMake(9, 13, captionWidth, 16));
    input.caption->setText(caption);
    input.caption->setBackgroundColor(uikit::UIColor::clearColor());
    input.row->addSubview(input.caption);
    input.field = std::make_shared<uikit::UITextField>(fieldFrame);
    input.field->setContentVerticalAlignment(uikit::UIControlContentVerticalAlignment::Center);
    input.field->setClearButtonMode(uikit::UITextFieldViewMode::WhileEditing);
    input.field->setDelegate(this);
    input.row->addSubview(input.field);
    fields_.push_back(input.field);
    return input;
}

std::shared_ptr<uikit::UIButton> QLoginBaseView::makePanelButton(uikit::CGRect frame, int tag) {
    auto button = std::make_shared<uikit::UIButton>(frame);
    button->setTag(tag);
    // buttonClicked is chosen at press time, so a derived class's override runs even though the
    // button was made during construction.
    button->addTouchUpInsideAction([this](uikit::UIButton& pressed) { buttonClicked(pressed); });
    mainView_->addSubview(button);
    return button;
}

std::shared_ptr<uikit::UIButton> QLoginBaseView::makeLinkButton(uikit::CGRect frame, int tag,
                                                                const std::string& title) {
    auto link = makePanelButton(frame, tag);
    link->setTitle(title, uikit::UIControlState::Normal);
    link->setTitleFont(uikit::UIFont::systemFontOfSize(16));
    link->setTitleColor(QScreenLook::lightGrayColor(), uikit::UIControlState::Normal);
    link->setTitleColor(PublicKit::colorWithHexValue(0xFDAF00, 1), uikit::UIControlState::Highlighted);
    return link;
}

std::shared_ptr<uikit::UIButton> QLoginBaseView::makeDialogButton(const std::string& title, int tag,
                                                                  uikit::CGPoint origin,
                                                                  const std::string& imagePrefix,
                                                                  uikit::UIColor titleColor) {
    auto button = makePanelButton(uikit::CGRectMake(origin.x, origin.y, 120, 35), tag);
    button->setBackgroundImage(QScreenLook::stretchable(imagePrefix + "_off", 7, 0),
                               uikit::UIControlState::Normal);
    button->setBackgroundImage(QScreenLook::stretchable(imagePrefix + "_on", 7, 0),
                               uikit::UIControlState::Highlighted);
    button->setTitle(title, uikit::UIControlState::Normal);
    button->setTitleColor(titleColor, uikit::UIControlState::Normal);
    button->setTitleFont(uikit::UIFont::systemFontOfSize(16));
    return button;
}

std::shared_ptr<uikit::UIButton> QLoginBaseView::makeGrayButton(const std::string& title, int tag,
                                                                uikit::CGPoint origin) {
    return makeDialogButton(title, tag, origin, "qel_gray", QScreenLook::grayColor());
}

std::shared_ptr<uikit::UIButton> QLoginBaseView::makeOrangeButton(const std::string& title, int tag,
                                                                  uikit::CGPoint origin) {
    return makeDialogButton(title, tag, origin, "qel_orange", uikit::UIColor::whiteColor());
}

std::shared_ptr<uikit::UIImage> QLoginBaseView::checkBoxImage(bool checked) {
    // The checked state is not stored here; the caller passes it in and places the picture itself.
    return PublicKit::setLocaImage(checked ? "qel_check_true" : "qel_check_false");
}
