#include "platform_sdk/Class/View/Pay/QePaymentInfoViewController.h"

#include <charconv>
#include <cmath>

#include "platform_sdk/Class/API/HttpManager.h"
#include "platform_sdk/Class/Model/QGameData.h"
#include "platform_sdk/Class/Public/PublicKit.h"
#include "platform_sdk/Class/Public/QelPlatform.h"
#include "platform_sdk/Class/View/Common/QScreenLook.h"
#include "platform_sdk/Class/View/Common/QeNavigationViewController.h"
#include "platform_sdk/Class/View/Login/QLoginDebugLine.h"
#include "platform_sdk/Class/View/Pay/QPaymentOrder.h"
#include "runtime/uikit/UIDevice.h"
#include "runtime/uikit/UIToolbar.h"
#include "runtime/uikit/UIViewAnimation.h"

namespace {

void showUntitled(const std::string& message) {
    PublicKit::showSimpleAlertWithMessage(message, "");
}

// NSString's intValue: the leading digits, 0 when there are none.
int intValue(const std::string& text) {
    int value = 0;
    // from_chars leaves value as it was when no number is found or when it does not fit an int, so
    // both cases return 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The order's fields joined by commas for the debug log. The card number and the sign stay out
// of it as the password does: a log is read by more people than the order's server.
std::string orderLogLine(const QPaymentOrder::Fields& fields, int fen, const std::string& time,
                         const std::vector<std::string>& cardFields) {
    std::vector<std::string> logged{describe(fields.oldUid), std::to_string(fen), fields.areaId,
                                    fields.areaName,         fields.roleId,       fields.callbackInfo};
    // After the number and the password: the operator code and the face value, when sent.
    logged.insert(logged.end(), cardFields.begin() + 2, cardFields.end());
    logged.push_back(fields.notifyUrl);
    logged.push_back(time);
    std::string text = "qelplay--请求的数据：";
    for (std::size_t index = 0; index < logged.size(); ++index) {
        text += (index == 0 ? "" : ",") + logged[index];
    }
    return text + "--PWD";
}

}  // namespace

QePaymentInfoViewController::~QePaymentInfoViewController() {
    // Requests are cancelled first, while the object is still whole, so that none of them has this
    // form as its delegate afterwards.
    HttpManager::getInstance().cancelRequestsForHttpDelegate(this);
    // The fields and the picker were given plain pointers to this form and are null if the view
    // never loaded. Clearing the pointers keeps a control that outlives the form from calling into
    // it.
    for (const auto& field : {faceValueField_, cardNumberField_, cardPasswordField_}) {
        if (field) {
            field->setDelegate(nullptr);
        }
    }
    if (faceValuePicker_) {
        faceValuePicker_->setDataSource(nullptr);
        faceValuePicker_->setDelegate(nullptr);
    }
}

// Each of the three names is three characters long, and viewWillAppear's highlight counts on that
// length. A new card with a longer or shorter name needs that range changed too.
std::string QePaymentInfoViewController::cardName(int cardType) {
    switch (cardType) {
        case MobileCard:
            return "移动卡";
        case UnicomCard:
            return "联通卡";
        case TelecomCard:
            return "电信卡";
        default:
            return "";
    }
}

// The values serve both as the picker's titles and, through intValue, as the card's money, so they
// must stay plain digits. An unknown card gives an empty picker.
std::vector<std::string> QePaymentInfoViewController::faceValuesForCard(int cardType) {
    switch (cardType) {
        case MobileCard:
            return {"10", "20", "30", "50", "100", "300", "500"};
        case UnicomCard:
            return {"20", "30", "50", "100", "300", "500"};
        case TelecomCard:
            return {"50", "100"};
        default:
            return {};
    }
}

// The two card roads name the same operator differently: a mobile card is "CM" for the card
// service and "SZX" otherwise. The flag passed must be the one that chooses the request type, or
// code and request would not match.
std::string QePaymentInfoViewController::operatorCode(int cardType, bool cardService) {
    switch (cardType) {
        case MobileCard:
            return cardService ? "CM" : "SZX";
        case UnicomCard:
            return cardService ? "UC" : "UNICOM";
        case TelecomCard:
            return cardService ? "CT" : "TELECOM";
        default:
            return "";
    }
}

// The y is measured inside the panel. The form becomes the field's delegate here, so all three
// fields share the delegate methods below, which tell them apart by address.
std::shared_ptr<uikit::UITextField> QePaymentInfoViewController::makeField(uikit::UIView& panel, double y,
                                                                           const std::string& placeholder) {
    auto field = std::make_shared<uikit::UITextField>(uikit::CGRect{{118, y}, {208, 30}});
    field->setFont(uikit::UIFont::systemFontOfSize(16));
    field->setKeyboardType(uikit::UIKeyboardType::NumbersAndPunctuation);
    field->setPlaceholder(placeholder);
    field->setDelegate(this);
    panel.addSubview(field);
    return field;
}

void QePaymentInfoViewController::attachFacePicker(double width) {
    faceValuePicker_ = std::make_shared<uikit::UIPickerView>(uikit::CGRect{{0, 0}, {width, 162}});
    faceValuePicker_->setBackgroundColor(uikit::UIColor::whiteColor());
    faceValuePicker_->setDataSource(this);
    faceValuePicker_->setDelegate(this);
    // As the input view, the picker comes up in place of the keyboard when the face value field is
    // edited.
    faceValueField_->setInputView(faceValuePicker_);

    auto toolbar = std::make_shared<uikit::UIToolbar>(uikit::CGRect{{0, 0}, {width, 44}});
    // The bar may outlive the form while the device still shows it.
    std::weak_ptr<uikit::UIViewController> self = weak_from_this();
    auto done = std::make_shared<uikit::UIBarButtonItem>(
        "确定", uikit::UIBarButtonItemStyle::Done, [self](uikit::UIBarButtonItem&) {
            if (const auto form = self.lock()) {
                // The weak pointer was taken from this very form, so the cast down to its class
                // holds.
                static_cast<QePaymentInfoViewController&>(*form).doneBtnAction();
            }
        });
    toolbar->setItems(
        {std::make_shared<uikit::UIBarButtonItem>(uikit::UIBarButtonSystemItem::FlexibleSpace), done});
    faceValueField_->setInputAccessoryView(toolbar);
}

void QePaymentInfoViewController::viewDidLoad() {
    navigationItem().title = "充值卡信息";
    QeNavigationViewController::prepareScreen(*this, true);
    const auto root = view();
    root->setBackgroundColor(QScreenLook::screenBackgroundColor());
    const double width = root->bounds().size.width;
    const QScreenLook::RechargeHeader header = QScreenLook::addRechargeHeader(*root, customId_, true);
    userNameLabel_ = header.userName;
    amountLabel_ = header.amount;
    cardLabel_ = QScreenLook::makeLabel({{20, 90}, {168, 21}}, "", 14, QScreenLook::rgb(0, 0, 0));
    root->addSubview(cardLabel_);

    const auto panel = QScreenLook::addPanel(*root, uikit::CGRect{{0, 116}, {width, 126}});
    auto faceCaption =
        QScreenLook::makeLabel({{20, 11}, {83, 21}}, "充值面额", 16, QScreenLook::rgb(0, 0, 0));
    panel->addSubview(faceCaption);
    panel->addSubview(
        QScreenLook::makeLabel({{20, 53}, {83, 21}}, "充值卡号", 16, QScreenLook::rgb(0, 0, 0)));
    panel->addSubview(
        QScreenLook::makeLabel({{20, 96}, {83, 21}}, "充值密码", 16, QScreenLook::rgb(0, 0, 0)));
    faceValueField_ = makeField(*panel, 7, "请选择充值卡面额");
    attachFacePicker(width);
    cardNumberField_ = makeField(*panel, 49, "请输入卡号");
    cardNumberField_->setClearButtonMode(uikit::UITextFieldViewMode::WhileEditing);
    cardPasswordField_ = makeField(*panel, 92, "请输入密码");
    cardPasswordField_->setClearButtonMode(uikit::UITextFieldViewMode::WhileEditing);
    cardPasswordField_->setSecureTextEntry(true);
    for (double y : {42.0, 84.0}) {
        QScreenLook::addRowSeparator(*panel, y);
    }

    confirmButton_ = QScreenLook::makeOkButton(uikit::CGRect{{20, 116 + 126 + 20}, {width - 40, 35}});
    confirmButton_->setTitle("确 定");
    confirmButton_->addTouchUpInsideAction([this](uikit::UIButton&) { confirmBtnAction(); });
    root->addSubview(confirmButton_);

    QScreenLook::addTipsLabel(*root, {{16, 343}, {287, 62}},
                              "温馨提示\n请根据充值卡面额选择正确的充值金额,"
                              "并确保卡号密码输入无误\n充值过程中遇到问题，可联系Qel客服");

    if (!QGameData::shareInstance().isFixed) {
        faceCaption->setHidden(true);
        faceValueField_->setHidden(true);
        const float amount = QGameData::shareInstance().amount;
        cardMoney_ = std::isfinite(amount) && amount >= 1 && amount < 2147483647.0F / 100
                         ? static_cast<int>(amount)
                         : 0;
    }
}

void QePaymentInfoViewController::viewWillAppear(bool animated) {
    amountLabel_->setText(QScreenLook::amountText(QGameData::shareInstance().amount));
    const std::string cardText = "您选择了" + cardName(cardType_) + "的充值方式";
    if (PublicKit::systemVersionBelow(6)) {
        cardLabel_->setText(cardText);
    } else {
        // The card's name, the three characters after "您选择了", stands out.
        uikit::NSAttributedString attributed(cardText);
        attributed.addForegroundColorAttribute(QScreenLook::rgb(249, 184, 68), uikit::NSRange{4, 3});
        cardLabel_->setAttributedText(std::move(attributed));
    }
    faceValues_ = faceValuesForCard(cardType_);
    faceValuePicker_->reloadAllComponents();
}

void QePaymentInfoViewController::viewDidAppear(bool animated) {
    if (auto* container = dynamic_cast<QeNavigationViewController*>(navigationController())) {
        container->setBackButtonHidden(false);
    }
}

int QePaymentInfoViewController::pickerViewNumberOfRowsInComponent(uikit::UIPickerView& pickerView,
                                                                   int component) {
    return static_cast<int>(faceValues_.size());
}

std::optional<std::string> QePaymentInfoViewController::pickerViewTitleForRowForComponent(
    uikit::UIPickerView& pickerView, int row, int component) {
    // The row is checked while still signed; a negative one cast first would turn into a huge
    // index.
    if (row < 0 || static_cast<std::size_t>(row) >= faceValues_.size()) {
        return std::nullopt;
    }
    return faceValues_[static_cast<std::size_t>(row)];
}

void QePaymentInfoViewController::doneBtnAction() {
    // The row may be out of range, for instance when the list is empty. The field and cardMoney_
    // then keep their values and only the editing ends.
    const int row = faceValuePicker_->selectedRowInComponent(0);
    // A free amount hides the face row, and with it the picker's bar: card money stays the
    // amount's whole yuan.
    if (!faceValueField_->isHidden() && row >= 0 && static_cast<std::size_t>(row) < faceValues_.size()) {
        const std::string& value = faceValues_[static_cast<std::size_t>(row)];
        faceValueField_->setText(value);
        // The text shown and the money sent are set together, so what the player sees is what the
        // order carries.
        cardMoney_ = intValue(value);
    }
    view()->endEditing(true);
}

void QePaymentInfoViewController::confirmBtnAction() {
    // The checks follow the form from top to bottom and stop at the first gap, so one alert shows
    // at a time. Zero means that no face value was picked or that the session's amount was out of
    // range.
    if (cardMoney_ == 0) {
        showUntitled("请选择充值卡面额");
        return;
    }
    if (cardNumberField_->text().empty()) {
        showUntitled("请输入充值卡卡号");
        return;
    }
    if (cardPasswordField_->text().empty()) {
        showUntitled("请输入充值卡密码");
        return;
    }
    const QGameData& game = QGameData::shareInstance();
    const bool cardService = game.sftPayFlag;
    // The card service flag wins over a fixed amount; only without it does isFixed choose between
    // the other two requests.
    const int type = cardService ? CardServiceRequest : game.isFixed ? FixedCardRequest : FreeCardRequest;
    // The order of these entries is the order they take in the order text, between callbackInfo
    // and notifyUrl.
    std::vector<std::string> cardFields{cardNumberField_->text(), cardPasswordField_->text(),
                                        operatorCode(cardType_, cardService)};
    if (type != FreeCardRequest) {
        // The face value goes out in fen: a picked 50 is sent as "5000". The card service with a
        // free amount sends "0", and the free card request leaves the field out altogether.
        cardFields.push_back(std::to_string(game.isFixed ? cardMoney_ * 100 : 0));
    }
    const std::optional<int> fen = QPaymentOrder::fenFromYuan(game.amount);
    const QPaymentOrder::Fields fields = QPaymentOrder::currentFields();
    // Read once, so that the order, its sign and the log line carry the same second.
    const std::string time = QPaymentOrder::currentTime();
    // There is no order when the amount has no valid fen or when a field contains the separator;
    // both end in the same alert.
    const std::optional<std::string> order =
        fen ? QPaymentOrder::orderText(fields, *fen, time, cardFields) : std::nullopt;
    if (!order) {
        showUntitled("订单信息有误");
        return;
    }
    qelDebugLine(type == CardServiceRequest ? "qelplay--请求盛付通支付"
                 : type == FixedCardRequest ? "qelplay--请求易宝支付"
                                            : "qelplay--请求神州付支付");
    // Dereferencing fen is valid here, since an order exists only when fen does.
    qelDebugLine(orderLogLine(fields, *fen, time, cardFields));
    const auto self = std::static_pointer_cast<QePaymentInfoViewController>(shared_from_this());
    // The delegate is passed weakly, so a pending request does not keep a closed form alive. On
    // false the form stays as it was, with no loading view raised and the input kept.
    if (!HttpManager::getInstance().requestWithParaValue(*order, std::weak_ptr<HttpDelegate>(self), type)) {
        return;
    }
    PublicKit::showLoadingView(view(), "正在请求...");
    cardNumberField_->endEditing(true);
    // Ending the password's editing also brings the shifted view back down.
    cardPasswordField_->endEditing(true);
}

void QePaymentInfoViewController::httpRequestDataDidRequestWithData(const HttpRequestIdentifier& request,
                                                                    const foundation::Value& data, int type,
                                                                    const QNullableText& identifier) {
    // The listener's callback or the dismissal may drop the last outside reference to this form;
    // holding one here keeps it alive until the method returns.
    const auto keepAlive = shared_from_this();
    PublicKit::hideLoadingView(view());
    showUntitled("订单提交成功，请耐心等待商品到账");
    // Only the failure path sets an outcome and an error; here the result keeps its defaults apart
    // from the recharge type.
    QelPlatformCallbackResult result;
    result.rechargeType = QelPlatformCallbackResult::PrepaidCard;
    if (const auto listener = QelPlatform::sharedInstance().delegate()) {
        listener->paymentCallback(result);
    }
    // The floating button stays hidden on this road, as the payment-way hand-offs leave it.
    uikit::UIViewController* container = navigationController();
    // Dismissal goes through whoever presented the container, so the whole recharge flow closes at
    // once. Without a container or a presenter the form simply stays.
    if (uikit::UIViewController* presenter = container ? container->presentingViewController() : nullptr) {
        presenter->dismissViewControllerAnimated(true);
    }
}

void QePaymentInfoViewController::httpRequestDidFailedWithMessage(
    const HttpRequestIdentifier& request, const std::string& message, int type,
    const HttpRequestIdentifier& requestIdentifier) {
    PublicKit::hideLoadingView(view());
    // The player sees the message that came with the failure, while the listener gets a fixed code
    // and text. Nothing is dismissed, so the input is still there for another try.
    showUntitled(message);
    QelPlatformCallbackResult result;
    result.result = QelPlatformCallbackResult::Failure;
    result.errorCode = 8000;
    result.errorMessage = "网络请求失败";
    result.rechargeType = QelPlatformCallbackResult::PrepaidCard;
    if (const auto listener = QelPlatform::sharedInstance().delegate()) {
        listener->paymentCallback(result);
    }
}

void QePaymentInfoViewController::shiftView(double dy) {
    QeNavigationViewController::shiftScreenForKeyboard(*this, dy);
}

bool QePaymentInfoViewController::textFieldShouldBeginEditing(uikit::UITextField& textField) {
    // Only the password, the lowest of the three fields, moves the view. The flag keeps a repeated
    // call from adding another 30 points.
    if (&textField == cardPasswordField_.get() && !passwordShifted_) {
        passwordShifted_ = true;
        shiftView(-30);
    }
    return true;
}

bool QePaymentInfoViewController::textFieldShouldEndEditing(uikit::UITextField& textField) {
    restorePasswordShift(textField);
    return true;
}

void QePaymentInfoViewController::textFieldDidEndEditing(uikit::UITextField& textField) {
    restorePasswordShift(textField);
}

void QePaymentInfoViewController::restorePasswordShift(uikit::UITextField& textField) {
    // Called from both end-of-editing methods; whichever comes first clears the flag and moves the
    // view back, and the other does nothing. The 30 here must equal the shift made when editing
    // began.
    if (&textField == cardPasswordField_.get() && passwordShifted_) {
        passwordShifted_ = false;
        shiftView(30);
    }
}

bool QePaymentInfoViewController::textFieldShouldReturn(uikit::UITextField& textField) {
    // Ending the editing runs the end-of-editing methods above, so the return key needs no shift
    // handling of its own.
    textField.endEditing(true);
    return true;
}

// A deletion arrives as an empty replacement and passes for the number and password fields.
// Refusing the separator while typing spares the player orderText's refusal of the whole order
// later.
bool QePaymentInfoViewController::textFieldShouldChangeCharactersInRange(uikit::UITextField& textField,
                                                                         uikit::NSRange range,
                                                                         const std::string& replacement) {
    // The face value comes from the picker only: a typed one would show a value the order
    // doesn't carry.
    if (&textField == faceValueField_.get()) {
        return false;
    }
    // The order joins its fields with "|": one inside the card data would shift the operator
    // code, face value, notify address and time on the server.
    return replacement.find('|') == std::string::npos;
}
