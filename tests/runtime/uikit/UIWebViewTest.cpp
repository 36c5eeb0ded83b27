#include "runtime/uikit/UIWebView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/foundation/RunLoop.h"

namespace uikit {
namespace {

struct RecordingWebDelegate : UIWebViewDelegate {
    bool allowLoads = true;
    std::vector<std::string> calls;
    bool webViewShouldStartLoadWithRequest(UIWebView*, const std::string& url,
                                           UIWebViewNavigationType) override {
        calls.push_back("shouldStart " + url);
        return allowLoads;
    }
    void webViewDidFinishLoad(UIWebView*) override { calls.push_back("finish"); }
    void webViewDidFailLoadWithError(UIWebView*, const std::string& error) override {
        calls.push_back("fail " + error);
    }
};

class UIWebViewTest : public ::testing::Test {
protected:
    void SetUp() override { foundation::RunLoop::main().resetForTesting(); }
    void TearDown() override { foundation::RunLoop::main().resetForTesting(); }
};

TEST_F(UIWebViewTest, LoadsWhatTheDelegateAllowsAndFailsTextsThatAreNotURLsOnTheNextTurn) {
    RecordingWebDelegate delegate;
    auto webView = std::make_shared<UIWebView>(CGRectMake(10, 20, 300, 200));
    webView->setDelegate(&delegate);

    delegate.allowLoads = false;
    webView->loadRequest("tel:5550100");
    EXPECT_TRUE(webView->loadedURLs().empty());
    EXPECT_FALSE(webView->isLoading());

    delegate.allowLoads = true;
    webView->loadRequest("https://duskmere.example/");
    webView->loadRequest("no url here");
    EXPECT_EQ(webView->loadedURLs(), (std::vector<std::string>{"https://duskmere.example/", "no url here"}));
    EXPECT_TRUE(webView->isLoading());
    EXPECT_EQ(delegate.calls.size(), 3u) << "the failure is reported later, as the device reports it";
    foundation::RunLoop::main().runDue();
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"shouldStart tel:5550100", "shouldStart https://duskmere.example/",
                                        "shouldStart no url here", "fail unsupported URL"}));
    EXPECT_FALSE(webView->isLoading());

    // A view gone before its failure is reported tells nobody.
    webView->loadRequest("still no url");
    webView.reset();
    EXPECT_NO_FATAL_FAILURE(foundation::RunLoop::main().runDue());
    EXPECT_EQ(delegate.calls.size(), 5u);
}

TEST_F(UIWebViewTest, TheNewestLiveViewIsTheOneTheRunnerEnds) {
    EXPECT_EQ(UIWebView::newest(), nullptr);
    auto older = std::make_shared<UIWebView>();
    {
        auto newer = std::make_shared<UIWebView>();
        EXPECT_EQ(UIWebView::newest(), newer.get());
    }
    EXPECT_EQ(UIWebView::newest(), older.get());
}

}  // namespace
}  // namespace uikit
