#pragma once

#include <memory>
#include <vector>

#include "runtime/uikit/UIBarButtonItem.h"
#include "runtime/uikit/UIView.h"

namespace uikit {

// A bar of items, left to right. It keeps its items; tests reach an item through items() and
// tap it there.
class UIToolbar : public UIView {
public:
    explicit UIToolbar(CGRect frame = {}) : UIView(frame) {}

    const std::vector<std::shared_ptr<UIBarButtonItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<UIBarButtonItem>> items, bool animated = false) {
        items_ = std::move(items);
    }

private:
    std::vector<std::shared_ptr<UIBarButtonItem>> items_;
};

}  // namespace uikit
