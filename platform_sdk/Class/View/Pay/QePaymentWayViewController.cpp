#include "platform_sdk/Class/View/Pay/QePaymentWayViewController.h"

#include "platform_sdk/Class/API/HttpManager.h"
#include "platform_sdk/Class/Model/QAlipayWalletResult.h"
#include "platform_sdk/Class/Model/QGameData.h"
#include "platform_sdk/Class/Public/PublicKit.h"
#include "platform_sdk/Class/Public/QelPlatform.h"
#include "platform_sdk/Class/View/Common/QScreenLook.h"
#include "platform_sdk/Class/View/Common/QeNavigationViewController.h"
#include "platform_sdk/Class/View/Login/QLoginDebugLine.h"
#include "platform_sdk/Class/View/Pay/QPaymentOrder.h"
#include "runtime/foundation/Json.h"
#include "runtime/foundation/NotificationCenter.h"
#include "runtime/foundation/Url.h"
#include "runtime/uikit/UIImageView.h"
#include "runtime/uikit/UITableViewCell.h"

namespace {

// The position in the table is the pay type, so the order of the names must match the cases in
// tableViewDidSelectRowAtIndexPath. Type 3 gives "qel_zfb_icon"; -1 or 8 gives null, and the cell
// then stays without an image.
const char* iconForPayType(int payType) {
    static constexpr const char* icons[] = {"qel_zgyd_icon", "qel_zglt_icon", "qel_zgdx_icon", "qel_zfb_icon",
                                            "qel_cft_icon",  "qel_bank_icon", "qel_xyk_icon",  "qel_wx_icon"};
    return payType >= 0 && payType < 8 ? icons[payType] : nullptr;
}

// Both the Alipay call and the Tenpay notify URL take their scheme from here, so they stay the
// same. A gameId of 12 gives "qelplay-12".
std::string paymentScheme() {
    return "qelplay-" + QGameData::shareInstance().gameId;
}

void showNotice(const std::string& message) {
    PublicKit::showSimpleAlertWithMessage(message, "提示");
}

}  // namespace

QePaymentWayViewController::~QePaymentWayViewController() {
    // A reply for a screen that is gone has nobody to hand the payment to.
    HttpManager::getInstance().cancelRequestsForHttpDelegate(this);
    // The table exists only once viewDidLoad has run. It holds this screen as data source and
    // delegate, so both are cleared in case something else still owns the table.
    if (tableView_) {
        tableView_->setDataSource(nullptr);
        tableView_->setDelegate(nullptr);
    }
}

void QePaymentWayViewController::viewDidLoad() {
    navigationItem().title = "充值方式";
    QeNavigationViewController::prepareScreen(*this, true);
    const auto root = view();
    root->setBackgroundColor(QScreenLook::screenBackgroundColor());
    const double width = root->bounds().size.width;
    const QScreenLook::RechargeHeader header = QScreenLook::addRechargeHeader(*root, customId_, true);
    userNameLabel_ = header.userName;
    amountLabel_ = header.amount;

    const double rows = static_cast<double>(QGameData::shareInstance().money.size());
    tableView_ = std::make_shared<uikit::UITableView>(uikit::CGRect{{0, 90}, {width, 40 * rows}});
    tableView_->setRowHeight(40);
    tableView_->setScrollEnabled(false);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    root->addSubview(tableView_);

    tipsLabel_ = QScreenLook::addTipsLabel(*root, {{20, 90 + 40 * rows + 15}, {280, 45}},
                                           QScreenLook::rechargeTipsText(QGameData::shareInstance().prompt));
    tableView_->reloadData();
}

void QePaymentWayViewController::viewWillAppear(bool animated) {
    amountLabel_->setText(QScreenLook::amountText(QGameData::shareInstance().amount));
}

void QePaymentWayViewController::viewDidAppear(bool animated) {
    // The back button belongs to the container, which other screens share, so its state is set
    // each time this screen appears. Under another kind of container, or none, the cast gives null
    // and nothing is changed.
    if (auto* container = dynamic_cast<QeNavigationViewController*>(navigationController())) {
        container->setBackButtonHidden(QGameData::shareInstance().isFixed);
    }
}

int QePaymentWayViewController::tableViewNumberOfRowsInSection(uikit::UITableView& tableView, int section) {
    return static_cast<int>(QGameData::shareInstance().money.size());
}

