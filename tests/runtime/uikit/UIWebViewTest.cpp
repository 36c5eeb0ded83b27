/*
 * Checks which delegate callbacks a web view makes, in what order and on which turn of the main
 * run loop. A load asks the delegate for permission at once, while its start and a failure wait
 * until runDue turns the loop. finishLoad plays the part of the page arriving, and first tells a
 * start that is still waiting. The run loop is shared by the whole process, so the fixture resets
 * it around each test.
 */
#include "runtime/uikit/UIWebView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/foundation/RunLoop.h"

namespace uikit {
namespace {

// Answers each permission question with allowLoads, so a test refuses a load by clearing it. The
// web view gets a plain pointer to this object, so the tests declare it before the view and it
// outlives the view.
struct RecordingWebDelegate : UIWebViewDelegate {
    bool allowLoads = true;
    std::vector<std::string> calls;
    bool webViewShouldStartLoadWithRequest(UIWebView*, const std::string& url,
                                           UIWebViewNavigationType) override {
        calls.push_back("shouldStart " + url);
        return allowLoads;
    }
    void webViewDidStartLoad(UIWebView* webView) override {
        // The address is read during the callback, so the entry shows what the view reports at
        // that moment and not what was asked for earlier.
        calls.push_back("start " + webView->requestURL());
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

    // A refused load leaves only the question in the record: it is not listed as loaded and the
    // view does not count as loading.
    delegate.allowLoads = false;
    webView->loadRequest("tel:5550100");
    EXPECT_TRUE(webView->loadedURLs().empty());
    EXPECT_FALSE(webView->isLoading());

    delegate.allowLoads = true;
    webView->loadRequest("https://duskmere.example/");
    webView->loadRequest("no url here");
    EXPECT_EQ(webView->loadedURLs(), (std::vector<std::string>{"https://duskmere.example/", "no url here"}));
    EXPECT_TRUE(webView->isLoading());
    EXPECT_EQ(delegate.calls.size(), 3u)
        << "starts and the failure are reported later, as the device reports them";
    // The second permitted load replaced the first before the loop turned, so one start is told,
    // for "no url here", and then its failure.
    foundation::RunLoop::main().runDue();
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{
                                  "shouldStart tel:5550100", "shouldStart https://duskmere.example/",
                                  "shouldStart no url here", "start no url here", "fail unsupported URL"}));
    EXPECT_FALSE(webView->isLoading());

    // A view gone before its failure is reported tells nobody.
    webView->loadRequest("still no url");
    webView.reset();
    EXPECT_NO_FATAL_FAILURE(foundation::RunLoop::main().runDue());
    // Five entries from before, plus the permission question that the last load asked at once.
    EXPECT_EQ(delegate.calls.size(), 6u);
}

TEST_F(UIWebViewTest, LinksAndStepsBackMoveThroughTheBackList) {
    RecordingWebDelegate delegate;
    auto webView = std::make_shared<UIWebView>();
    webView->setDelegate(&delegate);

    webView->loadRequest("https://duskmere.example/help");
    // The start is still queued here, so finishLoad has to tell it first. The link below lets the
    // loop turn before finishing and so covers the other order.
    webView->finishLoad();
    EXPECT_FALSE(webView->canGoBack());
    webView->followLink("https://duskmere.example/help/2");
    foundation::RunLoop::main().runDue();
    webView->finishLoad();
    EXPECT_TRUE(webView->canGoBack());
    EXPECT_EQ(webView->requestURL(), "https://duskmere.example/help/2");
    // The step back asks permission like any other load and uses up the single entry that
    // following the link had added to the back list.
    webView->goBack();
    webView->finishLoad();
    EXPECT_FALSE(webView->canGoBack());
    EXPECT_EQ(webView->requestURL(), "https://duskmere.example/help");
    // Loading HTML asks no permission, so its record begins with the start. Even an empty text
    // counts as a load and is listed.
    webView->loadHTMLString("");
    webView->finishLoad();
    EXPECT_EQ(webView->requestURL(), "about:blank");
    EXPECT_EQ(webView->loadedHTMLStrings(), (std::vector<std::string>{""}));
    EXPECT_EQ(webView->loadedURLs(), (std::vector<std::string>{"https://duskmere.example/help"}))
        << "links and steps back are the page's own loads";
    EXPECT_EQ(
        delegate.calls,
        (std::vector<std::string>{
            "shouldStart https://duskmere.example/help", "start https://duskmere.example/help", "finish",
            "shouldStart https://duskmere.example/help/2", "start https://duskmere.example/help/2", "finish",
            "shouldStart https://duskmere.example/help", "start https://duskmere.example/help", "finish",
            "start about:blank", "finish"}))
        << "a start not yet told is told before the end";
    // Three loads with three callbacks each and the HTML load with two make 11; another turn must
    // not repeat a start that finishLoad already told.
    foundation::RunLoop::main().runDue();
    EXPECT_EQ(delegate.calls.size(), 11u) << "a start is told once";
}

TEST_F(UIWebViewTest, TheNewestLiveViewIsTheOneTheRunnerEnds) {
    EXPECT_EQ(UIWebView::newest(), nullptr);
    auto older = std::make_shared<UIWebView>();
    {
        // When the inner block ends the newer view dies, and newest() must fall back to the older
        // one instead of keeping a dangling pointer.
        auto newer = std::make_shared<UIWebView>();
        EXPECT_EQ(UIWebView::newest(), newer.get());
    }
    EXPECT_EQ(UIWebView::newest(), older.get());
}

}  // namespace
}  // namespace uikit
