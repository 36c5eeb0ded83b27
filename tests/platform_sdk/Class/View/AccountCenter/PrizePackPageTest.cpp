/*
 * Drives the gift-pack page through its lists, claims, codes and server chooser, and checks the
 * requests it sends, the rows it shows and the alerts and overlays it raises. A test scripts the
 * fake server's replies by request type, opens the page or taps a control, and runs the main loop
 * until no request is pending. Expected requests are read from the server's call record after a
 * count taken just before the action. Alerts, overlays, the log and the pasteboard outlive a
 * single page, so table-driven tests compare against counts, take the newest entry or reset them
 * for each case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform_sdk/Class/API/HttpManager.h"
#include "platform_sdk/Class/Model/QGameData.h"
#include "platform_sdk/Class/Model/QUser.h"
#include "platform_sdk/Class/View/AccountCenter/QePrizePackTableViewCell.h"
#include "platform_sdk/Class/View/AccountCenter/QePrizePackViewController.h"
#include "platform_sdk/Class/View/Login/QLoginCompletion.h"
#include "runtime/foundation/HttpClient.h"
#include "runtime/foundation/Json.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/NotificationCenter.h"
#include "runtime/foundation/Pasteboard.h"
#include "runtime/uikit/MBProgressHUD.h"
#include "runtime/uikit/UIAlertView.h"
#include "runtime/uikit/UINavigationController.h"
#include "tests/platform_sdk/PlatformFixture.h"
#include "tests/support/platform/FakePlatformApiServer.h"

namespace {

// The parse result is dereferenced unchecked, so the text must be valid JSON. Bodies that are
// meant to be malformed go through rawReply instead.
foundation::Value json(const char* text) {
    return *foundation::Json::parse(text);
}

// The body is sent as given under a JSON content type, so a test can serve "<html>" and have only
// the parsing fail, not the status or the headers.
testsupport::HttpReply rawReply(std::string body) {
    return testsupport::HttpReply{200, {{"Content-Type", "application/json"}}, std::move(body), {}};
}

// The body is a well-formed reply of which no byte is sent, so the failure a test sees comes from
// the transport and not from the content.
testsupport::HttpReply droppedConnection() {
    testsupport::HttpReply reply = rawReply("{\"isview\":0}");
    reply.bodyBytesSent = 0;
    return reply;
}

// The gift-pack page as the account centre holds it, a child of a controller in the SDK's
// container, against the fake platform server's gift-pack addresses.
class PrizePackPageTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        QGameData& game = QGameData::shareInstance();
        // Each address already carries a query of its own, so the page has to add its parameters
        // with "&". The five values differ, which keeps the addresses apart in the server's
        // record.
        game.prizePackUrl = server.url("/libao?a=1");
        game.claimedPrizePackUrl = server.url("/mylibao?a=2");
        game.receivePrizePackUrl = server.url("/receivelibao?a=3");
        game.beginnerCardUrl = server.url("/xsk?a=4");
        game.receiveBeginnerCardUrl = server.url("/receivexsk?a=5");
        QUser::shareInstance().uid = "u100";
        // One observer gathers both the show and the hide mark notifications in the order they are
        // posted, which lets a test compare the whole sequence rather than just the last one.
        foundation::NotificationCenter::defaultCenter().addObserver(
            this, "", nullptr, [this](const foundation::Notification& note) {
                if (note.name.find("MarkNotification") != std::string::npos) {
                    marks.push_back(note.name);
                }
            });
    }
    void TearDown() override {
        // The handler captures this, so it must be gone before the fixture is destroyed; otherwise
        // a later notification would call into a dead object.
        foundation::NotificationCenter::defaultCenter().removeObserver(this);
        PlatformFixture::TearDown();
    }

    // Goes through the steps a parent controller would: attach as a child, place the view, then
    // report the appearance. The page sends its first requests during this sequence, so the
    // replies it needs must be scripted before the call.
    void open() {
        page = std::make_shared<QePrizePackViewController>();
        centre->addChildViewController(page);
        page->view()->setFrame(uikit::CGRectMake(0, 35, 320, 445));
        centre->view()->addSubview(page->view());
        page->viewWillAppear(false);
        page->viewDidAppear(false);
        settle();
    }

    // Runs the loop until every request sent, and every one its replies led to, is answered.
    static void settle() {
        // A reply can make the page send another request, so one wait is not enough. Each round
        // first lets queued work send its requests and then waits for the answers. A failed wait
        // ends this helper only, not the test that called it.
        for (int round = 0; round < 4; ++round) {
            drainMainLoop();
            ASSERT_TRUE(
                runMainLoopUntil([] { return foundation::HttpClient::shared().pendingCount() == 0; }));
        }
        // The last answers may have queued work on the main loop, and the checks that follow need
        // its results.
        drainMainLoop();
    }

    // "type:parameters" per request since the count, the parameters in the order sent after the
    // address's own; sorted, as the server may take concurrent requests in either order.
    std::vector<std::string> requestsSince(std::size_t before) const {
        // A target such as "/libao?a=1&uid=u100&p=1" of type 25 becomes "25:uid=u100&p=1", and
        // "/xsk?a=4" of type 28 becomes "28:", since nothing follows the address's own parameter.
        std::vector<std::string> found;
        const auto calls = server.calls();
        for (std::size_t i = before; i < calls.size(); ++i) {
            const std::string& target = calls[i].request.target;
            const std::size_t query = target.find('?');
            std::string parameters = query == std::string::npos ? "" : target.substr(query + 1);
            // The configured address's own "a=N" comes first.
            const std::size_t own = parameters.find('&');
            // Without an "&" the query holds only the address's own parameter, so the result is
            // empty rather than "a=N".
            parameters = own == std::string::npos ? "" : parameters.substr(own + 1);
            found.push_back(std::to_string(calls[i].type) + ":" + parameters);
        }
        // The expected lists in the tests must therefore be written in sorted order too.
        std::sort(found.begin(), found.end());
        return found;
    }

    // Reads the cells on screen, not the page's data, so it also proves that the table was
    // reloaded. The lists in these tests are short enough for their rows to fit. The cast holds
    // only while each row is a gift-pack cell.
    std::vector<std::string> rowNames() const {
        std::vector<std::string> names;
        for (const auto& cell : page->tableView()->visibleCells()) {
            names.push_back(std::static_pointer_cast<QePrizePackTableViewCell>(cell)->titleLabel()->text());
        }
        return names;
    }

    static std::vector<std::string> ids(const std::vector<std::shared_ptr<QePrizePack>>& packs) {
        std::vector<std::string> found;
        for (const auto& pack : packs) {
            found.push_back(pack->prizePackId);
        }
        return found;
    }

    // The record of alerts spans the whole test, so the newest one is the one of interest. Callers
    // must check for null, which means that no alert was shown.
    static std::shared_ptr<uikit::UIAlertView> lastAlert() {
        const auto& alerts = uikit::UIAlertView::shownAlerts();
        return alerts.empty() ? nullptr : alerts.back();
    }

    // The button is found by its title, so the tests do not depend on the button order. The
    // assertion leaves the helper before a missing title could be turned into an index past the
    // end.
    static void press(const std::shared_ptr<uikit::UIAlertView>& alert, const std::string& button) {
        const auto& titles = alert->buttonTitles();
        const auto found = std::find(titles.begin(), titles.end(), button);
        ASSERT_NE(found, titles.end()) << button;
        alert->dismissWithClickedButtonIndex(static_cast<int>(found - titles.begin()));
    }

    // The row counts from the top of the visible cells, and at() throws when there is no such row.
    void tapClaimOnRow(int row) {
        std::static_pointer_cast<QePrizePackTableViewCell>(page->tableView()->visibleCells().at(row))
            ->actionButton()
            ->sendTouchUpInside();
        settle();
    }

    // Needs an open page whose header is shown. The button tagged -1 in that header opens the
    // chooser, and the chooser's table is looked up only afterwards because the tap brings it up.
    // Picking a row sends the request that settle waits for.
    void chooseServer(int row) {
        ASSERT_NE(page->tableView()->headerViewForSection(0), nullptr);
        std::static_pointer_cast<uikit::UIButton>(page->tableView()->headerViewForSection(0)->viewWithTag(-1))
            ->sendTouchUpInside();
        ASSERT_NE(page->serverTableView(), nullptr);
        page->serverTableView()->selectRowForTesting({0, row});
        settle();
    }

    void showClaimedList() {
        page->segmentedControl()->buttonAtIndex(1)->sendTouchUpInside();
        settle();
    }

    // Members are destroyed in reverse order, so the page and its controllers go before the server
    // they talk to.
    testsupport::FakePlatformApiServer server{"1001", "2002"};
    // Declared before the container, whose initializer takes it as the root controller.
    std::shared_ptr<uikit::UIViewController> centre = std::make_shared<uikit::UIViewController>();
    std::shared_ptr<uikit::UINavigationController> container =
        std::make_shared<uikit::UINavigationController>(centre);
    std::shared_ptr<QePrizePackViewController> page;
    std::vector<std::string> marks;
};

TEST_F(PrizePackPageTest, ListsLoadPageByPageWithTheirParameters) {
    struct Step {
        const char* name;
        std::function<void()> action;
        int replyType;
        const char* reply;
        std::vector<std::string> requests;
        std::vector<std::string> rows;
    };
    // The steps run in order on one page, and each starts from the rows the last one left. The
    // first reply has three packs, of which only A is kept: one has a claim date and one ended in
    // 2001. The viewed list adds no D although page 3 was asked for. The claimed list counts its
    // own pages from 1 and drops the pack without a claim date. Pulling it down asks for page 1
    // again and replaces B and E by E alone.
    const std::vector<Step> steps{
        {"the page appears",
         [this] { open(); },
         25,
         R"({"isview":0,"libao":[{"id":"1","name":"A","end_time":"2099-01-01"},
             {"id":"2","name":"claimed","time":"2023-01-01"},{"id":"5","name":"expired","end_time":"2001-01-01"}]})",
         {"25:uid=u100&p=1", "28:"},
         {"A"}},
        {"pull up the claimable list",
         [this] { page->tableView()->footer()->pullForTesting(); },
         25,
         R"({"isview":0,"libao":[{"id":"3","name":"C","end_time":"2099-01-01"}]})",
         {"25:uid=u100&p=2", "28:"},
         {"A", "C"}},
        {"a viewed list adds nothing",
         [this] { page->tableView()->footer()->pullForTesting(); },
         25,
         R"({"isview":1,"libao":[{"id":"4","name":"D","end_time":"2099-01-01"}]})",
         {"25:uid=u100&p=3", "28:"},
         {"A", "C"}},
        {"switch to the claimed list",
         [this] { showClaimedList(); },
         26,
         R"([{"id":"2","name":"B","time":"2023-01-01"},{"id":"9","name":"open","end_time":"2099-01-01"}])",
         {"26:uid=u100&p=1"},
         {"B"}},
        {"pull up the claimed list",
         [this] { page->tableView()->footer()->pullForTesting(); },
         26,
         R"([{"id":"6","name":"E","time":"2023-02-01"}])",
         {"26:uid=u100&p=2"},
         {"B", "E"}},
        {"pull down the claimed list",
         [this] { page->tableView()->header()->pullForTesting(); },
         26,
         R"([{"id":"6","name":"E","time":"2023-02-01"}])",
         {"26:uid=u100&p=1"},
         {"E"}},
    };
    for (const Step& step : steps) {
        // Must come before the action, which may send the request and wait for its answer in one
        // go, as open does.
        server.setGiftPackReply(step.replyType, json(step.reply));
        const std::size_t before = server.calls().size();
        step.action();
        // The pulls only start a load, so the wait is here; after open or showClaimedList it finds
        // nothing left to do.
        settle();
        EXPECT_EQ(requestsSince(before), step.requests) << step.name;
        EXPECT_EQ(rowNames(), step.rows) << step.name;
        EXPECT_FALSE(page->tableView()->isHeaderRefreshing() || page->tableView()->isFooterRefreshing())
            << step.name;
        // The newest overlay must be hidden and still carry the loading text, which shows that no
        // failure message replaced it.
        EXPECT_FALSE(uikit::MBProgressHUD::shownHUDs().back()->isShown()) << step.name;
        EXPECT_EQ(uikit::MBProgressHUD::shownHUDs().back()->labelText(), "正在请求...") << step.name;
    }
}

// The page number may move on only when a load succeeds. Page 1 is loaded, page 2 fails, and the
// next pull must ask for p=2 and not p=3, or the packs of page 2 would be skipped.
TEST_F(PrizePackPageTest, AFailedLoadMoreAsksForTheSamePageAgain) {
    server.setGiftPackReply(26, json(R"([{"id":"2","name":"B","time":"2023-01-01"}])"));
    open();
    showClaimedList();
    server.setRawReply(26, droppedConnection());
    std::size_t before = server.calls().size();
    page->tableView()->footer()->pullForTesting();
    settle();
    EXPECT_EQ(requestsSince(before), std::vector<std::string>{"26:uid=u100&p=2"});
    // The failed load leaves the rows that were already there.
    EXPECT_EQ(rowNames(), std::vector<std::string>{"B"});
    EXPECT_EQ(uikit::MBProgressHUD::shownHUDs().back()->labelText(), "请求失败，请检查网络");
    EXPECT_FALSE(page->tableView()->isFooterRefreshing());

    // Scripting a normal reply for the same type takes the place of the dropped connection, so the
    // retry succeeds.
    server.setGiftPackReply(26, json(R"([{"id":"3","name":"C","time":"2023-01-01"}])"));
    before = server.calls().size();
    page->tableView()->footer()->pullForTesting();
    settle();
    EXPECT_EQ(requestsSince(before), std::vector<std::string>{"26:uid=u100&p=2"});
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"B", "C"}));
}

// The pack leaves the list when the alert is confirmed, not when the server accepts the claim, and
// the alert has to remember the pack rather than its row. In the refresh case pack 1 is claimed
// from row 0 and then moves to row 1; removing by row would take pack 2 and leave "1" instead of
// the expected "2".
TEST_F(PrizePackPageTest, AConfirmedClaimRemovesThePackItWasShownFor) {
    struct Case {
        const char* name;
        const char* packs;
        const char* packsAfterARefresh;  // the list as a pull meanwhile brings it, or none
        const char* button;
        std::vector<std::string> remaining;
        std::vector<std::string> marks;
        int selectedIndex;
    };
    const char* two = R"({"libao":[{"id":"1","name":"A","end_time":"2099-01-01"},
                                   {"id":"2","name":"B","end_time":"2099-01-01"}]})";
    // Confirming also switches to the claimed list, index 1. The mark notification depends on what
    // is left: it asks to show the mark while a pack remains and to hide it after the last one.
    // Cancelling posts nothing and stays on index 0.
    const Case cases[] = {
        {"cancel keeps it", two, nullptr, "取消", {"1", "2"}, {}, 0},
        {"confirm removes it", two, nullptr, "确定", {"2"}, {QLoginCompletion::willShowMarkNotification}, 1},
        {"the last pack",
         R"({"libao":[{"id":"1","name":"A","end_time":"2099-01-01"}]})",
         nullptr,
         "确定",
         {},
         {QLoginCompletion::willHideMarkNotification},
         1},
        {"a refresh moved its row",
         two,
         R"({"libao":[{"id":"2","name":"B","end_time":"2099-01-01"},{"id":"1","name":"A","end_time":"2099-01-01"}]})",
         "确定",
         {"2"},
         {QLoginCompletion::willShowMarkNotification},
         1},
    };
    for (const Case& c : cases) {
        // The fixture serves all the cases, so marks from the previous one would otherwise be
        // counted here.
        marks.clear();
        server.setGiftPackReply(25, json(c.packs));
        open();
        const std::size_t before = server.calls().size();
        tapClaimOnRow(0);
        EXPECT_EQ(requestsSince(before), std::vector<std::string>{"27:uid=u100&pid=1"}) << c.name;
        // Kept from before the refresh, so that the button pressed later belongs to the alert of
        // the original claim.
        const auto alert = lastAlert();
        ASSERT_NE(alert, nullptr) << c.name;
        EXPECT_EQ(alert->title(), "提示") << c.name;
        EXPECT_EQ(alert->message(), "领取成功，请到已领取礼包中查看") << c.name;
        if (c.packsAfterARefresh != nullptr) {
            server.setGiftPackReply(25, json(c.packsAfterARefresh));
            page->tableView()->header()->pullForTesting();
            settle();
        }
        press(alert, c.button);
        EXPECT_EQ(ids(page->claimablePrizePacks()), c.remaining) << c.name;
        // Checked before the loop runs again, so the removal, the notification and the switch must
        // all happen within the button press.
        EXPECT_EQ(marks, c.marks) << c.name;
        EXPECT_EQ(page->segmentedControl()->selectedIndex(), c.selectedIndex) << c.name;
        EXPECT_EQ(page->listType(), c.selectedIndex) << c.name;
        // Confirming switches lists and so starts a load; it is answered here before the page is
        // taken down.
        settle();
        // The centre is shared by the cases, so the old page has to leave it as a child and as a
        // subview before open adds the next.
        page->removeFromParentViewController();
        page->view()->removeFromSuperview();
    }
}

// What decides is whether the reply carries an error code, not its value: 0, 2 and 7 reload the
// rows, while a reply without a code or a lost connection leaves them as they are.
TEST_F(PrizePackPageTest, EveryAnsweredClaimReloadsTheRows) {
    struct Case {
        const char* name;
        testsupport::HttpReply reply;
        bool reloads;
    };
    const std::vector<Case> cases{
        {"claimed", rawReply(R"({"error":0,"msg":"ok"})"), true},
        {"refused", rawReply(R"({"error":2,"msg":"已领完"})"), true},
        {"another error", rawReply(R"({"error":7})"), true},
        {"no error code", rawReply(R"({"msg":"x"})"), false},
        {"connection dropped", droppedConnection(), false},
    };
    server.setGiftPackReply(25, json(R"({"libao":[{"id":"1","name":"A","end_time":"2099-01-01"}]})"));
    for (const Case& c : cases) {
        server.setRawReply(27, c.reply);
        open();
        // Holding the old cell keeps it alive, so a new cell cannot take its address and the
        // comparison of pointers below stays meaningful.
        const auto rowBefore = page->tableView()->visibleCells().at(0);
        tapClaimOnRow(0);
        // The alert of an accepted claim is left unanswered, so the pack is still listed and there
        // is a row to compare.
        ASSERT_EQ(page->tableView()->visibleCells().size(), 1u) << c.name;
        EXPECT_EQ(page->tableView()->visibleCells()[0] != rowBefore, c.reloads) << c.name;
        page->removeFromParentViewController();
        page->view()->removeFromSuperview();
    }
}

// The alert appears with or without a code, with a gap in its text where the code would be.
// Confirming it then must not overwrite the pasteboard with an empty code, so the expected content
// stays "before".
TEST_F(PrizePackPageTest, CodesAreCopiedOnlyWhenTheReplyGaveOne) {
    struct Case {
        const char* name;
        bool beginnerCard;  // else a claimed row
        const char* reply;
        std::string title;
        std::string message;
        std::string pasteboard;
    };
    const Case cases[] = {
        {"beginner card", true, R"({"error":0,"msg":"ok","card":"CARD-9"})", "领取成功",
         "兑换码：CARD-9,点击确定复制兑换码", "CARD-9"},
        {"beginner card without a code", true, R"({"error":0,"msg":"ok"})", "领取成功",
         "兑换码：,点击确定复制兑换码", "before"},
        {"claimed row", false, R"([{"id":"2","name":"B","time":"2023-01-01","card_info":"K2"}])", "提示",
         "激活码：K2，点击确定复制", "K2"},
        {"claimed row without a code", false, R"([{"id":"2","name":"B","time":"2023-01-01"}])", "提示",
         "激活码：，点击确定复制", "before"},
    };
    // Scripted before the first open, because the page asks for the servers as it appears, and
    // without them there is no header to choose from.
    server.setGiftPackReply(
        28, json(R"({"isview":0,"server":[{"id":"s1","name":"一区"},{"id":"s2","name":"二区"}]})"));
    for (const Case& c : cases) {
        // A known value that no reply contains, so an untouched pasteboard can be told from one
        // that was written.
        foundation::Pasteboard::general().setString("before");
        open();
        if (c.beginnerCard) {
            ASSERT_NE(page->serverNameLabel(), nullptr) << c.name;
            EXPECT_EQ(page->serverNameLabel()->text(), "选择服务器") << c.name;
            server.setGiftPackReply(29, json(c.reply));
            const std::size_t before = server.calls().size();
            // Row 1 is the second server, so the request must carry "s2", the identifier from the
            // reply, and not the row number.
            chooseServer(1);
            EXPECT_EQ(requestsSince(before), std::vector<std::string>{"29:server_id=s2"}) << c.name;
            EXPECT_EQ(page->serverOverlay(), nullptr) << c.name;
            // The choice is used once: after the request the selection is back at -1 and the label
            // at its prompt, so the next card needs a new choice.
            EXPECT_EQ(page->currentServerNumber(), -1) << c.name;
            EXPECT_EQ(page->serverNameLabel()->text(), "选择服务器") << c.name;
        } else {
            server.setGiftPackReply(26, json(c.reply));
            showClaimedList();
            // Tapping a claimed row needs no request, so the alert is there at once and nothing
            // has to settle.
            page->tableView()->selectRowForTesting({0, 0});
        }
        const auto alert = lastAlert();
        ASSERT_NE(alert, nullptr) << c.name;
        EXPECT_EQ(alert->title(), c.title) << c.name;
        EXPECT_EQ(alert->message(), c.message) << c.name;
        press(alert, "确定");
        EXPECT_EQ(foundation::Pasteboard::general().string(), c.pasteboard) << c.name;
        page->removeFromParentViewController();
        page->view()->removeFromSuperview();
    }
}

// The chooser is added to the container's view rather than the page's, which starts 35 points down
// inside the centre; only so can it cover everything. The header shows although the list has no
// rows.
TEST_F(PrizePackPageTest, TheServerChooserCoversTheContainerAndATapBesideItClosesIt) {
    server.setGiftPackReply(28, json(R"({"isview":0,"server":[{"id":"s1","name":"一区"}]})"));
    open();
    const auto header = page->tableView()->headerViewForSection(0);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->frame(), uikit::CGRectMake(0, 0, 320, 83));
    EXPECT_EQ(page->tableView()->visibleCells().size(), 0u);
    // The count from before the chooser opens. Reaching it again at the end proves that the
    // overlay left the view tree and was not merely forgotten by the page.
    const std::size_t containerViews = container->view()->subviews().size();
    std::static_pointer_cast<uikit::UIButton>(header->viewWithTag(-1))->sendTouchUpInside();
    ASSERT_NE(page->serverOverlay(), nullptr);
    EXPECT_EQ(page->serverOverlay()->superview(), container->view().get());
    EXPECT_EQ(page->serverOverlay()->frame(), container->view()->bounds());
    EXPECT_EQ(page->serverTableView()->visibleCells().at(0)->textLabel()->text(), "一区");
    EXPECT_EQ(page->serverTableView()->superview()->frame().size, (uikit::CGSize{271, 380}));
    page->serverOverlayControl()->sendTouchUpInside();
    EXPECT_EQ(page->serverOverlay(), nullptr);
    EXPECT_EQ(container->view()->subviews().size(), containerViews);
}

// A failed request shows a text overlay for one second and no alert, while a refusal with a
// message hides the overlay and shows that message in an alert. The wording differs between the
// requests, so each case names its own.
TEST_F(PrizePackPageTest, RepliesOfTheWrongShapeFailWithTheScreensMessage) {
    struct Case {
        const char* name;
        int type;
        testsupport::HttpReply reply;
        std::string overlayText;   // the failing request's overlay, "" when it just hides
        std::string alertMessage;  // "" for none
    };
    // A body can be valid JSON and still fail: the claimable list must be an object whose packs
    // are an array, the claimed list a bare array and the card reply an object. An error code sent
    // as the text "2" counts as a refusal just like the number 2.
    const std::vector<Case> cases{
        {"claimable: connection dropped", 25, droppedConnection(), "请求失败，请检查你的网络", ""},
        {"claimable: not JSON", 25, rawReply("<html>"), "请求失败，请检查你的网络", ""},
        {"claimable: an array", 25, rawReply("[]"), "请求失败，请检查你的网络", ""},
        {"claimable: packs not a list", 25, rawReply(R"({"isview":0,"libao":{"id":"1"}})"),
         "请求失败，请检查你的网络", ""},
        {"claimed: an object", 26, rawReply(R"({"libao":[]})"), "请求失败，请检查网络", ""},
        {"claim: connection dropped", 27, droppedConnection(), "请求失败，请检查网络！", ""},
        {"claim: no error code", 27, rawReply(R"({"msg":"x"})"), "请求失败，请检查网络！", ""},
        {"claim: refused", 27, rawReply(R"({"error":2,"msg":"已领完"})"), "", "已领完"},
        {"beginner card: not an object", 29, rawReply("[1]"), "请求失败，请检查网络！", ""},
        {"beginner card: refused", 29, rawReply(R"({"error":"2","msg":"无此服务器"})"), "", "无此服务器"},
    };
    for (const Case& c : cases) {
        // Every request gets a usable reply first, so that a claim has a row to tap and a card has
        // a server to choose.
        server.setGiftPackReply(25, json(R"({"libao":[{"id":"1","name":"A","end_time":"2099-01-01"}]})"));
        server.setGiftPackReply(26, json("[]"));
        server.setGiftPackReply(28, json(R"({"isview":0,"server":[{"id":"s1","name":"一区"}]})"));
        // Has to follow the good replies, since for types 25 and 26 it replaces one that was just
        // set.
        server.setRawReply(c.type, c.reply);
        // Alerts of earlier cases stay in the record, so only the growth during this case can be
        // checked.
        const std::size_t alertsBefore = uikit::UIAlertView::shownAlerts().size();
        open();
        if (c.type == 26) {
            showClaimedList();
        } else if (c.type == 27) {
            tapClaimOnRow(0);
        } else if (c.type == 29) {
            chooseServer(0);
        }
        // The newest overlay belongs to the last request made: the one under test, whether open
        // sent it or the tap after it.
        const auto& hud = uikit::MBProgressHUD::shownHUDs().back();
        if (c.overlayText.empty()) {
            EXPECT_FALSE(hud->isShown()) << c.name;
        } else {
            EXPECT_EQ(hud->labelText(), c.overlayText) << c.name;
            EXPECT_EQ(hud->mode(), uikit::MBProgressHUDMode::Text) << c.name;
            EXPECT_EQ(hud->hideDelay(), 1.0) << c.name;
        }
        const auto& alerts = uikit::UIAlertView::shownAlerts();
        ASSERT_EQ(alerts.size(), alertsBefore + (c.alertMessage.empty() ? 0 : 1)) << c.name;
        if (!c.alertMessage.empty()) {
            EXPECT_EQ(alerts.back()->title(), "提示") << c.name;
            EXPECT_EQ(alerts.back()->message(), c.alertMessage) << c.name;
        }
        EXPECT_FALSE(page->tableView()->isHeaderRefreshing()) << c.name;
        page->removeFromParentViewController();
        page->view()->removeFromSuperview();
        // Types 27 and 29 get no fresh reply at the top of the loop, so without this their failure
        // would carry over into the cases that follow.
        server.setGiftPackReply(c.type, json("{}"));
    }
}

// Three replies lead to the same page without a header, so the log line is what tells the paths
// apart. A card that was already viewed is logged as a success although its server list is well
// formed and ignored.
TEST_F(PrizePackPageTest, BeginnerCardServersOfTheWrongShapeShowNoHeader) {
    struct Case {
        const char* name;
        const char* reply;
        const char* logLine;
    };
    const Case cases[] = {
        {"servers not a list", R"({"isview":0,"server":{"id":"s1"}})", "获取新手卡数据有误，新手卡数据:"},
        {"not an object", R"(["s1"])", "请求获取新手卡数据失败"},
        {"viewed already", R"({"isview":1,"server":[{"id":"s1","name":"一区"}]})", "请求获取新手卡数据成功"},
    };
    for (const Case& c : cases) {
        // Lines from an earlier case would otherwise satisfy the check for this one.
        foundation::Log::clear();
        server.setGiftPackReply(28, json(c.reply));
        open();
        EXPECT_TRUE(foundation::Log::contains(c.logLine)) << c.name;
        EXPECT_FALSE(page->isBeginnerCardShown()) << c.name;
        EXPECT_TRUE(page->servers().empty()) << c.name;
        EXPECT_EQ(page->tableView()->headerViewForSection(0), nullptr) << c.name;
        page->removeFromParentViewController();
        page->view()->removeFromSuperview();
    }
}

// The server holds back the page's first two requests while the player switches lists or the page
// goes away. The old requests must be dropped at that moment, and their replies must have no
// effect once the server is released.
TEST_F(PrizePackPageTest, ALoadThatIsReplacedOrWhosePageIsGoneIsCancelled) {
    struct Case {
        const char* name;
        std::function<void()> replace;  // while the claimable list's load is held at the server
        // Switching lists leaves one, the load of the claimed list, so the beginner card's request
        // is dropped along with the claimable list's. With the page gone nothing is left.
        std::size_t requestsLeft;       // the new load's
        std::vector<std::string> claimed;
    };
    const Case cases[] = {
        {"the player switches lists",
         [this] { page->segmentedControl()->buttonAtIndex(1)->sendTouchUpInside(); },
         1,
         {"2"}},
        {"the page goes",
         [this] {
             // Once the parent, the superview and the fixture let go, the page must be destroyed
             // at once. If a pending request still held it, the weak pointer would not have
             // expired.
             const std::weak_ptr<QePrizePackViewController> gone = page;
             page->removeFromParentViewController();
             page->view()->removeFromSuperview();
             page.reset();
             EXPECT_TRUE(gone.expired());
         },
         0,
         {}},
    };
    server.setGiftPackReply(25, json(R"({"libao":[{"id":"1","name":"A","end_time":"2099-01-01"}]})"));
    server.setGiftPackReply(26, json(R"([{"id":"2","name":"B","time":"2023-01-01"}])"));
    server.setGiftPackReply(28, json(R"({"isview":0,"server":[{"id":"s1","name":"一区"}]})"));
    for (const Case& c : cases) {
        foundation::Log::clear();
        // Holding starts before the page exists, so neither of its first requests can be answered
        // early.
        server.http().holdRequests();
        const std::size_t before = server.http().requests().size();
        // The steps of open are repeated without its settle, which waits for answers that cannot
        // come while the requests are held.
        page = std::make_shared<QePrizePackViewController>();
        centre->addChildViewController(page);
        centre->view()->addSubview(page->view());
        page->viewWillAppear(false);
        page->viewDidAppear(false);
        drainMainLoop();
        // Two requests have to arrive, the claimable list's and the beginner card's. Replacing
        // them earlier might only stop requests that were never sent.
        ASSERT_TRUE(server.http().waitForRequests(before + 2)) << c.name;
        c.replace();
        // Counted while the server still holds everything, so the lower number comes from
        // cancelling and not from answers.
        EXPECT_EQ(HttpManager::getInstance().registeredRequestCount(), c.requestsLeft) << c.name;
        EXPECT_EQ(foundation::HttpClient::shared().pendingCount(), c.requestsLeft) << c.name;
        server.http().releaseRequests();
        settle();
        // Each way of handling the card's reply in the test above logs a line with this word, so
        // its absence shows that the reply went nowhere.
        EXPECT_FALSE(foundation::Log::contains("新手卡"))
            << c.name << ": the beginner card's reply was handled";
        if (page) {
            // The reply with pack A was released after the switch, so an empty list means that it
            // was discarded.
            EXPECT_TRUE(page->claimablePrizePacks().empty()) << c.name;
            EXPECT_EQ(ids(page->claimedPrizePacks()), c.claimed) << c.name;
            // Looks at all overlays and not just the newest, since a cancelled load must take its
            // own overlay down as well.
            for (const auto& hud : uikit::MBProgressHUD::shownHUDs()) {
                EXPECT_FALSE(hud->isShown()) << c.name;
            }
            page->removeFromParentViewController();
            page->view()->removeFromSuperview();
        }
    }
}

}  // namespace
