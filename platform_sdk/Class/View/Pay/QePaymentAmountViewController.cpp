/*
 * Lets the player settle on a whole-yuan amount and carries it to the next screen. The amount
 * buttons only fill the text field, so picked and typed amounts take one path: confirming parses
 * the field, writes the session's amount and pushes the screen the maker returns. While the field
 * is being edited the view is shifted up and a tap recognizer is attached; that recognizer doubles
 * as the flag that the shift is in force.
 */
#include "platform_sdk/Class/View/Pay/QePaymentAmountViewController.h"

#include "platform_sdk/Class/Model/QGameData.h"
#include "platform_sdk/Class/Model/QUser.h"
#include "platform_sdk/Class/Public/PublicKit.h"
#include "platform_sdk/Class/View/Common/QeNavigationViewController.h"
#include "platform_sdk/Class/View/Pay/QPaymentAmountText.h"
#include "runtime/uikit/UIDevice.h"
#include "runtime/uikit/UIImageView.h"
#include "runtime/uikit/UINavigationController.h"
#include "runtime/uikit/UIViewAnimation.h"

namespace {

uikit::UIColor rgb(int red, int green, int blue) {
    // Takes channels from 0 to 255; the divisor is a floating-point number because an integer one
    // would turn every channel below 255 into 0.
    return uikit::UIColor::colorWithRGBA(red / 255.0, green / 255.0, blue / 255.0, 1);
}

std::shared_ptr<uikit::UIImage> stretchable(const std::string& name, int cap) {
    const auto image = PublicKit::setLocaImage(name);
    // A missing image gives null instead of being dereferenced, and the button then gets a null
    // background. The same cap is used for both directions.
    return image ? image->stretchableImageWithLeftCapWidth(cap, cap) : nullptr;
}

std::shared_ptr<uikit::UILabel> makeLabel(uikit::CGRect frame, const std::string& text, double fontSize,
                                          uikit::UIColor color) {
    auto label = std::make_shared<uikit::UILabel>(frame);
    label->setText(text);
    label->setFont(uikit::UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    return label;
}

// UIKit's named colours: light grey is 2/3 white, orange is full red with half green.
uikit::UIColor lightGrayColor() {
    return uikit::UIColor::colorWithRGBA(2 / 3.0, 2 / 3.0, 2 / 3.0, 1);
}

uikit::UIColor orangeColor() {
    return uikit::UIColor::colorWithRGBA(1, 0.5, 0, 1);
}

}  // namespace

QePaymentAmountViewController::~QePaymentAmountViewController() {
    // The field is null when the view was never loaded. Otherwise it holds a plain pointer to this
    // screen and may be kept alive by others through amountTextField(), so the pointer is cleared
    // here.
    if (amountTextField_) {
        amountTextField_->setDelegate(nullptr);
    }
}

void QePaymentAmountViewController::viewDidLoad() {
    navigationItem().title = "充值金额";
    QeNavigationViewController::prepareScreen(*this, false);
    // The parts are placed at fixed heights: the header ends at 111, the panel covers 121 to 268
    // and the confirm button starts at 288. A change in one part's height has to be carried into
    // the next.
    const auto root = view();
    root->setBackgroundColor(rgb(241, 242, 246));
    buildHeader(*root);
    buildAmountPanel(*root);
    buildFooter(*root);
}

void QePaymentAmountViewController::buildHeader(uikit::UIView& root) {
    auto avatar = std::make_shared<uikit::UIImageView>(PublicKit::setLocaImage("qel_user"),
                                                       uikit::CGRect{{16, 10}, {60, 60}});
    avatar->layer().masksToBounds = true;
    root.addSubview(avatar);

    // A payment for the game's own user names nobody of the platform.
    const QNullableText& name = QUser::shareInstance().name;
    std::string greeting;
    if (!customId_) {
        // The label is added even when a custom id leaves the greeting empty, so userNameLabel()
        // is set once the view has loaded.
        greeting = isNilOrEmpty(name) ? std::string("您还未登录") : *name + "，欢迎您";
    }
    userNameLabel_ = makeLabel({{92, 30}, {200, 20}}, greeting, 15, rgb(120, 124, 127));
    root.addSubview(userNameLabel_);
    root.addSubview(makeLabel({{20, 90}, {167, 21}}, "请选择金额 (单位：元)", 14, rgb(0, 0, 0)));
}

void QePaymentAmountViewController::buildAmountPanel(uikit::UIView& root) {
    const double width = root.bounds().size.width;
    auto panel = std::make_shared<uikit::UIView>(uikit::CGRect{{0, 121}, {width, 147}});
    panel->setBackgroundColor(uikit::UIColor::whiteColor());
    panel->layer().borderWidth = 1;
    panel->layer().borderColor = rgb(234, 234, 234);
    root.addSubview(panel);

    for (std::size_t i = 0; i < amounts.size(); ++i) {
        // Five buttons a row, 59 apart across and 38 down. Index 7, the amount 1000, is column 2
        // of row 1 and lands at x = 20 + 118 = 138, y = 11 + 38 = 49. The second row ends at 79,
        // above the dividing line at 96.
        auto button = std::make_shared<uikit::UIButton>(uikit::CGRect{
            {20 + 59.0 * static_cast<double>(i % 5), 11 + 38.0 * static_cast<double>(i / 5)}, {56, 30}});
        // The title is the bare number because amountSelectBtnAction copies it into the field,
        // where it is parsed; a unit or a thousands separator here would change what is typed for
        // the player.
        button->setTitle(std::to_string(amounts[i]));
        button->setTitleColor(lightGrayColor(), uikit::UIControlState::Normal);
        button->setTitleColor(orangeColor(), uikit::UIControlState::Highlighted);
        button->setBackgroundImage(stretchable("qel_mon_btn_off", 5), uikit::UIControlState::Normal);
        button->setBackgroundImage(stretchable("qel_mon_btn_on", 5), uikit::UIControlState::Highlighted);
        button->addTouchUpInsideAction([this](uikit::UIButton& pressed) { amountSelectBtnAction(pressed); });
        panel->addSubview(button);
        amountButtons_[i] = std::move(button);
    }

    auto line = std::make_shared<uikit::UIView>(uikit::CGRect{{0, 96}, {width, 1}});
    line->setBackgroundColor(rgb(228, 228, 228));
    panel->addSubview(line);
    panel->addSubview(makeLabel({{20, 113}, {68, 21}}, "充值金额", 16, rgb(0, 0, 0)));

    // Starting at 115 and 125 narrower than the panel, the field leaves a margin of 10 on the
    // right.
    amountTextField_ = std::make_shared<uikit::UITextField>(uikit::CGRect{{115, 109}, {width - 125, 30}});
    amountTextField_->setTextColor(rgb(250, 197, 98));
    amountTextField_->setPlaceholder("请输入金额");
    amountTextField_->setKeyboardType(uikit::UIKeyboardType::NumberPad);
    amountTextField_->setDelegate(this);
    panel->addSubview(amountTextField_);
}

void QePaymentAmountViewController::buildFooter(uikit::UIView& root) {
    const double width = root.bounds().size.width;
    // 121 and 147 are the panel's top and height from buildAmountPanel, followed by a gap of 20.
    confirmButton_ = std::make_shared<uikit::UIButton>(uikit::CGRect{{20, 121 + 147 + 20}, {width - 40, 35}});
    confirmButton_->setTitle("确 定");
    confirmButton_->setTitleFont(uikit::UIFont::systemFontOfSize(16));
    confirmButton_->setTitleColor(uikit::UIColor::whiteColor(), uikit::UIControlState::Normal);
    confirmButton_->setBackgroundImage(stretchable("qel_ok_btn_off", 7), uikit::UIControlState::Normal);
    confirmButton_->setBackgroundImage(stretchable("qel_ok_btn_on", 7), uikit::UIControlState::Highlighted);
    confirmButton_->addTouchUpInsideAction([this](uikit::UIButton&) { confirmBtnAction(); });
    root.addSubview(confirmButton_);

    const QNullableText& prompt = QGameData::shareInstance().prompt;
    tipsLabel_ = makeLabel({{20, 375}, {280, 45}},
                           "温馨提示\n" + prompt.value_or("") + "\n充值中遇到问题，可联系Qel客服", 11,
                           rgb(85, 85, 85));
    // Zero lifts the line limit, which the text needs: it has at least three lines, and the
    // session's prompt may add more.
    tipsLabel_->setNumberOfLines(0);
    root.addSubview(tipsLabel_);
}

void QePaymentAmountViewController::viewDidAppear(bool animated) {
    // The cast gives null when the screen stands in no container or in another kind, and the back
    // button is then left alone.
    if (auto* container = dynamic_cast<QeNavigationViewController*>(navigationController())) {
        container->setBackButtonHidden(!QGameData::shareInstance().isFixed);
    }
}

void QePaymentAmountViewController::amountSelectBtnAction(uikit::UIButton& button) {
    // The session is not touched yet; the amount counts only once it is confirmed.
    amountTextField_->setText(button.title());
}

void QePaymentAmountViewController::confirmBtnAction() {
    const std::optional<long long> yuan = QPaymentAmountText::yuanFromText(amountTextField_->text());
    if (!yuan) {
        PublicKit::showSimpleAlertWithMessage(noAmountMessage, "");
        return;
    }
    // Stored before the next screen is made, so the maker and the new screen can already read it.
    // yuanFromText has checked this very conversion: 50 becomes 50.0, which gives 5000 fen.
    QGameData::shareInstance().amount = static_cast<float>(*yuan);
    // Ending the editing undoes the keyboard shift before another screen covers this one.
    view()->endEditing(true);
    // Without a maker, or when it returns null, the screen stays up with the amount already
    // stored.
    const auto next = makeNextScreen_ ? makeNextScreen_(customId_) : nullptr;
    if (next && navigationController()) {
        navigationController()->pushViewController(next, true);
    }
}

void QePaymentAmountViewController::tapGestureHandler() {
    amountTextField_->endEditing(true);
}

void QePaymentAmountViewController::shiftView(double dy) {
    QeNavigationViewController::shiftScreenForKeyboard(*this, dy);
}

bool QePaymentAmountViewController::textFieldShouldBeginEditing(uikit::UITextField& textField) {
    // Repeated calls during one editing find the recognizer set and do not shift the view a second
    // time.
    if (!tapRecognizer_) {
        tapRecognizer_ = std::make_shared<uikit::UITapGestureRecognizer>(
            [this](uikit::UIGestureRecognizer&) { tapGestureHandler(); });
        view()->addGestureRecognizer(tapRecognizer_);
        shiftView(-keyboardShift);
    }
    return true;
}

bool QePaymentAmountViewController::textFieldShouldEndEditing(uikit::UITextField& textField) {
    restoreAfterEditing();
    return true;
}

void QePaymentAmountViewController::textFieldDidEndEditing(uikit::UITextField& textField) {
    restoreAfterEditing();
}

void QePaymentAmountViewController::restoreAfterEditing() {
    // Both end-of-editing callbacks come through here. The first one removes the recognizer and
    // moves the view back by the same 44 points; the second finds nothing left to do, so the view
    // cannot end up too low.
    if (tapRecognizer_) {
        view()->removeGestureRecognizer(tapRecognizer_.get());
        tapRecognizer_.reset();
        shiftView(keyboardShift);
    }
}

bool QePaymentAmountViewController::textFieldShouldReturn(uikit::UITextField& textField) {
    textField.endEditing(true);
    return true;
}

bool QePaymentAmountViewController::textFieldShouldChangeCharactersInRange(uikit::UITextField& textField,
                                                                           uikit::NSRange range,
                                                                           const std::string& replacement) {
    // An empty replacement is a deletion and is let through.
    if (replacement.empty()) {
        return true;
    }
    const char first = replacement.front();
    // At the start of the text a zero is refused, so "0" cannot be typed first, while "10" can.
    // Just the first character of the replacement is looked at: a pasted "12ab" passes, and
    // yuanFromText later reads it as 12.
    const char lowest = range.location == 0 ? '1' : '0';
    return first >= lowest && first <= '9';
}
