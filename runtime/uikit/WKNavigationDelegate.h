#pragma once

#include <string>

namespace uikit {

class WKWebView;

// What the newer system web view tells the object that watches its navigations.
class WKNavigationDelegate {
public:
    virtual ~WKNavigationDelegate() = default;

    virtual void webViewDidStartProvisionalNavigation(WKWebView* webView) {}
    virtual void webViewDidFinishNavigation(WKWebView* webView) {}
    virtual void webViewDidFailProvisionalNavigation(WKWebView* webView, const std::string& error) {}
};

}  // namespace uikit
