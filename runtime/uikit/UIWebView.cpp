#include "runtime/uikit/UIWebView.h"

#include <algorithm>

#include "runtime/foundation/Log.h"
#include "runtime/foundation/RunLoop.h"
#include "runtime/foundation/Trace.h"
#include "runtime/foundation/Url.h"

namespace uikit {

namespace {

// Live web views, oldest first.
std::vector<UIWebView*>& liveWebViews() {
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
    loadedURLs_.push_back(url);
    loading_ = true;
    foundation::Trace::record("WebView.loadRequest");
    if (!foundation::Url::isValid(url)) {
        std::weak_ptr<UIView> weakSelf = weak_from_this();
        foundation::RunLoop::main().post([weakSelf] {
            if (std::shared_ptr<UIView> self = weakSelf.lock()) {
                static_cast<UIWebView&>(*self).failLoad("unsupported URL");
            }
        });
    }
}

void UIWebView::stopLoading() {
    loading_ = false;
    foundation::Trace::record("WebView.stopLoading");
}

std::string UIWebView::stringByEvaluatingJavaScriptFromString(const std::string& script) {
    evaluatedScripts_.push_back(script);
    foundation::Trace::record("WebView.evaluateJavaScript");
    return {};
}

void UIWebView::finishLoad() {
    std::shared_ptr<UIView> keepAlive = weak_from_this().lock();
    loading_ = false;
    foundation::Trace::record("WebView.didFinishLoad");
    if (delegate_ != nullptr) {
        delegate_->webViewDidFinishLoad(this);
    }
}

void UIWebView::failLoad(const std::string& error) {
    std::shared_ptr<UIView> keepAlive = weak_from_this().lock();
    loading_ = false;
    foundation::Trace::record("WebView.didFailLoad");
    foundation::Log::line("UIWebView: load failed: " + error);
    if (delegate_ != nullptr) {
        delegate_->webViewDidFailLoadWithError(this, error);
    }
}

UIWebView* UIWebView::newest() {
    const std::vector<UIWebView*>& views = liveWebViews();
    return views.empty() ? nullptr : views.back();
}

}  // namespace uikit
