#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/uikit/UIScrollView.h"
#include "runtime/uikit/UIView.h"
#include "runtime/uikit/UIWebViewDelegate.h"
#include "runtime/uikit/WebPageHistory.h"
#include "runtime/uikit/WebViewCreationCount.h"

namespace uikit {

// The system web view. Nothing is fetched or rendered here: the view keeps the requests it was
// asked to load and the scripts it was asked to run, and a test (or the runner's "web finish" and
// "web fail" commands) says when a load ends. A request for a text that is not a URL fails on the
// next turn of the main run loop, as the device reports such a load. A load's start is told on
// the next turn as well (or right before its end, when that comes first). Every load, link and
// step back moves through the view's back list, so canGoBack and the shown request follow it.
//
// The delegate is not owned; its owner clears it before it goes away.
class UIWebView : public UIView {
public:
    explicit UIWebView(CGRect frame = {});
    ~UIWebView() override;

    UIScrollView& scrollView() { return *scrollView_; }
    const UIScrollView& scrollView() const { return *scrollView_; }

    UIWebViewDelegate* delegate() const { return delegate_; }
    void setDelegate(UIWebViewDelegate* delegate) { delegate_ = delegate; }

    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool scales) { scalesPageToFit_ = scales; }

    // Asks the delegate first (navigation "other"); a refused request loads nothing.
    void loadRequest(const std::string& url);
    // The page from a text; its address is the base URL, "about:blank" without one.
    void loadHTMLString(const std::string& html, const std::string& baseURL = {});
    // Every HTML text loaded, in order.
    const std::vector<std::string>& loadedHTMLStrings() const { return loadedHTMLStrings_; }
    bool canGoBack() const { return history_.canGoBack(); }
    // Loads the previous page of the back list; nothing on the first page.
    void goBack();
    // request.URL.absoluteString: the page shown, "" before any load.
    std::string requestURL() const { return history_.currentURL(); }
    const WebPageHistory& history() const { return history_; }
    void stopLoading();
    bool isLoading() const { return history_.isLoading(); }
    // Every URL whose load started, in order.
    const std::vector<std::string>& loadedURLs() const { return loadedURLs_; }
    // The scripts run in the page, in order; each answers "".
    std::string stringByEvaluatingJavaScriptFromString(const std::string& script);
    const std::vector<std::string>& evaluatedScripts() const { return evaluatedScripts_; }

    // The page's side: the player followed a link (navigation "link clicked"; the delegate may
    // refuse it).
    void followLink(const std::string& url);
    // The page's side: the current load ended. The delegate may release the view while it is told;
    // the view stays alive until the call returns.
    void finishLoad();
    void failLoad(const std::string& error);

    // The web view created last that is still alive, for the runner's commands; null when none.
    static UIWebView* newest();
    // Counted with the other kind of web view: the larger number was made later.
    std::uint64_t creationNumber() const { return creationNumber_; }

private:
    template <class WebView>
    friend void beginWebLoad(WebView& webView, const std::string& url);
    void tellPendingStart();

    std::shared_ptr<UIScrollView> scrollView_;
    bool scalesPageToFit_ = false;
    WebPageHistory history_;
    std::vector<std::string> loadedHTMLStrings_;
    UIWebViewDelegate* delegate_ = nullptr;
    std::vector<std::string> loadedURLs_;
    std::vector<std::string> evaluatedScripts_;
    std::uint64_t creationNumber_ = nextWebViewCreationNumber();
};

}  // namespace uikit
