/*
 * Acts out navigations the way the older web view does, with its own list of live views. No
 * delegate is asked beforehand, so loads, links and steps back enter the history directly and go
 * on to beginWebLoad. finishLoad and failLoad first tell a start that is still pending, then end
 * the load, then report the result.
 */
#include "runtime/uikit/WKWebView.h"

#include <algorithm>
#include <memory>

#include "runtime/foundation/Log.h"
#include "runtime/foundation/RecentRecord.h"
#include "runtime/foundation/Trace.h"
#include "runtime/uikit/WebLoadStart.h"

namespace uikit {

namespace {

std::vector<WKWebView*>& liveWebViews() {
    // Left allocated for the whole run, so a view destroyed during program exit still finds the
    // list.
    static std::vector<WKWebView*>* views = new std::vector<WKWebView*>();
    return *views;
}

}  // namespace

WKWebView::WKWebView(CGRect frame) : UIView(frame) {
    liveWebViews().push_back(this);
}

WKWebView::~WKWebView() {
    std::vector<WKWebView*>& views = liveWebViews();
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
}

void WKWebView::loadRequest(const std::string& url) {
    foundation::rememberRecent(loadedURLs_, url);
    foundation::Trace::record("WKWebView.loadRequest");
    history_.visit(url);
    beginWebLoad(*this, url);
}

void WKWebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    foundation::rememberRecent(loadedHTMLStrings_, html);
    foundation::Trace::record("WKWebView.loadHTMLString");
    // The history gets the address before the load begins, since the next line reads it from
    // there.
    history_.visit(baseURL.empty() ? "about:blank" : baseURL);
    beginWebLoad(*this, history_.currentURL());
}

void WKWebView::stopLoading() {
    // Without this, a start still waiting could be told after the load was stopped.
    history_.takePendingStart();
    history_.endLoad();
    foundation::Trace::record("WKWebView.stopLoading");
}

void WKWebView::goBack() {
    // Moves and tests in one step, as no delegate can refuse; on the first page nothing is traced
    // or loaded.
    if (!history_.goBack()) {
        return;
    }
    foundation::Trace::record("WKWebView.goBack");
    beginWebLoad(*this, history_.currentURL());
}

void WKWebView::followLink(const std::string& url) {
    foundation::Trace::record("WKWebView.followLink");
    history_.visit(url);
    beginWebLoad(*this, url);
}

void WKWebView::tellPendingStart() {
    // Taking the start clears it, so the later of the two places that may tell it finds nothing.
    if (history_.takePendingStart() && navigationDelegate_ != nullptr) {
        navigationDelegate_->webViewDidStartProvisionalNavigation(this);
    }
}

void WKWebView::finishLoad() {
    // Holds a shared view until the return, as either callback may release it.
    std::shared_ptr<UIView> keepAlive = weak_from_this().lock();
    tellPendingStart();
    // The load is over before the callback, so the delegate can begin another one from inside it.
    history_.endLoad();
    foundation::Trace::record("WKWebView.didFinishNavigation");
    if (navigationDelegate_ != nullptr) {
        navigationDelegate_->webViewDidFinishNavigation(this);
    }
}

void WKWebView::failLoad(const std::string& error) {
    std::shared_ptr<UIView> keepAlive = weak_from_this().lock();
    tellPendingStart();
    history_.endLoad();
    foundation::Trace::record("WKWebView.didFailProvisionalNavigation");
    foundation::Log::line("WKWebView: load failed: " + error);
    // Read afresh, since the start callback may have changed the delegate.
    if (navigationDelegate_ != nullptr) {
        navigationDelegate_->webViewDidFailProvisionalNavigation(this, error);
    }
}

WKWebView* WKWebView::newest() {
    const std::vector<WKWebView*>& views = liveWebViews();
    // The destructor removes each view from the list, so the last entry is alive.
    return views.empty() ? nullptr : views.back();
}

}  // namespace uikit
