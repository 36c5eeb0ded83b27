#include "ios/IosWebView.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCLuaEngine.h"
#include "CCLuaObjcBridge.h"
#include "EAGLView.h"
#include "runtime/foundation/Log.h"
#include "runtime/uikit/UIWebView.h"

using cocos2d::LuaBridgeFunctionId;
using foundation::Value;

namespace {

// The panel's frame drawn by the scripts, in design units: the page keeps clear of it.
constexpr float kPanelLeftMargin = 17;
constexpr float kPanelTopMargin = 80;
constexpr float kPanelWidthReduction = 35;
constexpr float kPanelHeightReduction = 190;

// Never destroyed: a view still shown at exit must not call into a script host already gone.
std::shared_ptr<IosWebView>& sharedInstance() {
    static auto* instance = new std::shared_ptr<IosWebView>();
    return *instance;
}

// The bridge hands script functions over as whole numbers; any other value (a text that happens to
// read as a number) names no function this view may release.
LuaBridgeFunctionId functionIdIn(const Value& value) {
    return value.isInteger() ? LuaBridgeFunctionId(value.intValue()) : LuaBridgeFunctionId();
}

void releaseFunction(LuaBridgeFunctionId functionId) {
    if (functionId) {
        cocos2d::CCLuaBridge::releaseLuaFunctionById(functionId);
    }
}

// Calls the script function with no arguments and gives up the view's hold on it.
void callAndRelease(LuaBridgeFunctionId functionId) {
    if (!functionId) {
        return;
    }
    if (cocos2d::CCLuaBridge::pushLuaFunctionById(functionId)) {
        cocos2d::CCLuaEngine::defaultEngine()->getLuaStack()->executeFunction(0);
    }
    cocos2d::CCLuaBridge::releaseLuaFunctionById(functionId);
}

// The panel's inner rectangle in points of the GL view. The window size is in design units;
// the GL view's scales and viewport turn them into pixels, and the content scale factor into
// points, whatever the screen's scale.
uikit::CGRect webViewFrame(cocos2d::CCSize panel) {
    const cocos2d::CCSize window = cocos2d::CCDirector::sharedDirector()->getWinSize();
    cocos2d::CCEGLView* glView = cocos2d::CCEGLView::sharedOpenGLView();
    const double sx = glView->getScaleX();
    const double sy = glView->getScaleY();
    const cocos2d::CCPoint viewportOrigin = glView->getViewPortRect().origin;
    cocos2d::EAGLView* deviceView = cocos2d::EAGLView::sharedEGLView();
    const double contentScale = deviceView != nullptr ? deviceView->contentScaleFactor() : 1.0;
    const double c = contentScale > 0 ? 1.0 / contentScale : 1.0;

    double x = sx * c * ((window.width - panel.width) / 2 + kPanelLeftMargin);
    double y = sy * c * ((window.height - panel.height) / 2 + kPanelTopMargin);
    // The letter-box bars lie on one side only.
    if (viewportOrigin.x > 0) {
        x += c * viewportOrigin.x;
    } else {
        y += c * viewportOrigin.y;
    }
    const double width = std::max(0.0, sx * c * (panel.width - kPanelWidthReduction));
    const double height = std::max(0.0, sy * c * (panel.height - kPanelHeightReduction));
    return uikit::CGRectMake(x, y, width, height);
}

std::string viewportScript(double width) {
    char script[256];
    std::snprintf(script, sizeof script,
                  "document.getElementsByName(\"viewport\")[0].content = \"width=%f, initial-scale=1.0, "
                  "minimum-scale=1.0, maximum-scale=1.0, user-scalable=no\"",
                  width);
    return script;
}

}  // namespace

IosWebView::~IosWebView() {
    if (m_pWebView) {
        m_pWebView->setDelegate(nullptr);
        m_pWebView->stopLoading();
        m_pWebView->removeFromSuperview();
    }
    releaseFunction(std::exchange(m_layerFinishLoadId, {}));
    releaseFunction(std::exchange(m_layerFailLoadId, {}));
}

