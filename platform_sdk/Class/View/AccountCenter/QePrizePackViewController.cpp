#include "platform_sdk/Class/View/AccountCenter/QePrizePackViewController.h"

#include <algorithm>

#include "platform_sdk/Class/API/HttpManager.h"
#include "platform_sdk/Class/Model/QUser.h"
#include "platform_sdk/Class/Public/PublicKit.h"
#include "platform_sdk/Class/View/AccountCenter/QePrizePackTableViewCell.h"
#include "platform_sdk/Class/View/Common/QScreenLook.h"
#include "platform_sdk/Class/View/Login/QLoginCompletion.h"
#include "runtime/foundation/Json.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/NotificationCenter.h"
#include "runtime/uikit/MBProgressHUD.h"
#include "runtime/uikit/UIInterfaceOrientation.h"
#include "runtime/uikit/UINavigationController.h"

namespace {

constexpr double kPackRowHeight = 80;
constexpr double kBeginnerCardHeaderHeight = 83;
constexpr double kServerRowHeight = 40;
constexpr double kServerPanelWidth = 271;
constexpr double kServerPanelHeight = 380;
constexpr const char* kClaimFailureText = "请求失败，请检查网络！";

// The reply's JSON; nothing when the transfer failed or the body is not JSON.
std::optional<foundation::Value> replyJson(const foundation::HttpClientResponse& response) {
    if (response.failed()) {
        return std::nullopt;
    }
    return foundation::Json::parse(response.body);
}

// The device reads "error" as an integer; only a number or a numeric text is one. Anything else
// is a reply the page does not understand, never a claim that succeeded.
std::optional<int> errorCode(const foundation::Value& reply) {
    const foundation::Value& error = reply["error"];
    if (!error.isNumber() && !error.isString()) {
        return std::nullopt;
    }
    return error.intValue();
}

std::string replyText(const foundation::Value& value) {
    return value.isString() || value.isNumber() ? value.stringValue() : std::string();
}

// Each request keeps the overlay it showed, so its reply ends that one and not another request's.
std::shared_ptr<uikit::MBProgressHUD> showLoading(const std::shared_ptr<uikit::UIView>& view,
                                                  const std::string& text) {
    // The overlay has to be shown before it can be looked up. The lookup's result may be null,
    // which both hide functions accept.
    PublicKit::showLoadingView(view, text);
    return uikit::MBProgressHUD::HUDForView(view);
}

void hideLoading(const std::shared_ptr<uikit::MBProgressHUD>& hud) {
    if (hud) {
        hud->hide(true);
    }
}

// The failure text alone in the overlay, gone after a second.
void hideLoadingWithText(const std::shared_ptr<uikit::MBProgressHUD>& hud, const std::string& text) {
    if (!hud) {
        return;
    }
    hud->setMode(uikit::MBProgressHUDMode::Text);
    hud->setLabelText(text);
    hud->hide(true, 1.0);
}

}  // namespace

QePrizePackViewController::QePrizePackViewController() = default;

// The tables hold this object as data source and delegate, so they are detached before it goes.
// The server overlay sits in the container's view, not in the page's, and would stay on screen if
// it were not removed here.
QePrizePackViewController::~QePrizePackViewController() {
    cancelRequests(listLoadRequests_);
    cancelRequests(claimRequests_);
    if (tableView_) {
        tableView_->setDataSource(nullptr);
        tableView_->setDelegate(nullptr);
    }
    if (serverTableView_) {
        serverTableView_->setDataSource(nullptr);
        serverTableView_->setDelegate(nullptr);
    }
    if (serverOverlay_) {
        serverOverlay_->removeFromSuperview();
    }
}

// shared_from_this needs a shared_ptr that already owns the screen, so this can't be called from
// the constructor or the destructor.
std::weak_ptr<QePrizePackViewController> QePrizePackViewController::weakSelf() {
    return std::static_pointer_cast<QePrizePackViewController>(shared_from_this());
}

