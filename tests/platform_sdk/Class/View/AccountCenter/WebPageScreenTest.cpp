/*
 * Loads pages into the web view screen and checks the address it builds, the web view it uses, the
 * back button, the loading overlay and the empty page. Tests open the screen through open(), which
 * fixes the system version first, because 7.1 leads to one older web view and 9.0 to a new
 * WKWebView per load. Loads do not finish by themselves: a test calls finishLoad or failLoad on
 * the web view and then looks at what the screen did.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform_sdk/Class/Model/QGameData.h"
#include "platform_sdk/Class/View/AccountCenter/QeWebViewController.h"
#include "platform_sdk/Class/View/Common/QeNavigationViewController.h"
#include "runtime/foundation/Log.h"
#include "runtime/uikit/MBProgressHUD.h"
#include "runtime/uikit/UIDevice.h"
#include "tests/platform_sdk/PlatformFixture.h"

namespace {

class WebPageScreenTest : public PlatformFixture {
protected:
    // The page as the account centre holds it: a child of the container's root.
    struct Opened {
        std::shared_ptr<QeNavigationViewController> container;
        std::shared_ptr<QeWebViewController> page;
    };

    // The version has to be set before the page is created and loads anything, since it decides
    // which kind of web view is used. The result carries the container as well as the page because
    // the back button belongs to the container.
    static Opened open(const std::string& systemVersion) {
        uikit::UIDevice::currentDevice().setSystemVersionForTesting(systemVersion);
        auto centre = std::make_shared<uikit::UIViewController>();
        auto container = std::make_shared<QeNavigationViewController>(centre);
        container->view();
        auto page = std::make_shared<QeWebViewController>();
        centre->addChildViewController(page);
        centre->view()->addSubview(page->view());
        return {container, page};
    }
};

TEST_F(WebPageScreenTest, TypedAddressesCarryTheVersionThenTheParametersInOrder) {
    struct Case {
        const char* name;
        int type;
        const char* strategyUrl;  // nullptr: not configured
        foundation::Dictionary params;
        std::string address;
    };
    // The fixed parameters join with "?" when the configured address has no query and with "&"
    // when it has one; the caller's parameters follow in their own order. A missing address and an
    // unknown type both leave just the query. The space in "x y" stays raw here, as escaping
    // happens only when the page is loaded.
    const Case cases[] = {
        {"guide without a query",
         24,
         "https://guide.example/g",
         {},
         "https://guide.example/g?sdk=yi&version=3.5"},
        {"guide with a query",
         24,
         "https://guide.example/g?game=7",
         {},
         "https://guide.example/g?game=7&sdk=yi&version=3.5"},
        {"guide not configured", 24, nullptr, {}, "?sdk=yi&version=3.5"},
        {"forum, parameters in the dictionary's order",
         23,
         nullptr,
         {{"u", "AB12"}, {"k", "CD34"}, {"s", "seed"}},
         "https://bbs.example/f.php?sdk=yi&version=3.5&u=AB12&k=CD34&s=seed"},
        {"customer service",
         9,
         nullptr,
         {{"s", "x y"}, {"u", "1"}},
         "http://127.0.0.1:9/api.php?ct=onlineservice&ac=question&sdk=yi&version=3.5&s=x y&u=1"},
        {"unknown type", 5, "https://guide.example/g", {}, "?sdk=yi&version=3.5"},
    };
    for (const Case& c : cases) {
        QGameData::shareInstance().bbsUrl = std::string("https://bbs.example/f.php");
        QGameData::shareInstance().strategyUrl =
            c.strategyUrl != nullptr ? QNullableText(std::string(c.strategyUrl)) : std::nullopt;
        // The log is shared by all cases, so it is cleared here; otherwise the line from the
        // unconfigured guide would still be found in the cases after it.
        foundation::Log::clear();
        EXPECT_EQ(QeWebViewController::pageAddressForType(c.type, c.params), c.address) << c.name;
        const bool logged = foundation::Log::contains("地址为空");
        // Only the unconfigured guide is logged as empty. The unknown type builds the same bare
        // query but must stay silent.
        EXPECT_EQ(logged, c.type == 24 && c.strategyUrl == nullptr) << c.name;
    }
}

TEST_F(WebPageScreenTest, ATypedLoadKeepsItsAddressAndLoadsItEscapedWhileALinkLoadLeavesIt) {
    // The Chinese characters and the space show the two forms apart: pageAddress keeps them as
    // written, while the loaded URL has them as UTF-8 percent escapes, with the space as %20. The
    // separators "?", "&" and "=" are left unescaped.
    QGameData::shareInstance().strategyUrl = std::string("https://guide.example/攻略 页");
    const Opened opened = open("9.0");
    opened.page->loadWebPageWithType(24);
    EXPECT_EQ(opened.page->pageAddress(), "https://guide.example/攻略 页?sdk=yi&version=3.5");
    ASSERT_NE(opened.page->wkWebView(), nullptr);
    EXPECT_EQ(opened.page->wkWebView()->loadedURLs(),
              (std::vector<std::string>{
                  "https://guide.example/%E6%94%BB%E7%95%A5%20%E9%A1%B5?sdk=yi&version=3.5"}));

    opened.page->loadWebPageWithURL("https://duskmere.example/event?id=1");
    // On 9.0 each load gets a new web view, so its list holds only this link and not the typed
    // page before it.
    EXPECT_EQ(opened.page->wkWebView()->loadedURLs(),
              (std::vector<std::string>{"https://duskmere.example/event?id=1"}));
    EXPECT_EQ(opened.page->pageAddress(), "https://guide.example/攻略 页?sdk=yi&version=3.5");
}

// The back button shows only while the page can go back to something other than the page the
// screen asked for; the container's button steps back in the page shown.
TEST_F(WebPageScreenTest, TheBackButtonFollowsLinksAndStepsBack) {
    struct Case {
        const char* name;
        const char* systemVersion;
        bool newViewPerLoad;
    };
    const Case cases[] = {{"iOS 7, one older web view", "7.1", false},
                          {"iOS 9, a new web view per load", "9.0", true}};
    for (const Case& c : cases) {
        QGameData::shareInstance().strategyUrl = std::string("https://guide.example/g");
        const Opened opened = open(c.systemVersion);
        QeWebViewController& page = *opened.page;
        const auto backButton = opened.container->backButton();
        // Shown on purpose, so that the first check proves the screen hid the button rather than
        // finding it hidden already.
        opened.container->setBackButtonHidden(false);
        // The same page loaded twice: the second load can go back, but only to the same page.
        page.loadWebPageWithType(24);
        drainMainLoop();
        // Asks the page for its web view on every call instead of keeping a pointer, because on
        // 9.0 each load replaces the view. A null wkWebView means the older kind is in use.
        const auto finishShown = [&] {
            if (page.wkWebView()) {
                page.wkWebView()->finishLoad();
            } else {
                page.webView()->finishLoad();
            }
        };
        finishShown();
        page.loadWebPageWithType(24);
        finishShown();
        EXPECT_TRUE(backButton->isHidden()) << c.name;

        if (page.wkWebView()) {
            page.wkWebView()->followLink("https://guide.example/g/2");
        } else {
            page.webView()->followLink("https://guide.example/g/2");
        }
        finishShown();
        EXPECT_FALSE(backButton->isHidden()) << c.name << ": after following a link";

        backButton->sendTouchUpInside();
        // Going back is a navigation of its own, and it has to finish before the button's state is
        // checked again.
        finishShown();
        EXPECT_TRUE(backButton->isHidden()) << c.name << ": back on the page asked for";

        EXPECT_EQ(page.webView() == nullptr, c.newViewPerLoad) << c.name;
        EXPECT_EQ(page.wkWebView() != nullptr, c.newViewPerLoad) << c.name;
        if (c.newViewPerLoad) {
            int webViews = 0;
            // Counts the web views still in the hierarchy: two loads were made, so a second one
            // here would be the first load's view left behind.
            for (const auto& subview : page.view()->subviews()) {
                webViews += dynamic_cast<uikit::WKWebView*>(subview.get()) != nullptr ? 1 : 0;
            }
            EXPECT_EQ(webViews, 1) << c.name << ": a load's view replaces the one before";
            EXPECT_TRUE(page.wkWebView()->allowsBackForwardNavigationGestures());
            EXPECT_TRUE(page.wkWebView()->allowsLinkPreview());
            EXPECT_EQ(page.wkWebView()->frame(), page.view()->bounds());
        } else {
            EXPECT_TRUE(page.webView()->scalesPageToFit());
            // The older web view is 79 points shorter than the page, whereas the WKWebView above
            // fills the page's bounds.
            EXPECT_EQ(page.webView()->frame().size.height, page.view()->frame().size.height - 79);
            // One view took both typed loads; the followed link and the step back are not counted
            // among its loaded URLs.
            EXPECT_EQ(page.webView()->loadedURLs().size(), 2u);
        }
    }
}

TEST_F(WebPageScreenTest, TheOverlayShowsWhileLoadingAndTheFailureForASecond) {
    QGameData::shareInstance().strategyUrl = std::string("https://guide.example/g");
    const Opened opened = open("9.0");
    QeWebViewController& page = *opened.page;

    page.loadWebPageWithType(24);
    // Lets work queued on the main loop run before the overlay is looked up.
    drainMainLoop();
    auto hud = uikit::MBProgressHUD::HUDForView(page.view());
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->labelText(), "正在加载...");
    EXPECT_TRUE(hud->passesTouchesThrough());
    page.wkWebView()->finishLoad();
    // Finishing removes the overlay from the page at once, without waiting for a delay.
    EXPECT_EQ(uikit::MBProgressHUD::HUDForView(page.view()), nullptr);

    // The second load puts up a loading overlay again, so the failure message has to take its
    // place rather than appear on an otherwise empty page.
    page.loadWebPageWithType(24);
    page.wkWebView()->failLoad("offline");
    hud = uikit::MBProgressHUD::HUDForView(page.view());
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->labelText(), "请求失败，请检查您的网络！");
    EXPECT_EQ(hud->mode(), uikit::MBProgressHUDMode::Text);
    // The delay is read from the overlay instead of waiting a second for it to go.
    EXPECT_EQ(hud->hideDelay(), 1.0);
}

TEST_F(WebPageScreenTest, TheEmptyPageShowsItsLabelAboveAnEmptyDocument) {
    // One version for each kind of web view, as both have to show the same empty page.
    for (const char* version : {"7.1", "9.0"}) {
        const Opened opened = open(version);
        QeWebViewController& page = *opened.page;
        page.loadQelUndefineURL();
        const std::vector<std::string> html =
            page.wkWebView() ? page.wkWebView()->loadedHTMLStrings() : page.webView()->loadedHTMLStrings();
        // Exactly one document is loaded and it is empty; the visible text comes from the label
        // alone.
        EXPECT_EQ(html, (std::vector<std::string>{""})) << version;
        const auto label = page.emptyPageLabel();
        ASSERT_NE(label, nullptr) << version;
        EXPECT_EQ(label->text(), "暂无数据!");
        EXPECT_EQ(label->tag(), 333);
        // The last subview is drawn on top, so the label must be added after the web view or it
        // would be covered.
        EXPECT_EQ(page.view()->subviews().back(), label) << version << ": above everything";
        EXPECT_EQ(label->center().y, page.view()->center().y - 79) << version;
        // Only typed loads set the page address, and none was made on this screen.
        EXPECT_EQ(page.pageAddress(), "") << version;
    }
}

}  // namespace
