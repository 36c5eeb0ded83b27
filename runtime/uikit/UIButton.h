#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/uikit/UIImage.h"
#include "runtime/uikit/UIView.h"

namespace uikit {

enum class UIControlState { Normal, Highlighted };

struct UIEdgeInsets {
    double top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const UIEdgeInsets&) const = default;
};

// A custom-type button: images per state, image insets and touch-up-inside actions. Tests tap
// it with sendTouchUpInside(), which does what a finger lifted inside it does.
class UIButton : public UIView {
public:
    using Action = std::function<void(UIButton&)>;

    explicit UIButton(CGRect frame = {}) : UIView(frame) {}

    void setImage(std::shared_ptr<UIImage> image, UIControlState state) { images_[state] = std::move(image); }
    std::shared_ptr<UIImage> imageForState(UIControlState state) const;
    UIEdgeInsets imageEdgeInsets() const { return imageEdgeInsets_; }
    void setImageEdgeInsets(UIEdgeInsets insets) { imageEdgeInsets_ = insets; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const std::string& title() const { return title_; }

    // Actions run in the order added, each once per tap.
    void addTouchUpInsideAction(Action action) { actions_.push_back(std::move(action)); }
    // A hidden button or one that takes no touches does nothing.
    void sendTouchUpInside();

private:
    std::map<UIControlState, std::shared_ptr<UIImage>> images_;
    UIEdgeInsets imageEdgeInsets_;
    std::string title_;
    std::vector<Action> actions_;
};

}  // namespace uikit
