#include "platform_sdk/Class/View/Pay/QePaymentAmountViewController.h"

#include "platform_sdk/Class/Model/QGameData.h"
#include "platform_sdk/Class/Public/PublicKit.h"
#include "platform_sdk/Class/View/Common/QScreenLook.h"
#include "platform_sdk/Class/View/Common/QeNavigationViewController.h"
#include "platform_sdk/Class/View/Pay/QPaymentAmountText.h"
#include "runtime/uikit/UIDevice.h"
#include "runtime/uikit/UINavigationController.h"
#include "runtime/uikit/UIViewAnimation.h"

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
    const auto root = view();
    root->setBackgroundColor(QScreenLook::screenBackgroundColor());
    buildHeader(*root);
    buildAmountPanel(*root);
    buildFooter(*root);
}

void QePaymentAmountViewController::buildHeader(uikit::UIView& root) {
    userNameLabel_ = QScreenLook::addRechargeHeader(root, customId_, false).userName;
    root.addSubview(QScreenLook::makeLabel({{20, 90}, {167, 21}}, "请选择金额 (单位：元)", 14,
                                           QScreenLook::rgb(0, 0, 0)));
}

void QePaymentAmountViewController::buildAmountPanel(uikit::UIView& root) {
    const double width = root.bounds().size.width;
    const auto panel = QScreenLook::addPanel(root, uikit::CGRect{{0, 121}, {width, 147}});

    for (std::size_t i = 0; i < amounts.size(); ++i) {
        auto button = std::make_shared<uikit::UIButton>(uikit::CGRect{
            {20 + 59.0 * static_cast<double>(i % 5), 11 + 38.0 * static_cast<double>(i / 5)}, {56, 30}});
        button->setTitle(std::to_string(amounts[i]));
        button->setTitleColor(QScreenLook::lightGrayColor(), uikit::UIControlState::Normal);
        button->setTitleColor(QScreenLook::orangeColor(), uikit::UIControlState::Highlighted);
        button->setBackgroundImage(QScreenLook::stretchable("qel_mon_btn_off", 5, 5),
                                   uikit::UIControlState::Normal);
        button->setBackgroundImage(QScreenLook::stretchable("qel_mon_btn_on", 5, 5),
                                   uikit::UIControlState::Highlighted);
        button->addTouchUpInsideAction([this](uikit::UIButton& pressed) { amountSelectBtnAction(pressed); });
        panel->addSubview(button);
        amountButtons_[i] = std::move(button);
    }

    QScreenLook::addRowSeparator(*panel, 96);
    panel->addSubview(
        QScreenLook::makeLabel({{20, 113}, {68, 21}}, "充值金额", 16, QScreenLook::rgb(0, 0, 0)));

    amountTextField_ = std::make_shared<uikit::UITextField>(uikit::CGRect{{115, 109}, {width - 125, 30}});
    amountTextField_->setTextColor(QScreenLook::rgb(250, 197, 98));
    amountTextField_->setPlaceholder("请输入金额");
    amountTextField_->setKeyboardType(uikit::UIKeyboardType::NumberPad);
    amountTextField_->setDelegate(this);
    panel->addSubview(amountTextField_);
}

void QePaymentAmountViewController::buildFooter(uikit::UIView& root) {
    const double width = root.bounds().size.width;
    confirmButton_ = QScreenLook::makeOkButton(uikit::CGRect{{20, 121 + 147 + 20}, {width - 40, 35}});
    confirmButton_->setTitle("确 定");
    confirmButton_->addTouchUpInsideAction([this](uikit::UIButton&) { confirmBtnAction(); });
    root.addSubview(confirmButton_);

    tipsLabel_ = QScreenLook::addTipsLabel(root, {{20, 375}, {280, 45}},
                                           QScreenLook::rechargeTipsText(QGameData::shareInstance().prompt));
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
