#pragma once

#include "runtime/uikit/UIEdgeInsets.h"
#include "runtime/uikit/UIView.h"

namespace uikit {

// A view whose content is larger than its frame: the content offset is the point of the content
// shown at the view's top left, and the subviews move with it on screen. A finger drags the
// content: within its ends it follows the finger; past either end it moves less and less than the
// finger (the device's rubber band) and, released there, goes back to the end.
class UIScrollView : public UIView {
public:
    using UIView::UIView;

    CGPoint contentOffset() const { return bounds().origin; }
    void setContentOffset(CGPoint offset) { setBoundsOrigin(offset); }
    CGSize contentSize() const { return contentSize_; }
    void setContentSize(CGSize size) { contentSize_ = size; }
    // The largest offset inside the content: 0,0 while the content fits in the view.
    CGPoint maximumContentOffset() const;
    // Room kept around the content: the content rests as far as the insets past either end.
    UIEdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(UIEdgeInsets inset) { contentInset_ = inset; }
    // The content goes back to where it may rest, when it is outside that.
    void settleContent();
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    // Whether a finger may pull the content up and down when it is no taller than the view.
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool bounces) { alwaysBounceVertical_ = bounces; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontalScrollIndicator_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontalScrollIndicator_ = shows; }
    bool showsVerticalScrollIndicator() const { return showsVerticalScrollIndicator_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVerticalScrollIndicator_ = shows; }

    // Whether a finger moving on the view would drag its content rather than touch what it holds:
    // scrolling is on and the content can move one way or the other.
    bool takesDrags() const;
    // A finger's drag, as the device's pan makes it: it began where the finger went down, and
    // each move gives how far the finger has gone since (window points).
    void beginDragging();
    void dragFingerBy(CGPoint translation);
    void endDragging();
    bool isDragging() const { return dragging_; }

protected:
    // Told after each move of a dragging finger, and when it lifts, before the content goes back.
    virtual void didScrollByDragging() {}
    virtual void didEndDragging() {}

private:
    bool scrollsHorizontally() const;
    bool scrollsVertically() const;

    CGSize contentSize_;
    UIEdgeInsets contentInset_;
    bool scrollEnabled_ = true;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool showsHorizontalScrollIndicator_ = true;
    bool showsVerticalScrollIndicator_ = true;
    bool dragging_ = false;
    CGPoint dragStartOffset_;
};

}  // namespace uikit