void QePrizePackViewController::viewDidLoad() {
    const auto page = view();
    page->setBackgroundColor(QScreenLook::screenBackgroundColor());
    const double width = page->frame().size.width;

    segmentedControl_ = QSegmentedControl::withItems({std::string("可领取礼包"), std::string("已领取礼包")});
    segmentedControl_->setFrame(uikit::CGRectMake(10, 10, width - 20, 30));
    segmentedControl_->setBgColor(uikit::UIColor::whiteColor());
    segmentedControl_->setTitleColor(QScreenLook::brandColor());
    segmentedControl_->setSelectedColor(QScreenLook::brandColor());
    segmentedControl_->setSelectedTitleColor(uikit::UIColor::whiteColor());
    segmentedControl_->setBackgroundColor(QScreenLook::brandColor());
    segmentedControl_->setShowRoundBorder(true);
    segmentedControl_->setSelectedIndex(0);
    // The page owns the control through its view: the action must not own the page.
    const std::weak_ptr<QePrizePackViewController> screen = weakSelf();
    segmentedControl_->addValueChangedAction([screen](QSegmentedControl&) {
        if (const auto alive = screen.lock()) {
            alive->segmentedControlValueChanged();
        }
    });
    page->addSubview(segmentedControl_);

    tableView_ = std::make_shared<uikit::UITableView>();
    tableView_->setBackgroundColor(uikit::UIColor::clearColor());
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    tableView_->addHeaderWithAction([screen] {
        if (const auto alive = screen.lock()) {
            alive->headerRereshing();
        }
    });
    tableView_->addFooterWithAction([screen] {
        if (const auto alive = screen.lock()) {
            alive->footerRereshing();
        }
    });
    tableView_->header()->setPullToRefreshText("下拉可以刷新");
    tableView_->header()->setReleaseToRefreshText("松开马上刷新");
    tableView_->header()->setRefreshingText("正在刷新...");
    tableView_->footer()->setPullToRefreshText("上拉可以加载更多数据");
    tableView_->footer()->setReleaseToRefreshText("松开马上加载更多数据");
    tableView_->footer()->setRefreshingText("正在刷新...");
    page->addSubview(tableView_);
}

// Each appearance starts without the beginner card and without a chosen server; the card comes
// back with its reply. The table takes what the segmented control leaves: the control ends at 10 +
// 30, another 10 is added, so in a page 400 high the table starts at 50 and is 350 high.
void QePrizePackViewController::viewWillAppear(bool animated) {
    beginnerCardShown_ = false;
    currentServerNumber_ = -1;
    const uikit::CGRect bounds = view()->bounds();
    const double top = segmentedControl_->frame().origin.y + segmentedControl_->frame().size.height + 10;
    tableView_->setFrame(uikit::CGRectMake(0, top, bounds.size.width, bounds.size.height - top));
}

void QePrizePackViewController::viewDidAppear(bool animated) {
    // Beginning the header refresh is what starts the load: its action calls headerRereshing,
    // which asks for page 1.
    tableView_->headerBeginRefreshing();
}

unsigned QePrizePackViewController::supportedInterfaceOrientations() {
    return uikit::UIInterfaceOrientationMaskPortrait;
}

bool QePrizePackViewController::shouldAutorotateToInterfaceOrientation(int interfaceOrientation) {
    return interfaceOrientation == uikit::UIInterfaceOrientationPortrait;
}

void QePrizePackViewController::segmentedControlValueChanged() {
    const int index = segmentedControl_->selectedIndex();
    if (index != ClaimableList && index != ClaimedList) {
        return;
    }
    // A server chosen on the list being left does not carry over to the new one.
    currentServerNumber_ = -1;
    listType_ = index;
    // The header refuses to begin while a load runs; the new list must load all the same, and
    // the running load's reply is then dropped as outdated.
    if (tableView_->isHeaderRefreshing()) {
        headerRereshing();
    } else {
        tableView_->headerBeginRefreshing();
    }
}

// Page 1 also tells handlePrizePackList to replace the rows instead of adding to them.
void QePrizePackViewController::headerRereshing() {
    currentPage_ = 1;
    loadTableData();
}