std::shared_ptr<uikit::UITableViewCell> QePaymentWayViewController::tableViewCellForRowAtIndexPath(
    uikit::UITableView& tableView, uikit::NSIndexPath indexPath) {
    auto cell = std::make_shared<uikit::UITableViewCell>(uikit::UITableViewCellStyle::Default, "cell");
    cell->setAccessoryType(uikit::UITableViewCellAccessoryType::DisclosureIndicator);
    const auto& money = QGameData::shareInstance().money;
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= money.size()) {
        return cell;
    }
    const QPayItem& item = money[static_cast<std::size_t>(indexPath.row)];
    if (const char* icon = iconForPayType(item.payType)) {
        cell->imageView()->setImage(PublicKit::setLocaImage(icon));
    }
    cell->textLabel()->setText(item.name);
    cell->textLabel()->setFont(uikit::UIFont::systemFontOfSize(16));
    cell->textLabel()->setTextColor(QScreenLook::lightGrayColor());
    // Every 7.x release, "7" alone included, draws the label on the cell's own background.
    const bool onSystem7 = PublicKit::systemVersionBelow(8) && !PublicKit::systemVersionBelow(7);
    if (!onSystem7) {
        cell->textLabel()->setBackgroundColor(uikit::UIColor::whiteColor());
    }
    return cell;
}

void QePaymentWayViewController::tableViewDidSelectRowAtIndexPath(uikit::UITableView& tableView,
                                                                  uikit::NSIndexPath indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto& money = QGameData::shareInstance().money;
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= money.size()) {
        return;
    }
    // This is null when no services are installed. Tenpay and WeChat test it before calling it;
    // the Tenpay row then shows the install question and the WeChat row says the app is not
    // installed.
    const std::shared_ptr<QPaymentServices> services = QPaymentServices::installed();
    switch (money[static_cast<std::size_t>(indexPath.row)].payType) {
        case 0:
        case 1:
        case 2:
            // Pay types 0 to 2 have the same numbers as the card form's CardType values, so the
            // type is passed on unchanged.
            requestPayInfoViewControllerWithType(money[static_cast<std::size_t>(indexPath.row)].payType);
            break;
        case 3:
            qelDebugLine("qelplay--请求支付宝支付");
            requestPayWithType(AlipayRequest);
            break;
        case 4:
            if (!services || !services->isTenpayClientAvailable()) {
                // The alert is kept in a member so that the dismissal callback can tell it from
                // other alerts. No order is sent on this path; the user has to tap the row again
                // after installing the client.
                tenpayInstallAlert_ = uikit::UIAlertView::create(
                    "提示", "未安装支持安全支付服务的财付通客户端，是否现在去安装？",
                    std::static_pointer_cast<QePaymentWayViewController>(shared_from_this()), "否", {"是"});
                tenpayInstallAlert_->show();
                break;
            }
            qelDebugLine("qelplay--请求财付通支付");
            requestPayWithType(TenpayRequest);
            break;
        case 5:
        case 6:
            qelDebugLine("qelplay--请求银联支付");
            requestPayWithType(UnionPayRequest);
            break;
        case 7:
            if (!services || !services->isWXAppInstalled()) {
                showNotice("未安装微信");
            } else if (!services->isWXAppSupportApi()) {
                showNotice("当前微信版本不支持支付");
            } else {
                requestPayWithType(WeChatRequest);
            }
            break;
        default:
            break;
    }
}

void QePaymentWayViewController::alertViewDidDismissWithButtonIndex(uikit::UIAlertView& alertView,
                                                                    int buttonIndex) {
    if (&alertView == tenpayInstallAlert_.get()) {
        // The reset may release the last reference to the alert, so alertView must not be used
        // after it. Button 1 is "是"; any other index just closes the alert.
        tenpayInstallAlert_.reset();
        const auto services = QPaymentServices::installed();
        if (buttonIndex == 1 && services) {
            services->gotoTenpayOnAppStore();
        }
    }
}

// Nothing is pushed when there is no form maker, when it returns null, or when the screen is not
// inside a navigation controller.
void QePaymentWayViewController::requestPayInfoViewControllerWithType(int cardType) {
    const auto form = makeCardForm_ ? makeCardForm_(cardType, customId_) : nullptr;
    if (form && navigationController()) {
        navigationController()->pushViewController(form, true);
    }
}

