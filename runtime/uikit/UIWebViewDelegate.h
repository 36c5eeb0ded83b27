/*
 * Lets a watcher veto a UIWebView's loads and hear of their start and end; the default bodies
 * allow and ignore everything.
 */
#pragma once

#include <string>

namespace uikit {

class UIWebView;

// Same order as UIKit's enum, so the values run from 0 (LinkClicked) to 5 (Other).
enum class UIWebViewNavigationType {
    LinkClicked,
    FormSubmitted,
    BackForward,
    Reload,
    FormResubmitted,
    Other
};

// What a web view tells the object that watches its loads.
class UIWebViewDelegate {
public:
    virtual ~UIWebViewDelegate() = default;

    virtual bool webViewShouldStartLoadWithRequest(UIWebView* webView, const std::string& url,
                                                   UIWebViewNavigationType navigationType) {
        return true;
    }
    virtual void webViewDidStartLoad(UIWebView* webView) {}
    virtual void webViewDidFinishLoad(UIWebView* webView) {}
    virtual void webViewDidFailLoadWithError(UIWebView* webView, const std::string& error) {}
};

}  // namespace uikit