void QePrizePackViewController::footerRereshing() {
    // The page is counted up before the reply is known; handlePrizePackList takes the step back
    // when the page fails.
    currentPage_ += 1;
    loadTableData();
}

// The claimable list needs two independent requests, which may be answered in either order; the
// claimed list needs one. Pulling up for more comes through here too, so it asks for the beginner
// card again.
void QePrizePackViewController::loadTableData() {
    // The load this one replaces is of no use any more: its replies would only be dropped.
    cancelRequests(listLoadRequests_);
    if (listType_ == ClaimableList) {
        requestBeginnerCard();
        requestUnclaimedPrizePacks();
    } else {
        requestClaimedPrizePacks();
    }
}

// Sends a request whose handler runs only if the screen still exists; the lock also keeps the
// screen alive until the handler returns. belongsToListLoad picks the group in which the request
// is remembered, and so whether the next list load cancels it.
void QePrizePackViewController::send(int type, const foundation::Dictionary& params, bool belongsToListLoad,
                                     ReplyHandler handler) {
    const std::weak_ptr<QePrizePackViewController> screen = weakSelf();
    auto identifier = HttpManager::sendRequestWithType(
        type, params, [screen, handler = std::move(handler)](const foundation::HttpClientResponse& response) {
            if (const auto alive = screen.lock()) {
                handler(*alive, response);
            }
        });
    auto& requests = belongsToListLoad ? listLoadRequests_ : claimRequests_;
    // The identifiers are held weakly, so those of finished requests expire. They are dropped
    // here, or the list would grow with each request.
    std::erase_if(requests, [](const auto& request) { return request.expired(); });
    requests.push_back(std::move(identifier));
}

void QePrizePackViewController::cancelRequests(std::vector<std::weak_ptr<HttpRequestIdentifier>>& requests) {
    // The list is moved out and emptied first, so the loop runs over a local copy and isn't
    // disturbed if cancelling leads back to the member.
    const auto pending = std::move(requests);
    requests.clear();
    for (const auto& request : pending) {
        if (const auto identifier = request.lock()) {
            HttpManager::getInstance().cancelRequestForRequestIdentifier(*identifier);
        }
    }
}

void QePrizePackViewController::requestBeginnerCard() {
    send(BeginnerCardRequest, {}, true,
         [](QePrizePackViewController& screen, const foundation::HttpClientResponse& response) {
             screen.handleBeginnerCard(response);
         });
}

void QePrizePackViewController::requestUnclaimedPrizePacks() {
    requestPrizePackList(ClaimableList);
}

void QePrizePackViewController::requestClaimedPrizePacks() {
    requestPrizePackList(ClaimedList);
}

// Sends the request for one page of either list. Type, page and overlay go into the handler,
// because listType_, currentPage_ and listLoadingHud_ may have changed by the time the reply
// arrives.
void QePrizePackViewController::requestPrizePackList(int listType) {
    // The reply of the load this one replaces is dropped, so its overlay goes now.
    if (listLoadingHud_ && listLoadingHud_->isShown()) {
        listLoadingHud_->hide(false);
    }
    listLoadingHud_ = showLoading(view(), "正在请求...");
    const int page = currentPage_;
    send(
        listType == ClaimableList ? UnclaimedPrizePacksRequest : ClaimedPrizePacksRequest,
        foundation::Dictionary{{"uid", QUser::shareInstance().uid.value_or("")}, {"p", std::to_string(page)}},
        true,
        [listType, page, hud = listLoadingHud_](QePrizePackViewController& screen,
                                                const foundation::HttpClientResponse& response) {
            screen.handlePrizePackList(response, listType, page, hud);
        });
}

