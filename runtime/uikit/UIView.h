#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/uikit/CGGeometry.h"
#include "runtime/uikit/UIColor.h"
#include "runtime/uikit/UITouch.h"

namespace uikit {

class UIGestureRecognizer;
class UIViewController;
class UIWindow;

// What a view's layer draws around it.
struct CALayerStyle {
    double cornerRadius = 0;
    double borderWidth = 0;
    UIColor borderColor = UIColor{0, 0, 0, 1};
    bool masksToBounds = false;
};

// UIViewAutoresizing's flexible margins.
enum UIViewAutoresizing : unsigned {
    UIViewAutoresizingNone = 0,
    UIViewAutoresizingFlexibleLeftMargin = 1u << 0,
    UIViewAutoresizingFlexibleWidth = 1u << 1,
    UIViewAutoresizingFlexibleRightMargin = 1u << 2,
    UIViewAutoresizingFlexibleTopMargin = 1u << 3,
    UIViewAutoresizingFlexibleHeight = 1u << 4,
    UIViewAutoresizingFlexibleBottomMargin = 1u << 5,
};

// A rectangle on screen in a tree of views. Superviews own their subviews; a subview knows its
// superview without owning it.
class UIView : public std::enable_shared_from_this<UIView> {
public:
    explicit UIView(CGRect frame = {});
    virtual ~UIView();
    UIView(const UIView&) = delete;
    UIView& operator=(const UIView&) = delete;

    CGRect frame() const { return frame_; }
    // A new size lays the subviews out again, as UIKit does; a move alone does not.
    virtual void setFrame(CGRect frame);
    // The view's own coordinates: the frame's size, from 0,0, or from a scroll view's content
    // offset (its subviews move the other way on screen).
    CGRect bounds() const { return CGRect{boundsOrigin_, frame_.size}; }
    // The frame's middle, in the superview's coordinates; moving it keeps the size.
    CGPoint center() const {
        return CGPoint{frame_.origin.x + frame_.size.width / 2, frame_.origin.y + frame_.size.height / 2};
    }
    void setCenter(CGPoint center);
    // Runs on a size change and on layoutIfNeeded; default nothing.
    virtual void layoutSubviews() {}
    void layoutIfNeeded() { layoutSubviews(); }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // The view itself or the first descendant (depth first, in subview order) with the tag.
    std::shared_ptr<UIView> viewWithTag(int tag);
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    // A rotation transform, by its angle in radians.
    double transformAngle() const { return transformAngle_; }
    void setTransformAngle(double radians) { transformAngle_ = radians; }
    unsigned autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool clips) { clipsToBounds_ = clips; }
    CALayerStyle& layer() { return layer_; }
    const CALayerStyle& layer() const { return layer_; }

    // Converts between this view's coordinates and another view's of the same tree; a null
    // view means the tree's root (the window).
    CGPoint convertPointToView(CGPoint point, const UIView* view) const;
    CGRect convertRectFromView(CGRect rect, const UIView* view) const;
    // The window at the root of the tree, or null while the view is not in one.
    UIWindow* window() const;

    // Ends editing of the first responder among the view and its subviews.
    virtual bool endEditing(bool force);

    void addGestureRecognizer(std::shared_ptr<UIGestureRecognizer> recognizer);
    void removeGestureRecognizer(const UIGestureRecognizer* recognizer);
    const std::vector<std::shared_ptr<UIGestureRecognizer>>& gestureRecognizers() const {
        return gestureRecognizers_;
    }

    // The controller whose view this is (set by the controller), told of its appearance when the
    // view joins a window's tree.
    UIViewController* owningViewController() const { return owningViewController_; }
    void setOwningViewController(UIViewController* controller) { owningViewController_ = controller; }

    UIColor backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(UIColor color) { backgroundColor_ = color; }

    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }

    // Takes the view from its old superview; adding a subview again moves it to the top.
    // A view can't be added to itself or to one of its own subviews.
    void addSubview(std::shared_ptr<UIView> view);
    // At the index in the subviews, or on top when the index is past the end.
    void insertSubviewAtIndex(std::shared_ptr<UIView> view, std::size_t index);
    void removeFromSuperview();
    const std::vector<std::shared_ptr<UIView>>& subviews() const { return subviews_; }
    UIView* superview() const { return superview_; }
    // Whether the view is the given one or lies anywhere below it.
    bool isDescendantOfView(const UIView* view) const;

    double contentScaleFactor() const { return contentScaleFactor_; }
    void setContentScaleFactor(double scale) { contentScaleFactor_ = scale; }
    bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
    void setMultipleTouchEnabled(bool enabled) { multipleTouchEnabled_ = enabled; }
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }

    // Whether the point, in the view's own coordinates, is inside it: its bounds by default.
    virtual bool pointInside(CGPoint point) const;
    // The frontmost view of the tree under the point (in this view's coordinates) that takes
    // touches, subviews before their superview and later subviews before earlier ones, as
    // UIKit's hitTest:withEvent:. A view that takes no touch hides its whole subtree from the
    // finger, and so does a superview whose bounds the point is outside. Views that let touches
    // through to what lies beneath override it.
    virtual std::shared_ptr<UIView> hitTest(CGPoint point);

    virtual void touchesBegan(const std::vector<UITouch>& touches) {}
    virtual void touchesMoved(const std::vector<UITouch>& touches) {}
    virtual void touchesEnded(const std::vector<UITouch>& touches) {}
    virtual void touchesCancelled(const std::vector<UITouch>& touches) {}

    // The device hands the touches of one phase to the view. With multiple touch off, only the
    // finger that began first is delivered until it ends, as UIKit does; a hidden view or one
    // that takes no interaction receives nothing.
    void deliverTouches(UITouchPhase phase, std::vector<UITouch> touches);

protected:
    // Hidden, all but transparent or with interaction off, a view takes no touch; controls also
    // refuse while disabled.
    virtual bool takesTouches() const;
    // Called after a view was added by addSubview, as UIKit's didAddSubview:.
    virtual void didAddSubview(UIView* subview) {}
    // Where the view's own coordinates start: what a scroll view scrolls.
    void setBoundsOrigin(CGPoint origin) { boundsOrigin_ = origin; }
    // Puts the view on top of the subviews without the didAddSubview call.
    bool insertSubviewOnTop(std::shared_ptr<UIView> view);

private:
    bool isSelfOrAncestor(const UIView* view) const;
    bool insertSubview(std::shared_ptr<UIView> view, std::size_t index, bool appears);
    // Where the view's coordinate 0,0 lies in the root's.
    CGPoint originInRoot() const;
    void detachSubview(UIView* view);
    std::vector<UITouch> touchesOfTrackedFinger(UITouchPhase phase, const std::vector<UITouch>& touches);

    CGRect frame_;
    CGPoint boundsOrigin_;
    int tag_ = 0;
    double alpha_ = 1;
    double transformAngle_ = 0;
    unsigned autoresizingMask_ = 0;
    bool clipsToBounds_ = false;
    CALayerStyle layer_;
    std::vector<std::shared_ptr<UIGestureRecognizer>> gestureRecognizers_;
    UIViewController* owningViewController_ = nullptr;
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
