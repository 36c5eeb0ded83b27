/*
 * Declares a view controller that is its own table data source, table delegate, alert delegate and
 * HTTP delegate, so row taps, alert buttons and server replies all come back to the same object.
 * The public request methods take plain int types, and the HTTP callbacks carry an int type as
 * well. The private hand-off methods take the same kind of Value that the success callback
 * receives, one method for each payment service.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform_sdk/Class/API/HttpDelegate.h"
#include "platform_sdk/Class/Model/QNullableText.h"
#include "platform_sdk/Class/View/Pay/QPaymentServices.h"
#include "runtime/uikit/UIAlertView.h"
#include "runtime/uikit/UILabel.h"
#include "runtime/uikit/UITableView.h"
#include "runtime/uikit/UITableViewDataSource.h"
#include "runtime/uikit/UITableViewDelegate.h"
#include "runtime/uikit/UIViewController.h"

// The recharge screen where the player chooses how to pay: the server's payment ways, each
// opening the card form or sending a signed order whose reply goes to the payment service.
// Results are advisory: the platform tells the game's server of payments, nothing is granted here.
class QePaymentWayViewController : public uikit::UIViewController,
                                   public uikit::UITableViewDataSource,
                                   public uikit::UITableViewDelegate,
                                   public uikit::UIAlertViewDelegate,
                                   public HttpDelegate {
public:
    // The numbers are written out and not contiguous, 18 being followed by 22, so a new entry
    // needs an explicit value too.
    enum RequestType { AlipayRequest = 16, TenpayRequest = 17, UnionPayRequest = 18, WeChatRequest = 22 };
    using CardFormMaker =
        std::function<std::shared_ptr<uikit::UIViewController>(int cardType, const QNullableText&)>;

    // makeCardForm may be left out. The stored function is then empty, and calling an empty
    // std::function throws, so test it before use. The labels and the table are not created here.
    explicit QePaymentWayViewController(QNullableText customId, CardFormMaker makeCardForm = {})
        : customId_(std::move(customId)), makeCardForm_(std::move(makeCardForm)) {}
    ~QePaymentWayViewController() override;

    std::string className() const override { return "QePaymentWayViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    const QNullableText& customId() const { return customId_; }
    // This getter and the three below share ownership with the controller and return null until
    // the member has been assigned.
    std::shared_ptr<uikit::UILabel> userNameLabel() const { return userNameLabel_; }
    std::shared_ptr<uikit::UILabel> amountLabel() const { return amountLabel_; }
    std::shared_ptr<uikit::UITableView> tableView() const { return tableView_; }
    std::shared_ptr<uikit::UILabel> tipsLabel() const { return tipsLabel_; }

    void requestPayInfoViewControllerWithType(int cardType);
    void requestPayWithType(int type);
    void UPPayPluginResult(const std::string& result);

    int tableViewNumberOfRowsInSection(uikit::UITableView& tableView, int section) override;
    std::shared_ptr<uikit::UITableViewCell> tableViewCellForRowAtIndexPath(
        uikit::UITableView& tableView, uikit::NSIndexPath indexPath) override;
    // The height is the same for every row, so neither the table nor the index path is looked at.
    std::optional<double> tableViewHeightForRowAtIndexPath(uikit::UITableView& tableView,
                                                           uikit::NSIndexPath indexPath) override {
        return 40;
    }
    void tableViewDidSelectRowAtIndexPath(uikit::UITableView& tableView,
                                          uikit::NSIndexPath indexPath) override;

    void httpRequestDataDidRequestWithData(const HttpRequestIdentifier& request,
                                           const foundation::Value& data, int type,
                                           const QNullableText& identifier) override;
    void httpRequestDidFailedWithMessage(const HttpRequestIdentifier& request, const std::string& message,
                                         int type, const HttpRequestIdentifier& requestIdentifier) override;
    void alertViewDidDismissWithButtonIndex(uikit::UIAlertView& alertView, int buttonIndex) override;

    // The text is not spelled like the constant's name, so refer to the constant instead of
    // retyping the string.
    static constexpr const char* viewWillCloseNotification = "QelPlatformSDKViewWillClosed";

private:
    void handOffAlipay(const foundation::Value& data);
    void handOffTenpay(const foundation::Value& data);
    void handOffUnionPay(const foundation::Value& data);
    void handOffWeChat(const foundation::Value& data);
    // Dismisses the SDK's container; the service starts once it is gone.
    void dismissContainerThen(std::function<void()> start);

    QNullableText customId_;
    CardFormMaker makeCardForm_;
    std::shared_ptr<uikit::UILabel> userNameLabel_;
    std::shared_ptr<uikit::UILabel> amountLabel_;
    std::shared_ptr<uikit::UITableView> tableView_;
    std::shared_ptr<uikit::UILabel> tipsLabel_;
    // Holding the alert here keeps it alive after the method that creates it returns.
    std::shared_ptr<uikit::UIAlertView> tenpayInstallAlert_;
};
