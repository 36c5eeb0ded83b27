#include "runtime/uikit/UIBarButtonItem.h"

namespace uikit {

bool UIBarButtonItem::tap() {
    if (!enabled_ || isSpace() || !action_) {
        return false;
    }
    // The action may close the screen whose bar holds the item, and replace the action.
    const auto keepAlive = weak_from_this().lock();
    const Action action = action_;
    action(*this);
    return true;
}

}  // namespace uikit
