#pragma once

#include <memory>
#include <string>

#include "runtime/foundation/RunLoop.h"
#include "runtime/foundation/Url.h"

namespace uikit {

class UIView;

// Begins a load in either kind of web view: its start is told on the next turn of the run loop,
// and an address no browser could open fails then, unless the view is gone or a newer load has
// replaced this one meanwhile.
template <class WebView>
void beginWebLoad(WebView& webView, const std::string& url) {
    const unsigned load = webView.history_.beginLoad();
    const bool fails = url != "about:blank" && !foundation::Url::isValid(url);
    std::weak_ptr<UIView> weakView = webView.weak_from_this();
    foundation::RunLoop::main().post([weakView, fails, load] {
        const std::shared_ptr<UIView> self = weakView.lock();
        if (!self) {
            return;
        }
        auto& view = static_cast<WebView&>(*self);
        view.tellPendingStart();
        if (fails && load == view.history_.loadNumber() && view.isLoading()) {
            view.failLoad("unsupported URL");
        }
    });
}

}  // namespace uikit