// Sorts the reply into "understood" or not before touching the rows. A failed load leaves the rows
// as they were, whereas an understood reply without packs empties the list when it answers page 1.
void QePrizePackViewController::handlePrizePackList(const foundation::HttpClientResponse& response,
                                                    int listType, int page,
                                                    const std::shared_ptr<uikit::MBProgressHUD>& hud) {
    const auto reply = replyJson(response);
    // The claimable list is an object whose "libao" lists the packs when "isview" is 0; the
    // claimed list is the array itself.
    const foundation::Value* packs = nullptr;
    bool understood = false;
    if (reply && listType == ClaimableList && reply->isDictionary()) {
        const foundation::Value& libao = (*reply)["libao"];
        // A non-zero "isview" or a missing "libao" is a valid answer with no packs, so packs stays
        // null and no error is shown.
        if ((*reply)["isview"].intValue() != 0 || libao.isNull()) {
            understood = true;
        } else if (libao.isArray()) {
            understood = true;
            packs = &libao;
        }
    } else if (reply && listType == ClaimedList && reply->isArray()) {
        understood = true;
        // Points into the local reply, so it is valid only until this method returns.
        packs = &*reply;
    }
    if (!understood) {
        hideLoadingWithText(hud,
                            listType == ClaimableList ? "请求失败，请检查你的网络" : "请求失败，请检查网络");
        // The page that failed is asked again by the next pull, not skipped.
        if (page > 1 && currentPage_ == page) {
            // If page 3 fails, currentPage_ goes back to 2 and the next pull asks for 3 again. The
            // comparison above leaves the count alone when a refresh has reset it in the meantime,
            // and page 1 has nothing to go back to.
            currentPage_ = page - 1;
        }
        // Needed on the failure path as well: while the header counts as refreshing, it refuses to
        // begin again.
        endRefreshing();
        return;
    }
    hideLoading(hud);
    auto& list = listType == ClaimableList ? claimablePacks_ : claimedPacks_;
    // Page 1 replaces the list and later pages append to it. The old rows stay until this point,
    // so they remain visible while the request is running.
    if (page == 1) {
        list.clear();
    }
    // Packs in another state are left out. A claimable reply with the states 1, 3 and 2 adds one
    // row, the pack in state 1.
    const int kept = listType == ClaimableList ? QePrizePack::StateClaimable : QePrizePack::StateClaimed;
    if (packs != nullptr) {
        for (const foundation::Value& element : packs->array()) {
            auto pack = QePrizePack::prizePackWithDictionary(element);
            if (pack->state == kept) {
                list.push_back(std::move(pack));
            }
        }
    }
    tableView_->reloadData();
    endRefreshing();
}

// Handles the reply that decides on the card above the claimable list. It shows no overlay text
// and doesn't end the refresh, because the list request sent along with it does both.
void QePrizePackViewController::handleBeginnerCard(const foundation::HttpClientResponse& response) {
    const auto reply = replyJson(response);
    if (!reply || !reply->isDictionary()) {
        foundation::Log::line("请求获取新手卡数据失败");
        tableView_->reloadData();
        return;
    }
    foundation::Log::line("请求获取新手卡数据成功");
    // Emptying the servers can leave currentServerNumber_ beyond the end, which is why its users
    // compare it with the size first.
    servers_.clear();
    if ((*reply)["isview"].intValue() == 0) {
        const foundation::Value& servers = (*reply)["server"];
        if (!servers.isArray()) {
            foundation::Log::line("\n获取新手卡数据有误，新手卡数据:" + response.body);
            return;
        }
        beginnerCardShown_ = true;
        // The chooser's rows, the header's text and the claim index into servers_, not into the
        // reply, so skipped entries do not shift a name against its id.
        for (const foundation::Value& server : servers.array()) {
            // A server the chooser could not name or claim for is left out.
            if (server.isDictionary()) {
                servers_.push_back(server);
            }
        }
    }
    tableView_->reloadData();
}

// The tag is the row number that tableViewCellForRowAtIndexPath gave the button.
void QePrizePackViewController::actionButtonClicked(const uikit::UIButton& sender) {
    requestClaimingPrizePackWithId(sender.tag());
}

