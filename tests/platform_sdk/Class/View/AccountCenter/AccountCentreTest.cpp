/*
 * Opens the account centre as the floating menu does and checks which page it shows, what address
 * that page loads and which click it counts. SetUp fills the shared game data and user that the
 * screens read. open() then presents a centre inside a navigation container over a bare root
 * controller, and the tests read the result through the centre's accessors. Since the menu, the
 * user and the click counts live in shared instances, a test changes them before it opens the
 * screen or the reappearance that has to notice the change.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform_sdk/Class/API/QUrlText.h"
#include "platform_sdk/Class/Model/QGameData.h"
#include "platform_sdk/Class/Model/QUser.h"
#include "platform_sdk/Class/Public/PublicKit.h"
#include "platform_sdk/Class/View/AccountCenter/QeAccountMainViewController.h"
#include "platform_sdk/Class/View/AccountCenter/QeAccountScreenFactory.h"
#include "platform_sdk/Class/View/AccountCenter/QePrizePackViewController.h"
#include "platform_sdk/Class/View/Common/QeAssistiveTouchParentView.h"
#include "platform_sdk/Class/View/Common/QeNavigationViewController.h"
#include "runtime/foundation/Json.h"
#include "runtime/foundation/Log.h"
#include "runtime/uikit/UIDevice.h"
#include "runtime/uikit/UIViewAnimation.h"
#include "runtime/uikit/UIWindow.h"
#include "tests/platform_sdk/PlatformFixture.h"

namespace {

// The "config" of an init reply: the menu (a hidden item the menu leaves out) and the forum and
// guide addresses.
constexpr const char* kInitConfig = R"({
  "list": [
    {"name": "账户", "gourl": "", "view": 0},
    {"name": "礼包", "gourl": "", "view": 0},
    {"name": "攻略", "gourl": "", "view": 0},
    {"name": "隐藏", "gourl": "", "view": 1},
    {"name": "论坛", "gourl": "", "view": 0},
    {"name": "客服", "gourl": "", "view": 0},
    {"name": "活动", "gourl": "https://duskmere.example/event?id=1&t=夏日", "view": 0},
    {"name": "敬请期待", "gourl": "#", "view": 0}
  ],
  "bbs": "https://bbs.duskmere.example/forum.php",
  "gonglue": "https://duskmere.example/guide?game=7"
})";

// Keeps the window and its root controller for the whole test, so that a test can open one centre
// after another over the same root.
class AccountCentreTest : public PlatformFixture {
protected:
    // The base SetUp runs first and the values here go on top of it. Name and password form the
    // text encrypted into the forum address, "player1|secret9", and the uid starts the one for
    // customer service, "88|" and the device id, so a changed value here changes the expected
    // addresses too.
    void SetUp() override {
        PlatformFixture::SetUp();
        uikit::UIDevice::currentDevice().setSystemVersionForTesting("9.0");
        QGameData& gameData = QGameData::shareInstance();
        const auto config = foundation::Json::parse(kInitConfig);
        ASSERT_TRUE(config);
        gameData.storeConfigurationBeforeNotice(*config);
        gameData.storeConfigurationAfterNotice(*config);
        gameData.fromId = std::string("1001");
        gameData.gameId = "2002";
        gameData.resetRand(std::string("seed000001"));
        QUser& user = QUser::shareInstance();
        user.uid = std::string("88");
        user.name = std::string("player1");
        user.password = std::string("secret9");
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }

    // Both are kept because the tests need the container to push and pop screens and the centre to
    // look at its pages.
    struct Opened {
        std::shared_ptr<QeNavigationViewController> container;
        std::shared_ptr<QeAccountMainViewController> centre;
    };

    // As the floating menu opens it: the centre at the entry's index, root of the container
    // presented over the game. The container shown before is closed first.
    Opened open(unsigned menuIndex) {
        // The drain lets work queued by the dismissal finish before the next presentation starts.
        // Without animation there is no transition to wait for.
        if (root->presentedViewController()) {
            root->dismissViewControllerAnimated(false);
            drainMainLoop();
        }
        // The index goes in at construction, before the presentation, so the first page to appear
        // is already the chosen tab's. The tests read that page straight after open(), without
        // turning the run loop.
        auto centre = std::make_shared<QeAccountMainViewController>(menuIndex);
        auto container = std::make_shared<QeNavigationViewController>(centre);
        root->presentViewController(container, true);
        return {container, centre};
    }

    // Looks the name up in the report array and reads its "acc" count. Tests that expect a plain
    // number, such as 2 after two loads, rely on the counts starting at zero.
    static int hits(const std::string& name) {
        for (const foundation::Value& entry : QGameData::shareInstance().hitReportArray()) {
            if (entry["name"].stringValue() == name) {
                return static_cast<int>(entry["acc"].intValue());
            }
        }
        // A name not counted yet has no entry, and 0 lets a first click be checked as before + 1.
        return 0;
    }
    // The web page's last load: the address, "<html>" for an empty document, "" for none.
    static std::string lastLoad(const QeAccountMainViewController& centre) {
        // There may be no web view yet, as on the account and gift tabs, whose expected load is
        // "".
        const auto& webView = centre.webPageView()->wkWebView();
        if (!webView) {
            return "";
        }
        // The document text is asked about first: a web view that was given one answers "<html>"
        // even if it has addresses as well.
        if (!webView->loadedHTMLStrings().empty()) {
            return "<html>";
        }
        // back() on an empty vector is undefined, so the empty case is settled first.
        return webView->loadedURLs().empty() ? "" : webView->loadedURLs().back();
    }
    // Goes through the same shared game data as the screens, so equal text under the key seeded in
    // SetUp gives the very value found in an address.
    static std::string encrypted(const std::string& text) {
        return *QGameData::shareInstance().encrypt(text);
    }

    std::shared_ptr<uikit::UIWindow> window =
        std::make_shared<uikit::UIWindow>(uikit::CGRectMake(0, 0, 320, 480));
    std::shared_ptr<uikit::UIViewController> root = std::make_shared<uikit::UIViewController>();
};

// Opens a new centre for each menu entry and checks title, page, address, click count and layout
// together.
TEST_F(AccountCentreTest, EachTabShowsItsPageLoadedAndCounted) {
    // Both values are read once and built into the expected addresses below, so they have to stay
    // the same while the screens open.
    const std::string k = *QGameData::shareInstance().k();
    const std::string s = QGameData::shareInstance().s;
    struct Case {
        unsigned index;
        std::string screenTitle;
        std::string child;
        std::string load;
        std::string hitName;
    };
    // The indexes count the menu without its hidden item, so the forum, fifth in the reply, is 3.
    // The guide's address already has a query, so its parameters follow with "&"; the forum's has
    // none and gets "?". The event address is escaped but gains no parameters, and "#" gives an
    // empty document. The last two entries have no click name of their own and count under the
    // account's.
    const Case cases[] = {
        {0, "账户中心", "QeAccountViewController", "", "账户(视图)点击"},
        {1, "游戏礼包", "QePrizePackViewController", "", "礼包(视图)点击"},
        {2, "游戏攻略", "QeWebViewController", "https://duskmere.example/guide?game=7&sdk=yi&version=3.5",
         "攻略(视图)点击"},
        {3, "游戏论坛", "QeWebViewController",
         "https://bbs.duskmere.example/forum.php?sdk=yi&version=3.5&u=" + encrypted("player1|secret9") +
             "&k=" + k + "&s=" + s,
         "论坛(视图)点击"},
        {4, "联系客服", "QeWebViewController",
         "http://127.0.0.1:9/api.php?ct=onlineservice&ac=question&sdk=yi&version=3.5&u=" +
             encrypted("88|" + PublicKit::deviceUniqueIdentifier()) + "&k=" + k + "&s=" + s,
         "客服(视图)点击"},
        {5, "活动", "QeWebViewController", QUrlText::escapeUrl("https://duskmere.example/event?id=1&t=夏日"),
         "账户(视图)点击"},
        {6, "敬请期待", "QeWebViewController", "<html>", "账户(视图)点击"},
    };
    // Eight items less the hidden one. It is an ASSERT because the loop indexes the menu without a
    // check.
    ASSERT_EQ(QGameData::shareInstance().menu.size(), 7u);
    for (const Case& c : cases) {
        const std::string name = QGameData::shareInstance().menu[c.index].title;
        // Cases 0, 5 and 6 share one click name and the counts run on between them, so the check
        // is on the difference.
        const int hitsBefore = hits(c.hitName);
        // Leaves in the log just what this opening writes, for the sign-on check at the end of the
        // loop.
        foundation::Log::clear();
        const Opened opened = open(c.index);
        QeAccountMainViewController& centre = *opened.centre;

        EXPECT_EQ(centre.navigationItem().title, c.screenTitle) << name;
        ASSERT_NE(centre.currentViewController(), nullptr) << name;
        EXPECT_EQ(centre.currentViewController()->className(), c.child) << name;
        EXPECT_EQ(centre.currentViewController()->view()->superview(), centre.view().get()) << name;
        const uikit::CGSize size = centre.view()->frame().size;
        // The tab strip takes the top 35 points and the page the rest of the height.
        EXPECT_EQ(centre.currentViewController()->view()->frame(),
                  uikit::CGRectMake(0, 35, size.width, size.height - 35))
            << name;
        EXPECT_EQ(lastLoad(centre), c.load) << name;
        EXPECT_EQ(hits(c.hitName), hitsBefore + 1) << name;
        EXPECT_EQ(centre.segmentControl()->selectedIndex(), static_cast<int>(c.index)) << name;
        // The mark is one tab wide and ends at 33 + 2 = 35, where the page begins. At a width of
        // 320 a tab is about 45.7 wide, and the mark of tab 3 starts near 137.1.
        EXPECT_EQ(centre.selectedMarkView()->frame(),
                  uikit::CGRectMake(size.width / 7 * c.index, 33, size.width / 7, 2))
            << name;
        // The centre is the container's root, so there is nothing to go back to.
        EXPECT_TRUE(opened.container->backButton()->isHidden()) << name;
        // Matters most for the forum tab, whose address carries this very text: logging the
        // address would show it.
        EXPECT_FALSE(foundation::Log::contains(encrypted("player1|secret9")))
            << name << ": the sign-on stays out of the log";
    }
}

// Works on one centre throughout, so its three page controllers are reused and what changes is
// whose view is attached.
TEST_F(AccountCentreTest, TapsSwitchPagesAndATapOnTheSelectedTabReloadsIt) {
    const Opened opened = open(0);
    QeAccountMainViewController& centre = *opened.centre;
    // Goes through the segment's own button, as a finger would, and not through setMenuIndex().
    const auto tap = [&](int index) { centre.segmentControl()->buttonAtIndex(index)->sendTouchUpInside(); };

    tap(2);
    EXPECT_EQ(centre.currentViewController(), centre.webPageView());
    EXPECT_EQ(centre.accountView()->view()->superview(), nullptr) << "the page left leaves the view";
    EXPECT_EQ(centre.navigationItem().title, "游戏攻略");
    // Kept to compare with after the second tap, since a reload shows as a different web view and
    // not as a second address in the old one.
    const auto firstLoad = centre.webPageView()->wkWebView();

    tap(2);
    EXPECT_NE(centre.webPageView()->wkWebView(), firstLoad) << "the selected tab's page loads again";
    EXPECT_EQ(lastLoad(centre), "https://duskmere.example/guide?game=7&sdk=yi&version=3.5");
    // One click for the switch to the tab and one for the reload.
    EXPECT_EQ(hits("攻略(视图)点击"), 2);

    // Two changes before the run loop turns: the second starts from the page really shown.
    tap(1);
    tap(0);
    // Runs what both changes left queued. Page 1 was passed through before the loop turned, so its
    // view has to be gone too, leaving the account page alone.
    drainMainLoop();
    EXPECT_EQ(centre.currentViewController(), centre.accountView());
    EXPECT_EQ(centre.accountView()->view()->superview(), centre.view().get());
    EXPECT_EQ(centre.prizePackView()->view()->superview(), nullptr);
    EXPECT_EQ(centre.webPageView()->view()->superview(), nullptr);
    EXPECT_EQ(uikit::UIViewAnimation::recordedDurations().back(), 0.2);
    EXPECT_EQ(centre.selectedMarkView()->frame().origin.x, 0);
}

// The forum is counted once on opening and once on the return. Were the old web view used again,
// it would hold two addresses instead of one.
TEST_F(AccountCentreTest, ComingBackFromAPushedScreenShowsTheTabAgainAndReloadsIt) {
    const Opened opened = open(3);
    QeAccountMainViewController& centre = *opened.centre;
    opened.container->pushViewController(std::make_shared<uikit::UIViewController>(), true);
    opened.container->popViewControllerAnimated(true);
    EXPECT_EQ(centre.currentViewController(), centre.webPageView());
    EXPECT_EQ(centre.webPageView()->wkWebView()->loadedURLs().size(), 1u) << "a new page view for the reload";
    EXPECT_EQ(hits("论坛(视图)点击"), 2);
}

TEST_F(AccountCentreTest, ThePageShownAppearsWithTheCentre) {
    const Opened gifts = open(1);
    // The centre hands the page out as a more general type, and the table is reached through the
    // concrete one.
    const auto prizePacks =
        std::dynamic_pointer_cast<QePrizePackViewController>(gifts.centre->prizePackView());
    ASSERT_NE(prizePacks, nullptr);
    EXPECT_TRUE(prizePacks->tableView()->isHeaderRefreshing()) << "the gift list loads as its page appears";

    QUser::shareInstance().phone = std::string("");
    const Opened account = open(0);
    // The same table is read before and after the pushed screen, so the new label must come from
    // the page refreshing its rows, not from a new page.
    const auto rows = account.centre->accountView()->tableView();
    EXPECT_EQ(rows->visibleCells()[1]->textLabel()->text(), "绑定手机");
    // Back from binding a phone, the account page shows the phone bound.
    account.container->pushViewController(std::make_shared<uikit::UIViewController>(), true);
    // Set while the account page is covered, so reappearing is what makes the page read the phone
    // again.
    QUser::shareInstance().phone = std::string("13800001111");
    account.container->popViewControllerAnimated(true);
    EXPECT_EQ(rows->visibleCells()[1]->textLabel()->text(), "解绑手机");
}

// With seven entries the valid indexes are 0 to 6. Opening at 99 falls back to 0, and setting 7,
// one past the end, leaves the current index as it was, while 6 is taken.
TEST_F(AccountCentreTest, AnIndexOutsideTheMenuIsIgnored) {
    const Opened opened = open(99);
    EXPECT_EQ(opened.centre->menuIndex(), 0u);
    EXPECT_EQ(opened.centre->currentViewController(), opened.centre->accountView());
    opened.centre->setMenuIndex(7);
    EXPECT_EQ(opened.centre->menuIndex(), 0u);
    opened.centre->setMenuIndex(6);
    EXPECT_EQ(opened.centre->menuIndex(), 6u);

    // Without a menu there are no tabs and no page, and nothing breaks.
    QGameData::shareInstance().menu.clear();
    // Index 0 is itself outside an empty menu. open() also closes the earlier centre here, so that
    // one goes away after its menu was emptied.
    const Opened empty = open(0);
    EXPECT_EQ(empty.centre->segmentControl()->numberOfSegments(), 0);
    EXPECT_EQ(empty.centre->currentViewController(), nullptr);
}

// The factory builds two of the screens asked for here and returns null for the other four, so its
// callers have to allow for null.
TEST_F(AccountCentreTest, TheFactoryMakesTheAccountPageAloneAndTheFloatingButton) {
    QeAccountScreenFactory factory;
    const auto page = factory.makeAccountViewController();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->className(), "QeAccountViewController");
    const auto floating = std::dynamic_pointer_cast<QeAssistiveTouchParentView>(
        factory.makeAssistiveTouchParentView(uikit::CGRectMake(0, 0, 320, 480)));
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(floating->containerView()->frame(), uikit::CGRectMake(0, 0, 320, 480));
    EXPECT_EQ(factory.makeLoginViewController(), nullptr);
    EXPECT_EQ(factory.makeBulletinViewController(2, "notice"), nullptr);
    EXPECT_EQ(factory.makePaymentAmountViewController(std::nullopt), nullptr);
    EXPECT_EQ(factory.makePaymentWayViewController(std::nullopt), nullptr);
}

}  // namespace
