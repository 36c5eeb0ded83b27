#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/uikit/UIView.h"
#include "runtime/uikit/WKNavigationDelegate.h"
#include "runtime/uikit/WebPageHistory.h"
#include "runtime/uikit/WebViewCreationCount.h"

namespace uikit {

// The newer system web view (iOS 8 and later). As with the older one, nothing is fetched or
// rendered: the view keeps what it was asked to load and moves through its back list, and a test
// (or the runner) says when a load ends. A navigation's start is told on the next turn of the main
// run loop (or right before its end, when that comes first); a text that is not a URL fails on
// the next turn.
//
// The navigation delegate is not owned; its owner clears it before it goes away.
class WKWebView : public UIView {
public:
    explicit WKWebView(CGRect frame = {});
    ~WKWebView() override;

    WKNavigationDelegate* navigationDelegate() const { return navigationDelegate_; }
    void setNavigationDelegate(WKNavigationDelegate* delegate) { navigationDelegate_ = delegate; }
    bool allowsBackForwardNavigationGestures() const { return allowsBackForwardNavigationGestures_; }
    void setAllowsBackForwardNavigationGestures(bool allows) {
        allowsBackForwardNavigationGestures_ = allows;
    }
    // iOS 9 and later.
    bool allowsLinkPreview() const { return allowsLinkPreview_; }
    void setAllowsLinkPreview(bool allows) { allowsLinkPreview_ = allows; }

    void loadRequest(const std::string& url);
    // The page from a text; its address is the base URL, "about:blank" without one.
    void loadHTMLString(const std::string& html, const std::string& baseURL = {});
    void stopLoading();
    bool isLoading() const { return history_.isLoading(); }
    // Every URL and every HTML text the app asked to load, in order.
    const std::vector<std::string>& loadedURLs() const { return loadedURLs_; }
    const std::vector<std::string>& loadedHTMLStrings() const { return loadedHTMLStrings_; }

    bool canGoBack() const { return history_.canGoBack(); }
    // Loads the previous page of the back list; nothing on the first page.
    void goBack();
    // The page shown, as text; "" before any load.
    std::string URL() const { return history_.currentURL(); }
    const WebPageHistory& history() const { return history_; }

    // The page's side: a link followed, the current load ended. The delegate may release the
    // view while it is told; the view stays alive until the call returns.
    void followLink(const std::string& url);
    void finishLoad();
    void failLoad(const std::string& error);

    // The view created last that is still alive; null when none.
    static WKWebView* newest();
    // Counted with the other kind of web view: the larger number was made later.
    std::uint64_t creationNumber() const { return creationNumber_; }

private:
    template <class WebView>
    friend void beginWebLoad(WebView& webView, const std::string& url);
    void tellPendingStart();

    WKNavigationDelegate* navigationDelegate_ = nullptr;
    bool allowsBackForwardNavigationGestures_ = false;
    bool allowsLinkPreview_ = false;
    WebPageHistory history_;
    std::vector<std::string> loadedURLs_;
    std::vector<std::string> loadedHTMLStrings_;
    std::uint64_t creationNumber_ = nextWebViewCreationNumber();
};

}  // namespace uikit