// Sends one order for the current amount and game data. If the amount can't be converted, or no
// order text can be built from the fields, the user gets a notice and nothing is sent. The type
// goes along with the request and later selects the hand-off.
void QePaymentWayViewController::requestPayWithType(int type) {
    const std::optional<int> fen = QPaymentOrder::fenFromYuan(QGameData::shareInstance().amount);
    const std::string time = QPaymentOrder::currentTime();
    const std::optional<std::string> order =
        fen ? QPaymentOrder::orderText(QPaymentOrder::currentFields(), *fen, time) : std::nullopt;
    if (!order) {
        showNotice("订单信息有误");
        return;
    }
    const auto self = std::static_pointer_cast<QePaymentWayViewController>(shared_from_this());
    // The manager gets only a weak reference, so a pending request doesn't keep the screen alive.
    // The loading view goes up only after the request was taken, and both reply callbacks remove
    // it.
    if (!HttpManager::getInstance().requestWithParaValue(*order, std::weak_ptr<HttpDelegate>(self), type)) {
        return;
    }
    PublicKit::showLoadingView(view(), "正在请求...");
}

void QePaymentWayViewController::httpRequestDataDidRequestWithData(const HttpRequestIdentifier& request,
                                                                   const foundation::Value& data, int type,
                                                                   const QNullableText& identifier) {
    // Keeps the screen while a hand-off dismisses the container that holds it.
    const auto keepAlive = shared_from_this();
    switch (type) {
        case AlipayRequest:
            handOffAlipay(data);
            break;
        case TenpayRequest:
            handOffTenpay(data);
            break;
        case UnionPayRequest:
            handOffUnionPay(data);
            break;
        case WeChatRequest:
            handOffWeChat(data);
            break;
        default:
            break;
    }
    // Reached for every type, also when a hand-off returned early because of bad data, so the
    // loading view doesn't stay up.
    PublicKit::hideLoadingView(view());
}

void QePaymentWayViewController::httpRequestDidFailedWithMessage(
    const HttpRequestIdentifier& request, const std::string& message, int type,
    const HttpRequestIdentifier& requestIdentifier) {
    PublicKit::hideLoadingView(view());
    showNotice(message);
}

// Runs start once the presented container has been dismissed, or at once when nothing presented
// it. The screen may be destroyed before start runs, so callers capture copies of what they need
// and not this.
void QePaymentWayViewController::dismissContainerThen(std::function<void()> start) {
    uikit::UIViewController* container = navigationController();
    uikit::UIViewController* presenter = container ? container->presentingViewController() : nullptr;
    if (!presenter) {
        start();
        return;
    }
    presenter->dismissViewControllerAnimated(true, std::move(start));
}

void QePaymentWayViewController::handOffAlipay(const foundation::Value& data) {
    // Content that can't be percent-decoded is used as it came. Content "a%3D1" with sign "S"
    // gives a=1&sign="S"&sign_type="RSA".
    const std::optional<std::string> content = foundation::Url::percentDecode(data["content"].stringValue());
    const std::string order = content.value_or(data["content"].stringValue()) + "&sign=\"" +
                              data["sign"].stringValue() + "\"&sign_type=\"RSA\"";
    QGameData& game = QGameData::shareInstance();
    // The rand of this reply is set before the public key from the same reply is decrypted, and
    // the two steps must stay in this order. A null rand is passed on as no text, not as an empty
    // string.
    game.resetRand(data["rand"].isNull() ? QNullableText() : QNullableText(data["rand"].stringValue()));
    game.alipayPubKey = game.decrypt(data["rsa_alipay_public"].stringValue()).value_or("");
    const std::string scheme = paymentScheme();
    // The order and its sign stay out of the log.
    qelDebugLine("qelplay--appScheme---" + scheme);
    dismissContainerThen([order, scheme] {
        if (const auto services = QPaymentServices::installed()) {
            // The result goes to the shared QelPlatform, because this screen may be gone by the
            // time the wallet answers.
            services->alipayPayOrder(order, scheme, [](const foundation::Value& result) {
                QelPlatform::sharedInstance().handleAliPayCallBackResult(
                    QAlipayWalletResult::fromDictionary(result));
            });
        }
    });
}

