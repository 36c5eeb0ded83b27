/*
 * Acts out page loads without any page: a load is noted, entered in the history and handed to
 * beginWebLoad, then stays open until finishLoad, failLoad or stopLoading ends it. Requests, links
 * and steps back ask the delegate before anything changes, so a refusal leaves records and history
 * as they were. The history also holds the pending start, which is told to the delegate at most
 * once.
 */
#include "runtime/uikit/UIWebView.h"

#include <algorithm>

#include "runtime/foundation/Log.h"
#include "runtime/foundation/RecentRecord.h"
#include "runtime/foundation/Trace.h"
#include "runtime/uikit/WebLoadStart.h"

namespace uikit {

namespace {

// Live web views, oldest first.
std::vector<UIWebView*>& liveWebViews() {
    // Never deleted, so views destroyed late in program exit can still take themselves off the
    // list. The pointers do not own the views.
    static std::vector<UIWebView*>* views = new std::vector<UIWebView*>();
    return *views;
}

}  // namespace

UIWebView::UIWebView(CGRect frame) : UIView(frame), scrollView_(std::make_shared<UIScrollView>(bounds())) {
    liveWebViews().push_back(this);
}

UIWebView::~UIWebView() {
    std::vector<UIWebView*>& views = liveWebViews();
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
}

void UIWebView::loadRequest(const std::string& url) {
    if (delegate_ != nullptr &&
        !delegate_->webViewShouldStartLoadWithRequest(this, url, UIWebViewNavigationType::Other)) {
        return;
    }
    foundation::rememberRecent(loadedURLs_, url);
    foundation::Trace::record("WebView.loadRequest");
    history_.visit(url);
    beginWebLoad(*this, url);
}

void UIWebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    foundation::rememberRecent(loadedHTMLStrings_, html);
    foundation::Trace::record("WebView.loadHTMLString");
    history_.visit(baseURL.empty() ? "about:blank" : baseURL);
    // Reads the address back from the history, so a text without a base URL starts as
    // "about:blank". The delegate is not asked for HTML texts.
    beginWebLoad(*this, history_.currentURL());
}

void UIWebView::goBack() {
    if (!history_.canGoBack()) {
        return;
    }
    // Only looks at the previous address; the history moves after the delegate has agreed.
    if (delegate_ != nullptr && !delegate_->webViewShouldStartLoadWithRequest(
                                    this, history_.backURL(), UIWebViewNavigationType::BackForward)) {
        return;
    }
    history_.goBack();
    foundation::Trace::record("WebView.goBack");
    beginWebLoad(*this, history_.currentURL());
}

void UIWebView::followLink(const std::string& url) {
    if (delegate_ != nullptr &&
        !delegate_->webViewShouldStartLoadWithRequest(this, url, UIWebViewNavigationType::LinkClicked)) {
        return;
    }
    foundation::Trace::record("WebView.followLink");
    history_.visit(url);
    beginWebLoad(*this, url);
}

void UIWebView::tellPendingStart() {
    // The pending start is taken first, so it is used up even when there is no delegate.
    if (history_.takePendingStart() && delegate_ != nullptr) {
        delegate_->webViewDidStartLoad(this);
    }
}

void UIWebView::stopLoading() {
    // Dropped so that a start not yet told is not reported after the stop.
    history_.takePendingStart();
    history_.endLoad();
    foundation::Trace::record("WebView.stopLoading");
}

std::string UIWebView::stringByEvaluatingJavaScriptFromString(const std::string& script) {
    foundation::rememberRecent(evaluatedScripts_, script);
    foundation::Trace::record("WebView.evaluateJavaScript");
    return {};
}

void UIWebView::finishLoad() {
    // Stays null for a view not held by a shared pointer.
    std::shared_ptr<UIView> keepAlive = weak_from_this().lock();
    tellPendingStart();
    // Ended before the delegate hears of it, so a new load begun in that callback is not ended by
    // this call.
    history_.endLoad();
    foundation::Trace::record("WebView.didFinishLoad");
    // Checked again here because the start callback may have cleared the delegate.
    if (delegate_ != nullptr) {
        delegate_->webViewDidFinishLoad(this);
    }
}

// Keeps the same order as finishLoad: a start still pending is told before the failure.
void UIWebView::failLoad(const std::string& error) {
    std::shared_ptr<UIView> keepAlive = weak_from_this().lock();
    tellPendingStart();
    history_.endLoad();
    foundation::Trace::record("WebView.didFailLoad");
    foundation::Log::line("UIWebView: load failed: " + error);
    if (delegate_ != nullptr) {
        delegate_->webViewDidFailLoadWithError(this, error);
    }
}

UIWebView* UIWebView::newest() {
    const std::vector<UIWebView*>& views = liveWebViews();
    // Views are appended on creation and erasing keeps their order, so the last one is the newest
    // alive.
    return views.empty() ? nullptr : views.back();
}

}  // namespace uikit
