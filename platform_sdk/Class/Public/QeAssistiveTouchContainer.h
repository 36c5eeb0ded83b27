#pragma once

#include <memory>
#include <vector>

#include "platform_sdk/Class/Model/QMenuItem.h"
#include "runtime/uikit/UIView.h"

// What the facade asks of the floating button's container view (QeAssistiveTouchParentView).
class QeAssistiveTouchContainer {
public:
    virtual ~QeAssistiveTouchContainer() = default;
    virtual std::shared_ptr<uikit::UIView> containerView() = 0;
    // 1 to 6: where the button starts.
    virtual void setPosition(int position) = 0;
    virtual void addItemsWithArray(const std::vector<QMenuItem>& menu) = 0;
    virtual void showFloatParent() = 0;
    virtual void hideFloatParent() = 0;
};