void QePrizePackViewController::requestClaimingPrizePackWithId(int row) {
    // The list may have become shorter since the button got its tag, so the row is checked before
    // use.
    if (row < 0 || static_cast<std::size_t>(row) >= claimablePacks_.size()) {
        return;
    }
    // The confirmation acts on this pack, wherever a refresh meanwhile moves its row.
    const std::string prizePackId = claimablePacks_[static_cast<std::size_t>(row)]->prizePackId;
    const auto hud = showLoading(view(), "正在领取...");
    // Sent outside the list load, so a refresh or a change of tab while the claim is running does
    // not cancel it.
    send(ClaimPrizePackRequest,
         foundation::Dictionary{{"uid", QUser::shareInstance().uid.value_or("")}, {"pid", prizePackId}},
         false,
         [prizePackId, hud](QePrizePackViewController& screen,
                            const foundation::HttpClientResponse& response) {
             screen.handlePrizePackClaim(response, prizePackId, hud);
         });
}

// Does what both kinds of claim have in common: ends the overlay and reports trouble. Without a
// readable "error" the overlay shows the failure text and nothing is returned. With one, the reply
// is returned whatever the code, so the caller still has to test for 0. For example, 0 passes
// silently, 2 passes after an alert with "msg", and a reply without "error" gives nothing.
std::optional<foundation::Value> QePrizePackViewController::settledClaimReply(
    const foundation::HttpClientResponse& response, const std::shared_ptr<uikit::MBProgressHUD>& hud) {
    auto reply = replyJson(response);
    const std::optional<int> error = reply && reply->isDictionary() ? errorCode(*reply) : std::nullopt;
    if (!error) {
        hideLoadingWithText(hud, kClaimFailureText);
        return std::nullopt;
    }
    hideLoading(hud);
    if (*error == 2) {
        PublicKit::showSimpleAlertWithMessage(replyText((*reply)["msg"]), "提示");
    }
    return reply;
}

// A successful claim doesn't remove the pack yet; confirmedClaimOfPrizePack does so once the user
// confirms. If the alert is cancelled, the row stays until a page 1 reply replaces the list.
void QePrizePackViewController::handlePrizePackClaim(const foundation::HttpClientResponse& response,
                                                     const std::string& prizePackId,
                                                     const std::shared_ptr<uikit::MBProgressHUD>& hud) {
    const auto reply = settledClaimReply(response, hud);
    if (!reply) {
        return;
    }
    // Every answered claim reloads the rows, a refused one too.
    if (errorCode(*reply) == 0) {
        const std::weak_ptr<QePrizePackViewController> screen = weakSelf();
        showConfirmation("提示", "领取成功，请到已领取礼包中查看", [screen, prizePackId] {
            if (const auto alive = screen.lock()) {
                alive->confirmedClaimOfPrizePack(prizePackId);
            }
        });
    }
    tableView_->reloadData();
}

// Moves the screen on after a confirmed claim. The pack is searched by id, and not finding it is
// fine, since a refresh may have removed it already.
void QePrizePackViewController::confirmedClaimOfPrizePack(const std::string& prizePackId) {
    const auto claimed = std::find_if(claimablePacks_.begin(), claimablePacks_.end(),
                                      [&](const auto& pack) { return pack->prizePackId == prizePackId; });
    if (claimed != claimablePacks_.end()) {
        claimablePacks_.erase(claimed);
    }
    // The choice of notification depends on what is left, so the erase has to come first: with one
    // pack in the list, confirming its claim posts the hide notification.
    foundation::NotificationCenter::defaultCenter().postNotification(
        claimablePacks_.empty() ? QLoginCompletion::willHideMarkNotification
                                : QLoginCompletion::willShowMarkNotification);
    // Sent even when the claimed list is shown already, so that it reloads with the new pack.
    segmentedControl_->setSelectedIndex(ClaimedList);
    // Leads to segmentedControlValueChanged, which switches listType_ and starts the load.
    segmentedControl_->sendActionsForControlEvents(QSegmentedControl::kValueChangedEvent);
}

