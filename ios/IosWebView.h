#pragma once

#include <memory>
#include <string>

#include "CCGeometry.h"
#include "CCLuaBridge.h"
#include "runtime/foundation/Value.h"
#include "runtime/uikit/UIWebViewDelegate.h"

namespace uikit {
class UIWebView;
}  // namespace uikit

// One web page over the game's GL view, for scripts (class "IosWebView"). The page sits in a
// game panel the scripts draw; the view is shown only once the page has loaded, and the scripts
// hear of the load through their "finish" and "fail" functions. At most one exists at a time.
//
// Each script function id is released exactly once: after its call, when a second request is
// ignored, or when the view is removed with the id unused.
class IosWebView : public uikit::UIWebViewDelegate, public std::enable_shared_from_this<IosWebView> {
public:
    IosWebView() = default;
    // Clears the web view's delegate, stops its load and releases the ids not called.
    ~IosWebView() override;
    IosWebView(const IosWebView&) = delete;
    IosWebView& operator=(const IosWebView&) = delete;

    // {"url", "width", "height" (the panel in design units), "finish", "fail" (script functions)}:
    // creates the instance, builds the view and loads the page. While an instance exists it is
    // returned unchanged and the request is ignored.
    static IosWebView* getInstanceModule(const foundation::Value& params);
    // Takes the view off the screen and destroys the instance; nothing without one. Safe from
    // inside the instance's own finish or fail function.
    static void removeWebView();
    static IosWebView* instance();

    // Builds the web view in the panel's place on screen, not shown yet.
    void setTargetLayer(cocos2d::CCSize panelSize, cocos2d::LuaBridgeFunctionId finishLoadId,
                        cocos2d::LuaBridgeFunctionId failLoadId);
    void setUrl(const std::string& url);
    void removeFormParentView();

    bool webViewShouldStartLoadWithRequest(uikit::UIWebView* webView, const std::string& url,
                                           uikit::UIWebViewNavigationType navigationType) override;
    void webViewDidFinishLoad(uikit::UIWebView* webView) override;
    void webViewDidFailLoadWithError(uikit::UIWebView* webView, const std::string& error) override;

    uikit::UIWebView* webView() const { return m_pWebView.get(); }

    static void registerBridgeMethods();

private:
    std::shared_ptr<uikit::UIWebView> m_pWebView;
    cocos2d::LuaBridgeFunctionId m_layerFinishLoadId;
    cocos2d::LuaBridgeFunctionId m_layerFailLoadId;
};