IosWebView* IosWebView::getInstanceModule(const Value& params) {
    const LuaBridgeFunctionId finishLoadId = functionIdIn(params["finish"]);
    const LuaBridgeFunctionId failLoadId = functionIdIn(params["fail"]);
    std::shared_ptr<IosWebView>& shared = sharedInstance();
    if (shared) {
        // The bridge retained the functions of this request for us; nobody will call them.
        releaseFunction(finishLoadId);
        releaseFunction(failLoadId);
        return shared.get();
    }
    shared = std::make_shared<IosWebView>();
    std::shared_ptr<IosWebView> created = shared;
    created->setTargetLayer(cocos2d::CCSize(params["width"].floatValue(), params["height"].floatValue()),
                            finishLoadId, failLoadId);
    created->setUrl(params["url"].stringValue());
    return created.get();
}

void IosWebView::removeWebView() {
    std::shared_ptr<IosWebView> removed = std::move(sharedInstance());
    if (removed) {
        removed->removeFormParentView();
    }
}

IosWebView* IosWebView::instance() {
    return sharedInstance().get();
}

void IosWebView::setTargetLayer(cocos2d::CCSize panelSize, LuaBridgeFunctionId finishLoadId,
                                LuaBridgeFunctionId failLoadId) {
    releaseFunction(std::exchange(m_layerFinishLoadId, finishLoadId));
    releaseFunction(std::exchange(m_layerFailLoadId, failLoadId));
    if (m_pWebView) {
        m_pWebView->setDelegate(nullptr);
    }
    m_pWebView = std::make_shared<uikit::UIWebView>(webViewFrame(panelSize));
    m_pWebView->scrollView().setBounces(false);
    m_pWebView->scrollView().setShowsHorizontalScrollIndicator(false);
    m_pWebView->setDelegate(this);
}

void IosWebView::setUrl(const std::string& url) {
    if (m_pWebView) {
        // A text that is not a URL fails to load, and the fail function hears of it.
        m_pWebView->loadRequest(url);
    }
}

void IosWebView::removeFormParentView() {
    if (m_pWebView) {
        m_pWebView->removeFromSuperview();
    }
}

bool IosWebView::webViewShouldStartLoadWithRequest(uikit::UIWebView*, const std::string&,
                                                   uikit::UIWebViewNavigationType) {
    return true;
}

void IosWebView::webViewDidFinishLoad(uikit::UIWebView*) {
    // The finish function may remove the web view; both stay alive until this call ends.
    std::shared_ptr<IosWebView> self = weak_from_this().lock();
    std::shared_ptr<uikit::UIWebView> webView = m_pWebView;
    if (!webView) {
        return;
    }
    if (cocos2d::EAGLView* glView = cocos2d::EAGLView::sharedEGLView()) {
        glView->addSubview(webView);
    } else {
        foundation::Log::line("IosWebView: there is no GL view to show the page on");
    }
    callAndRelease(std::exchange(m_layerFinishLoadId, {}));
    if (self == nullptr || sharedInstance() != self) {
        // Removed by the finish function: the page is gone with it.
        return;
    }
    webView->stringByEvaluatingJavaScriptFromString(viewportScript(webView->frame().size.width));
}

void IosWebView::webViewDidFailLoadWithError(uikit::UIWebView*, const std::string&) {
    std::shared_ptr<IosWebView> self = weak_from_this().lock();
    callAndRelease(std::exchange(m_layerFailLoadId, {}));
}

void IosWebView::registerBridgeMethods() {
    auto& registry = cocos2d::LuaObjcBridgeRegistry::shared();
    // The instance has no script value: scripts get nil, as for any object the bridge cannot
    // convert.
    registry.addClassMethod("IosWebView", "getInstanceModule:", [](const Value& params) {
        getInstanceModule(params);
        return Value();
    });
    registry.addClassMethod("IosWebView", "removeWebView", [](const Value&) {
        removeWebView();
        return Value();
    });
}
