#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/uikit/CGGeometry.h"
#include "runtime/uikit/UIColor.h"
#include "runtime/uikit/UITouch.h"

namespace uikit {

// A rectangle on screen in a tree of views. Superviews own their subviews; a subview knows its
// superview without owning it.
class UIView : public std::enable_shared_from_this<UIView> {
public:
    explicit UIView(CGRect frame = {});
    virtual ~UIView();
    UIView(const UIView&) = delete;
    UIView& operator=(const UIView&) = delete;

    CGRect frame() const { return frame_; }
    void setFrame(CGRect frame) { frame_ = frame; }
    // The view's own coordinates: origin 0,0 and the frame's size.
    CGRect bounds() const { return CGRect{CGPoint{}, frame_.size}; }

    UIColor backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(UIColor color) { backgroundColor_ = color; }

    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }

    // Takes the view from its old superview; adding a subview again moves it to the top.
    // A view can't be added to itself or to one of its own subviews.
    void addSubview(std::shared_ptr<UIView> view);
    void removeFromSuperview();
    const std::vector<std::shared_ptr<UIView>>& subviews() const { return subviews_; }
    UIView* superview() const { return superview_; }

    double contentScaleFactor() const { return contentScaleFactor_; }
    void setContentScaleFactor(double scale) { contentScaleFactor_ = scale; }
    bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
    void setMultipleTouchEnabled(bool enabled) { multipleTouchEnabled_ = enabled; }
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }

    virtual void touchesBegan(const std::vector<UITouch>& touches) {}
    virtual void touchesMoved(const std::vector<UITouch>& touches) {}
    virtual void touchesEnded(const std::vector<UITouch>& touches) {}
    virtual void touchesCancelled(const std::vector<UITouch>& touches) {}

    // The device hands the touches of one phase to the view. With multiple touch off, only the
    // finger that began first is delivered until it ends, as UIKit does; a hidden view or one
    // that takes no interaction receives nothing.
    void deliverTouches(UITouchPhase phase, std::vector<UITouch> touches);

protected:
    // Called after a view was added by addSubview, as UIKit's didAddSubview:.
    virtual void didAddSubview(UIView* subview) {}
    // Puts the view on top of the subviews without the didAddSubview call.
    bool insertSubviewOnTop(std::shared_ptr<UIView> view);

private:
    bool isSelfOrAncestor(const UIView* view) const;
    void detachSubview(UIView* view);
    std::vector<UITouch> touchesOfTrackedFinger(UITouchPhase phase, const std::vector<UITouch>& touches);

    CGRect frame_;
    UIColor backgroundColor_ = UIColor::clearColor();
    bool hidden_ = false;
    double contentScaleFactor_ = 1.0;
    bool multipleTouchEnabled_ = false;
    bool userInteractionEnabled_ = true;
    std::vector<std::shared_ptr<UIView>> subviews_;
    UIView* superview_ = nullptr;
    // With multiple touch off: the finger that began the gesture, until it ends.
    std::optional<std::intptr_t> trackedTouch_;
};

}  // namespace uikit
