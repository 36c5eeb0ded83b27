#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace uikit {

// The system item the screens build bars with: a flexible space pushes the items after it to
// the far end of the bar and never takes a tap.
enum class UIBarButtonSystemItem { FlexibleSpace };
enum class UIBarButtonItemStyle { Plain, Done };

// One item of a toolbar: a title (or a system item) and its target-action, kept here as the
// action the target gave. An item is no view: its bar draws it.
class UIBarButtonItem : public std::enable_shared_from_this<UIBarButtonItem> {
public:
    using Action = std::function<void(UIBarButtonItem&)>;

    explicit UIBarButtonItem(UIBarButtonSystemItem systemItem, Action action = {})
        : systemItem_(systemItem), action_(std::move(action)) {}
    UIBarButtonItem(std::string title, UIBarButtonItemStyle style, Action action)
        : title_(std::move(title)), style_(style), action_(std::move(action)) {}
    UIBarButtonItem(const UIBarButtonItem&) = delete;
    UIBarButtonItem& operator=(const UIBarButtonItem&) = delete;

    const std::string& title() const { return title_; }
    UIBarButtonItemStyle style() const { return style_; }
    // Nothing for an item made with a title.
    std::optional<UIBarButtonSystemItem> systemItem() const { return systemItem_; }
    bool isSpace() const { return systemItem_ == UIBarButtonSystemItem::FlexibleSpace; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // What a finger lifted on the item does: its action runs once. A disabled item, a space or
    // an item without an action does nothing; answers whether the action ran.
    bool tap();

private:
    std::string title_;
    UIBarButtonItemStyle style_ = UIBarButtonItemStyle::Plain;
    std::optional<UIBarButtonSystemItem> systemItem_;
    Action action_;
    bool enabled_ = true;
};

}  // namespace uikit
