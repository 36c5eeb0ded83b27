#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/uikit/UIEdgeInsets.h"
#include "runtime/uikit/UIFont.h"
#include "runtime/uikit/UIImage.h"
#include "runtime/uikit/UIView.h"

namespace uikit {

// UIControlState's values; Highlighted | Disabled is a state of its own for titles and images.
enum class UIControlState { Normal = 0, Highlighted = 1, Disabled = 2, HighlightedDisabled = 3 };

// The control events a finger makes on a button.
enum class UIControlEvents { TouchDown, TouchUpInside, TouchUpOutside };

// A custom-type button: images per state, image insets and actions per control event. A finger
// delivered to it makes touch-down, then touch-up-inside when lifted inside its bounds or
// touch-up-outside otherwise; tests may also tap it with sendTouchUpInside().
class UIButton : public UIView {
public:
    using Action = std::function<void(UIButton&)>;

    explicit UIButton(CGRect frame = {}) : UIView(frame) {}

    void setImage(std::shared_ptr<UIImage> image, UIControlState state) { images_[state] = std::move(image); }
    std::shared_ptr<UIImage> imageForState(UIControlState state) const;
    // The image of the state the button is in; a state without its own shows the normal one.
    std::shared_ptr<UIImage> currentImage() const;
    UIEdgeInsets imageEdgeInsets() const { return imageEdgeInsets_; }
    void setImageEdgeInsets(UIEdgeInsets insets) { imageEdgeInsets_ = insets; }
    void setTitle(std::string title) { setTitle(std::move(title), UIControlState::Normal); }
    // The normal title.
    const std::string& title() const { return titleForState(UIControlState::Normal); }
    void setTitle(std::string title, UIControlState state) { titles_[state] = std::move(title); }
    // A state without its own title shows the normal one, as UIKit does.
    const std::string& titleForState(UIControlState state) const;
    // The title of the state the button is in (disabled or normal).
    const std::string& currentTitle() const { return titleForState(currentState()); }
    void setTitleColor(UIColor color, UIControlState state) { titleColors_[state] = color; }
    UIColor titleColorForState(UIControlState state) const;
    void setBackgroundImage(std::shared_ptr<UIImage> image, UIControlState state) {
        backgroundImages_[state] = std::move(image);
    }
    std::shared_ptr<UIImage> backgroundImageForState(UIControlState state) const;
    // As currentImage, for the background.
    std::shared_ptr<UIImage> currentBackgroundImage() const;
    // titleLabel.font
    UIFont titleFont() const { return titleFont_; }
    void setTitleFont(UIFont font) { titleFont_ = font; }
    // imageView.transform, by its rotation angle.
    double imageViewTransformAngle() const { return imageViewTransformAngle_; }
    void setImageViewTransformAngle(double radians) { imageViewTransformAngle_ = radians; }

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    UIControlState currentState() const {
        return enabled_ ? UIControlState::Normal : UIControlState::Disabled;
    }

    // Actions run in the order added, each once per tap.
    void addTouchUpInsideAction(Action action) { actions_.push_back(std::move(action)); }
    void addAction(UIControlEvents event, Action action);
    // While a finger that began on the button is down.
    bool isTracking() const { return tracking_; }
    // A hidden or disabled button, or one that takes no touches, does nothing.
    void sendTouchUpInside();

    void touchesBegan(const std::vector<UITouch>& touches) override;
    void touchesEnded(const std::vector<UITouch>& touches) override;
    void touchesCancelled(const std::vector<UITouch>& touches) override;

protected:
    bool takesTouches() const override { return enabled_ && UIView::takesTouches(); }

private:
    void sendActions(UIControlEvents event);

    std::map<UIControlState, std::shared_ptr<UIImage>> images_;
    std::map<UIControlState, std::shared_ptr<UIImage>> backgroundImages_;
    std::map<UIControlState, std::string> titles_;
    std::map<UIControlState, UIColor> titleColors_;
    UIFont titleFont_ = UIFont::systemFontOfSize(15);
    double imageViewTransformAngle_ = 0;
    bool enabled_ = true;
    UIEdgeInsets imageEdgeInsets_;
    std::vector<Action> actions_;
    std::map<UIControlEvents, std::vector<Action>> otherActions_;
    bool tracking_ = false;
};

}  // namespace uikit
