/*
 * Drives a web view through loads, links and steps back and compares the navigation callbacks its
 * delegate receives. Starts and failures wait for the main run loop, while finishLoad ends the
 * navigation at once and tells a waiting start before the finish. A newer load replaces one that
 * is still waiting, whose callbacks then never come. The run loop outlives each test, so the
 * fixture resets it before and after.
 */
#include "runtime/uikit/WKWebView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/foundation/RunLoop.h"

namespace uikit {
namespace {

// Start and finish entries read the address from the view during the callback, so the record also
// proves that the view already reports the right page by then.
struct RecordingNavigationDelegate : WKNavigationDelegate {
    std::vector<std::string> calls;
    void webViewDidStartProvisionalNavigation(WKWebView* webView) override {
        calls.push_back("start " + webView->URL());
    }
    void webViewDidFinishNavigation(WKWebView* webView) override {
        calls.push_back("finish " + webView->URL());
    }
    void webViewDidFailProvisionalNavigation(WKWebView*, const std::string& error) override {
        calls.push_back("fail " + error);
    }
};

class WKWebViewTest : public ::testing::Test {
protected:
    void SetUp() override { foundation::RunLoop::main().resetForTesting(); }
    void TearDown() override { foundation::RunLoop::main().resetForTesting(); }
};

TEST_F(WKWebViewTest, NavigationsAreToldInOrderThroughTheBackList) {
    RecordingNavigationDelegate delegate;
    auto webView = std::make_shared<WKWebView>(CGRectMake(0, 0, 320, 400));
    webView->setNavigationDelegate(&delegate);

    webView->loadRequest("https://duskmere.example/forum");
    foundation::RunLoop::main().runDue();
    webView->finishLoad();
    EXPECT_FALSE(webView->canGoBack());
    // The loop is not turned for this link or for the step back, so finishLoad itself must deliver
    // both callbacks, the start first.
    webView->followLink("https://duskmere.example/forum/7");
    webView->finishLoad();
    EXPECT_TRUE(webView->canGoBack());
    webView->goBack();
    webView->finishLoad();
    EXPECT_FALSE(webView->canGoBack());
    // The back list is already empty, so this call must neither begin a navigation nor tell the
    // delegate.
    webView->goBack();
    EXPECT_FALSE(webView->isLoading()) << "nothing to go back to";
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{
                  "start https://duskmere.example/forum", "finish https://duskmere.example/forum",
                  "start https://duskmere.example/forum/7", "finish https://duskmere.example/forum/7",
                  "start https://duskmere.example/forum", "finish https://duskmere.example/forum"}));
    EXPECT_EQ(webView->loadedURLs(), (std::vector<std::string>{"https://duskmere.example/forum"}));
}

TEST_F(WKWebViewTest, OnlyTheLatestOfLoadsThatAreNotURLsFails) {
    RecordingNavigationDelegate delegate;
    auto webView = std::make_shared<WKWebView>();
    webView->setNavigationDelegate(&delegate);

    webView->loadRequest("no url here");
    webView->loadHTMLString("<p></p>");
    foundation::RunLoop::main().runDue();
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"start about:blank"}))
        << "the replaced load is neither started nor failed";
    EXPECT_TRUE(webView->isLoading());
    // The HTML load has not finished yet; this address takes its place and ends the loading state
    // by failing.
    webView->loadRequest("still no url");
    foundation::RunLoop::main().runDue();
    EXPECT_EQ(delegate.calls.back(), "fail unsupported URL");
    EXPECT_FALSE(webView->isLoading());

    webView->loadRequest("gone before its failure");
    webView.reset();
    EXPECT_NO_FATAL_FAILURE(foundation::RunLoop::main().runDue());
    // One start for about:blank and two entries for "still no url" make 3. The last load adds
    // none, because its view died before the loop turned.
    EXPECT_EQ(delegate.calls.size(), 3u);
}

}  // namespace
}  // namespace uikit