void QePaymentWayViewController::handOffTenpay(const foundation::Value& data) {
    // The ${...} parts are plain text to C++ and go out as written. The delegate and selector are
    // passed as names, so renaming the receiver in code would not change them here.
    foundation::Dictionary payInfo{
        {"token_id", data["token_id"]},
        {"bargainor_id", data["bargainor_id"]},
        {"client_notifyurl", paymentScheme() +
                                 "://payresult?result=${result}&retcode=${retcode}&retmsg=${retmsg}"
                                 "&sp_data=${sp_data}"},
        {"pay_delegate", "QelPlatform"},
        {"pay_did_finish_selector", "tenpayDidFinish:details:"},
    };
    dismissContainerThen([payInfo = foundation::Value(std::move(payInfo))] {
        if (const auto services = QPaymentServices::installed()) {
            std::string error;
            if (!services->tenpayPayWithDictionary(payInfo, error)) {
                PublicKit::showSimpleAlertWithMessage("错误原因：" + error, "调用错误");
            }
        }
        // Runs whether the client was started, refused the call or had no services to start it, so
        // the assistive touch comes back in each case.
        QelPlatform::sharedInstance().showAssistiveTouch();
    });
}

void QePaymentWayViewController::handOffUnionPay(const foundation::Value& data) {
    const std::string transactionNumber = data["tn"].stringValue();
    // An empty or missing transaction number ends the payment here, before the plug-in is called.
    if (transactionNumber.empty()) {
        showNotice("生成订单流水号失败");
        return;
    }
    qelDebugLine("qelplay--tn---" + transactionNumber);
    const auto services = QPaymentServices::installed();
    if (!services) {
        return;
    }
    std::weak_ptr<QePaymentWayViewController> screen =
        std::static_pointer_cast<QePaymentWayViewController>(shared_from_this());
    // The plug-in is given this screen to work from, so the container is not dismissed first. The
    // callback holds the screen weakly, and a result that arrives after the screen is gone is
    // dropped.
    services->unionPayStartPay(transactionNumber, "00", *this, [screen](const std::string& result) {
        if (const auto alive = screen.lock()) {
            alive->UPPayPluginResult(result);
        }
    });
}

void QePaymentWayViewController::UPPayPluginResult(const std::string& result) {
    qelDebugLine("qelplay--result:" + result);
    QelPlatformCallbackResult record;
    record.rechargeType = QelPlatformCallbackResult::UnionPayCard;
    // Only the exact texts "success" and "cancel" are recognised; anything else, an empty result
    // included, is reported as a failure.
    record.result = result == "success"  ? QelPlatformCallbackResult::Success
                    : result == "cancel" ? QelPlatformCallbackResult::Cancelled
                                         : QelPlatformCallbackResult::Failure;
    if (const auto listener = QelPlatform::sharedInstance().delegate()) {
        listener->paymentCallback(record);
    }
    // The listener hears each result first; the closing notification follows only on success, so
    // after a cancel or failure this method posts nothing.
    if (result == "success") {
        foundation::NotificationCenter::defaultCenter().postNotification(viewWillCloseNotification, nullptr);
    }
}

// The reply is an envelope: "r" is set as the rand first, then "d" is decrypted and parsed as
// JSON. Failed decryption, failed parsing and JSON that is not a dictionary all end in the same
// notice.
void QePaymentWayViewController::handOffWeChat(const foundation::Value& data) {
    if (!data.isDictionary()) {
        return;
    }
    QGameData& game = QGameData::shareInstance();
    game.resetRand(data["r"].isNull() ? QNullableText() : QNullableText(data["r"].stringValue()));
    const std::optional<std::string> plain = game.decrypt(data["d"].stringValue());
    const std::optional<foundation::Value> parsed = plain ? foundation::Json::parse(*plain) : std::nullopt;
    if (!parsed || !parsed->isDictionary()) {
        showNotice("返回数据解析错误");
        return;
    }
    const foundation::Value& payment = *parsed;
    if (payment["retcode"].intValue() != 0) {
        return;
    }
    // The values are copied in the order of the struct's members, so a change to that order must
    // be made here too. The copy lets the request outlive the parsed reply while the container is
    // being dismissed.
    QPaymentServices::WeChatPayRequest request{
        payment["appid"].stringValue(),    payment["partnerid"].stringValue(),
        payment["prepayid"].stringValue(), payment["noncestr"].stringValue(),
        payment["timestamp"].int64Value(), payment["package"].stringValue(),
        payment["sign"].stringValue()};
    dismissContainerThen([request] {
        if (const auto services = QPaymentServices::installed()) {
            services->wxSendReq(request);
        }
    });
}