void QePrizePackViewController::selectServerForPack() {
    if (serverOverlay_) {
        return;
    }
    const auto container = sdkContainerView();
    const uikit::CGRect area = container->bounds();
    serverOverlay_ = std::make_shared<uikit::UIView>(area);
    serverOverlay_->setBackgroundColor(uikit::UIColor{0, 0, 0, 0.5});
    serverOverlayControl_ = std::make_shared<uikit::UIButton>(serverOverlay_->bounds());
    serverOverlayControl_->setBackgroundColor(uikit::UIColor::clearColor());
    const std::weak_ptr<QePrizePackViewController> screen = weakSelf();
    serverOverlayControl_->addTouchUpInsideAction([screen](uikit::UIButton&) {
        if (const auto alive = screen.lock()) {
            alive->touchForDismissServerList();
        }
    });
    serverOverlay_->addSubview(serverOverlayControl_);
    auto panel = std::make_shared<uikit::UIView>(uikit::CGRectMake(
        (view()->frame().size.width - kServerPanelWidth) / 2, (area.size.height - kServerPanelHeight) / 2,
        kServerPanelWidth, kServerPanelHeight));
    panel->layer().cornerRadius = 10;
    panel->setBackgroundColor(QScreenLook::screenBackgroundColor());
    serverTableView_ = std::make_shared<uikit::UITableView>(uikit::CGRectMake(0, 10, kServerPanelWidth, 360));
    serverTableView_->setDataSource(this);
    serverTableView_->setDelegate(this);
    panel->addSubview(serverTableView_);
    serverOverlay_->addSubview(panel);
    container->addSubview(serverOverlay_);
    serverTableView_->reloadData();
}

void QePrizePackViewController::touchForDismissServerList() {
    dismissServerListView();
}

// Detaches the table before letting it go. The cleared pointers matter too: serverOverlay_ allows
// the chooser to open again, and a null serverTableView_ makes the address tests of the table
// callbacks fail. Calling it with no chooser open does nothing.
void QePrizePackViewController::dismissServerListView() {
    if (!serverOverlay_) {
        return;
    }
    serverTableView_->setDataSource(nullptr);
    serverTableView_->setDelegate(nullptr);
    serverOverlay_->removeFromSuperview();
    serverOverlay_ = nullptr;
    serverOverlayControl_ = nullptr;
    serverTableView_ = nullptr;
}

void QePrizePackViewController::requestClaimingBeginnerCard() {
    // -1 stands for no choice, and a reload may have shortened servers_ since the choice was made;
    // in both cases no request goes out.
    if (currentServerNumber_ < 0 || static_cast<std::size_t>(currentServerNumber_) >= servers_.size()) {
        return;
    }
    const auto hud = showLoading(view(), "正在领取...");
    send(ClaimBeginnerCardRequest,
         foundation::Dictionary{
             {"server_id", replyText(servers_[static_cast<std::size_t>(currentServerNumber_)]["id"])}},
         false, [hud](QePrizePackViewController& screen, const foundation::HttpClientResponse& response) {
             screen.handleBeginnerCardClaim(response, hud);
         });
}

void QePrizePackViewController::handleBeginnerCardClaim(const foundation::HttpClientResponse& response,
                                                        const std::shared_ptr<uikit::MBProgressHUD>& hud) {
    const auto reply = settledClaimReply(response, hud);
    // A refused claim keeps the chosen server, so the header goes on showing its name.
    if (!reply || errorCode(*reply) != 0) {
        return;
    }
    const std::string card = replyText((*reply)["card"]);
    // The action captures the code by value and doesn't need the screen's state, so a later reload
    // can't change what is copied.
    showConfirmation("领取成功", "兑换码：" + card + ",点击确定复制兑换码", [card] {
        // A reply without a code leaves the pasteboard as it was.
        if (!card.empty()) {
            PublicKit::copyText(card);
        }
    });
    // Reset before the reload, so that a header built by it shows "选择服务器" again.
    currentServerNumber_ = -1;
    tableView_->reloadData();
}

// Shows an alert and keeps its action until the alert is dismissed. The entry is stored before
// show(), so that a dismissal finds it. Several alerts may be pending at once, as each has its own
// entry.
void QePrizePackViewController::showConfirmation(const std::string& title, const std::string& message,
                                                 std::function<void()> onConfirm) {
    auto alert = uikit::UIAlertView::create(title, message, weakSelf(), "取消", {"确定"});
    confirmations_.emplace_back(alert, std::move(onConfirm));
    alert->show();
}

