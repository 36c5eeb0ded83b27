#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform_sdk/Class/API/HttpRequestIdentifier.h"
#include "platform_sdk/Class/View/AccountCenter/QSegmentedControl.h"
#include "platform_sdk/Class/View/AccountCenter/QePrizePack.h"
#include "runtime/foundation/HttpClient.h"
#include "runtime/foundation/Value.h"
#include "runtime/uikit/MBProgressHUD.h"
#include "runtime/uikit/UIAlertView.h"
#include "runtime/uikit/UIButton.h"
#include "runtime/uikit/UILabel.h"
#include "runtime/uikit/UITableView.h"
#include "runtime/uikit/UIViewController.h"

// The account centre's gift-pack page: the packs the player can still claim and those already
// claimed, switched by a two-segment control, each list refreshed by pulling down and paged by
// pulling up. Above the claimable list the beginner card lets the player choose a game server
// and claim a code for it. The page cancels its requests when it goes, and a new load of the
// lists cancels the load it replaces, so no reply reaches a page or list that is gone.
class QePrizePackViewController : public uikit::UIViewController,
                                  public uikit::UITableViewDataSource,
                                  public uikit::UITableViewDelegate,
                                  public uikit::UIAlertViewDelegate {
public:
    enum ListType { ClaimableList = 0, ClaimedList = 1 };
    enum RequestType {
        UnclaimedPrizePacksRequest = 25,
        ClaimedPrizePacksRequest = 26,
        ClaimPrizePackRequest = 27,
        BeginnerCardRequest = 28,
        ClaimBeginnerCardRequest = 29,
    };

    QePrizePackViewController();
    ~QePrizePackViewController() override;

    std::string className() const override { return "QePrizePackViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    // Portrait only.
    unsigned supportedInterfaceOrientations() override;
    bool shouldAutorotateToInterfaceOrientation(int interfaceOrientation) override;

    void segmentedControlValueChanged();
    void headerRereshing();
    void footerRereshing();
    void loadTableData();
    void requestBeginnerCard();
    void requestUnclaimedPrizePacks();
    void requestClaimedPrizePacks();
    // The claim names the pack at the row of the claimable list; nothing for a row it lacks.
    void requestClaimingPrizePackWithId(int row);
    void actionButtonClicked(const uikit::UIButton& sender);
    void selectServerForPack();
    void requestClaimingBeginnerCard();
    void touchForDismissServerList();
    void dismissServerListView();

    int numberOfSectionsInTableView(uikit::UITableView& tableView) override { return 1; }
    int tableViewNumberOfRowsInSection(uikit::UITableView& tableView, int section) override;
    std::shared_ptr<uikit::UITableViewCell> tableViewCellForRowAtIndexPath(
        uikit::UITableView& tableView, uikit::NSIndexPath indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(uikit::UITableView& tableView,
                                                           uikit::NSIndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(uikit::UITableView& tableView,
                                          uikit::NSIndexPath indexPath) override;
    std::shared_ptr<uikit::UIView> tableViewViewForHeaderInSection(uikit::UITableView& tableView,
                                                                   int section) override;
    std::optional<double> tableViewHeightForHeaderInSection(uikit::UITableView& tableView,
                                                            int section) override;
    void alertViewDidDismissWithButtonIndex(uikit::UIAlertView& alertView, int buttonIndex) override;

    const std::shared_ptr<QSegmentedControl>& segmentedControl() const { return segmentedControl_; }
    const std::shared_ptr<uikit::UITableView>& tableView() const { return tableView_; }
    int listType() const { return listType_; }
    int currentPage() const { return currentPage_; }
    const std::vector<std::shared_ptr<QePrizePack>>& claimablePrizePacks() const { return claimablePacks_; }
    const std::vector<std::shared_ptr<QePrizePack>>& claimedPrizePacks() const { return claimedPacks_; }
    const std::vector<foundation::Value>& servers() const { return servers_; }
    bool isBeginnerCardShown() const { return beginnerCardShown_; }
    int currentServerNumber() const { return currentServerNumber_; }
    // While the server chooser is open.
    const std::shared_ptr<uikit::UIView>& serverOverlay() const { return serverOverlay_; }
    const std::shared_ptr<uikit::UIButton>& serverOverlayControl() const { return serverOverlayControl_; }
    const std::shared_ptr<uikit::UITableView>& serverTableView() const { return serverTableView_; }
    // The beginner-card header's server name, once the header was made.
    const std::shared_ptr<uikit::UILabel>& serverNameLabel() const { return serverNameLabel_; }

private:
    using ReplyHandler =
        std::function<void(QePrizePackViewController&, const foundation::HttpClientResponse&)>;

    // Sends the request and keeps its identifier with the list load or with the page's other
    // requests, so that it can be cancelled.
    void send(int type, const foundation::Dictionary& params, bool belongsToListLoad, ReplyHandler handler);
    void requestPrizePackList(int listType);
    void handlePrizePackList(const foundation::HttpClientResponse& response, int listType, int page,
                             const std::shared_ptr<uikit::MBProgressHUD>& hud);
    void handleBeginnerCard(const foundation::HttpClientResponse& response);
    // A claim's reply once its overlay is gone, with its numeric "error" (error 2's message
    // alerted already); nothing after a failure, told on the overlay.
    std::optional<foundation::Value> settledClaimReply(const foundation::HttpClientResponse& response,
                                                       const std::shared_ptr<uikit::MBProgressHUD>& hud);
    void handlePrizePackClaim(const foundation::HttpClientResponse& response, const std::string& prizePackId,
                              const std::shared_ptr<uikit::MBProgressHUD>& hud);
    void handleBeginnerCardClaim(const foundation::HttpClientResponse& response,
                                 const std::shared_ptr<uikit::MBProgressHUD>& hud);
    void confirmedClaimOfPrizePack(const std::string& prizePackId);
    // An alert titled as given with "取消" and "确定"; the action runs on "确定".
    void showConfirmation(const std::string& title, const std::string& message,
                          std::function<void()> onConfirm);
    // Cancels the requests of the identifiers and forgets them.
    static void cancelRequests(std::vector<std::weak_ptr<HttpRequestIdentifier>>& requests);
    void endRefreshing();
    std::shared_ptr<uikit::UIView> sdkContainerView();
    std::weak_ptr<QePrizePackViewController> weakSelf();

    std::shared_ptr<QSegmentedControl> segmentedControl_;
    std::shared_ptr<uikit::UITableView> tableView_;
    int listType_ = ClaimableList;
    int currentPage_ = 1;
    std::vector<std::shared_ptr<QePrizePack>> claimablePacks_;
    std::vector<std::shared_ptr<QePrizePack>> claimedPacks_;
    std::vector<foundation::Value> servers_;
    bool beginnerCardShown_ = false;
    int currentServerNumber_ = -1;
    std::shared_ptr<uikit::UIView> beginnerCardHeader_;
    std::shared_ptr<uikit::UILabel> serverNameLabel_;
    std::shared_ptr<uikit::UIButton> beginnerCardClaimButton_;
    std::shared_ptr<uikit::UIView> serverOverlay_;
    std::shared_ptr<uikit::UIButton> serverOverlayControl_;
    std::shared_ptr<uikit::UITableView> serverTableView_;
    // The requests of the running load of the lists, and the claims; an identifier expires once
    // its request was answered or cancelled.
    std::vector<std::weak_ptr<HttpRequestIdentifier>> listLoadRequests_;
    std::vector<std::weak_ptr<HttpRequestIdentifier>> claimRequests_;
    std::shared_ptr<uikit::MBProgressHUD> listLoadingHud_;
    std::vector<std::pair<std::shared_ptr<uikit::UIAlertView>, std::function<void()>>> confirmations_;
};
