/*
 * Keeps the back list as a vector with an index to the page shown, so going back only moves the
 * index and later pages stay until the next visit cuts them off.
 */
#include "runtime/uikit/WebPageHistory.h"

#include <utility>

#include "runtime/foundation/RecentRecord.h"

namespace uikit {

void WebPageHistory::visit(std::string url) {
    // With no pages, current_ is 0 and resize(0 + 1) would add a blank page.
    if (!pages_.empty()) {
        pages_.resize(current_ + 1);
    }
    // A long-lived page drops its oldest pages, as a browser's back list does.
    foundation::rememberRecent(pages_, std::move(url));
    // Taken from the size after the insert, because dropping old pages shifts the positions.
    current_ = pages_.size() - 1;
}

bool WebPageHistory::goBack() {
    if (!canGoBack()) {
        return false;
    }
    --current_;
    return true;
}

std::string WebPageHistory::currentURL() const {
    return pages_.empty() ? std::string() : pages_[current_];
}

std::string WebPageHistory::backURL() const {
    return canGoBack() ? pages_[current_ - 1] : std::string();
}

bool WebPageHistory::takePendingStart() {
    const bool pending = startPending_;
    startPending_ = false;
    return pending;
}

}  // namespace uikit