void QePrizePackViewController::alertViewDidDismissWithButtonIndex(uikit::UIAlertView& alertView,
                                                                   int buttonIndex) {
    const auto found = std::find_if(confirmations_.begin(), confirmations_.end(),
                                    [&](const auto& entry) { return entry.first.get() == &alertView; });
    if (found == confirmations_.end()) {
        return;
    }
    // The action is moved out and its entry erased before it runs. It may show another
    // confirmation, and that would change confirmations_ and invalidate the iterator.
    const std::function<void()> onConfirm = std::move(found->second);
    confirmations_.erase(found);
    // Index 0 is "取消" and 1 is "确定", so cancelling drops the action without running it.
    if (buttonIndex == 1 && onConfirm) {
        onConfirm();
    }
}

// Ends both indicators, since the reply handler does not know whether the header or the footer
// started the load.
void QePrizePackViewController::endRefreshing() {
    tableView_->headerEndRefreshing();
    tableView_->footerEndRefreshing();
}

// Walks up the parents, because the page may be a child of another controller and have no
// navigation controller itself. The first one found supplies the view; without any, the outermost
// controller's own view serves.
std::shared_ptr<uikit::UIView> QePrizePackViewController::sdkContainerView() {
    UIViewController* outermost = this;
    for (UIViewController* controller = this; controller != nullptr;
         controller = controller->parentViewController()) {
        if (controller->navigationController() != nullptr) {
            return controller->navigationController()->view();
        }
        outermost = controller;
    }
    return outermost->view();
}

int QePrizePackViewController::tableViewNumberOfRowsInSection(uikit::UITableView& tableView, int section) {
    if (&tableView == serverTableView_.get()) {
        // The chooser's table is recognised by address; any other table is treated as the pack
        // list.
        return static_cast<int>(servers_.size());
    }
    return static_cast<int>((listType_ == ClaimedList ? claimedPacks_ : claimablePacks_).size());
}

// Builds a new cell on each call for either table. A row outside the current data gives null,
// which guards against a table asking with an outdated count.
std::shared_ptr<uikit::UITableViewCell> QePrizePackViewController::tableViewCellForRowAtIndexPath(
    uikit::UITableView& tableView, uikit::NSIndexPath indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (&tableView == serverTableView_.get()) {
        if (indexPath.row < 0 || row >= servers_.size()) {
            return nullptr;
        }
        auto cell =
            std::make_shared<uikit::UITableViewCell>(uikit::UITableViewCellStyle::Default, "serverCell");
        cell->textLabel()->setText(replyText(servers_[row]["name"]));
        cell->textLabel()->setFont(uikit::UIFont::systemFontOfSize(14));
        return cell;
    }
    const auto& list = listType_ == ClaimedList ? claimedPacks_ : claimablePacks_;
    if (indexPath.row < 0 || row >= list.size()) {
        return nullptr;
    }
    auto cell = std::make_shared<QePrizePackTableViewCell>(uikit::UITableViewCellStyle::Default,
                                                           QePrizePackTableViewCell::reuseIdentifier);
    cell->setPrizePack(list[row]);
    if (listType_ == ClaimableList) {
        // The button carries its row, and actionButtonClicked turns that back into a pack. Claimed
        // rows hide the button and so get neither tag nor action.
        cell->actionButton()->setTag(indexPath.row);
        const std::weak_ptr<QePrizePackViewController> screen = weakSelf();
        cell->actionButton()->addTouchUpInsideAction([screen](uikit::UIButton& button) {
            if (const auto alive = screen.lock()) {
                alive->actionButtonClicked(button);
            }
        });
    }
    // The list shown decides the layout. It agrees with the pack's own state because
    // handlePrizePackList let only packs of the matching state in.
    cell->setPackState(listType_ == ClaimedList ? QePrizePackTableViewCell::ClaimedRow
                                                : QePrizePackTableViewCell::ClaimableRow);
    return cell;
}

std::optional<double> QePrizePackViewController::tableViewHeightForRowAtIndexPath(
    uikit::UITableView& tableView, uikit::NSIndexPath indexPath) {
    return &tableView == serverTableView_.get() ? kServerRowHeight : kPackRowHeight;
}

void QePrizePackViewController::tableViewDidSelectRowAtIndexPath(uikit::UITableView& tableView,
                                                                 uikit::NSIndexPath indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (&tableView == serverTableView_.get()) {
        if (indexPath.row < 0 || row >= servers_.size()) {
            return;
        }
        // Has to be set before requestClaimingBeginnerCard, which reads the server from it.
        currentServerNumber_ = indexPath.row;
        if (serverNameLabel_) {
            serverNameLabel_->setText(replyText(servers_[row]["name"]));
        }
        requestClaimingBeginnerCard();
        // Comes last because it gives up the screen's reference to the very table whose callback
        // is running; tableView is not used after it.
        dismissServerListView();
        return;
    }
    // Only claimed rows react to a tap, by offering their code; claimable rows are handled by
    // their button.
    if (listType_ != ClaimedList || indexPath.row < 0 || row >= claimedPacks_.size()) {
        return;
    }
    const std::string code = claimedPacks_[row]->cdKey;
    showConfirmation("提示", "激活码：" + code + "，点击确定复制", [code] {
        if (!code.empty()) {
            PublicKit::copyText(code);
        }
    });
}

std::shared_ptr<uikit::UIView> QePrizePackViewController::tableViewViewForHeaderInSection(
    uikit::UITableView& tableView, int section) {
    if (&tableView != tableView_.get() || listType_ != ClaimableList || !beginnerCardShown_) {
        return nullptr;
    }
    const double width = tableView.frame().size.width;
    beginnerCardHeader_ =
        std::make_shared<uikit::UIView>(uikit::CGRectMake(0, 0, width, kBeginnerCardHeaderHeight));
    beginnerCardHeader_->setBackgroundColor(uikit::UIColor::whiteColor());
    beginnerCardHeader_->addSubview(std::make_shared<uikit::UIImageView>(
        PublicKit::setLocaImage("qel_icon_packs"), uikit::CGRectMake(10, 13, 57, 57)));
    auto title = std::make_shared<uikit::UILabel>(uikit::CGRectMake(77, 13, 150, 20));
    title->setText("新手礼包");
    title->setFont(uikit::UIFont::systemFontOfSize(16));
    title->setTextColor(QScreenLook::packTitleColor());
    beginnerCardHeader_->addSubview(title);
    serverNameLabel_ = std::make_shared<uikit::UILabel>(uikit::CGRectMake(77, 38, 200, 20));
    serverNameLabel_->setFont(uikit::UIFont::systemFontOfSize(12));
    serverNameLabel_->setTextColor(QScreenLook::packDetailColor());
    const bool chosen =
        currentServerNumber_ >= 0 && static_cast<std::size_t>(currentServerNumber_) < servers_.size();
    serverNameLabel_->setText(
        chosen ? replyText(servers_[static_cast<std::size_t>(currentServerNumber_)]["name"]) : "选择服务器");
    beginnerCardHeader_->addSubview(serverNameLabel_);
    beginnerCardClaimButton_ = QePrizePackTableViewCell::makeReceiveButton();
    beginnerCardClaimButton_->setFrame(uikit::CGRectMake(width - 60, 28, 50, 25));
    beginnerCardClaimButton_->setTag(-1);
    const std::weak_ptr<QePrizePackViewController> screen = weakSelf();
    beginnerCardClaimButton_->addTouchUpInsideAction([screen](uikit::UIButton&) {
        if (const auto alive = screen.lock()) {
            alive->selectServerForPack();
        }
    });
    beginnerCardHeader_->addSubview(beginnerCardClaimButton_);
    return beginnerCardHeader_;
}

std::optional<double> QePrizePackViewController::tableViewHeightForHeaderInSection(
    uikit::UITableView& tableView, int section) {
    // The same three conditions as in tableViewViewForHeaderInSection, and they have to stay the
    // same: otherwise the table would reserve 83 points for no header, or give a header no height.
    const bool shown = &tableView == tableView_.get() && listType_ == ClaimableList && beginnerCardShown_;
    return shown ? kBeginnerCardHeaderHeight : 0;
}
