#include "runtime/uikit/UIScrollView.h"

#include <algorithm>

namespace uikit {

namespace {

// How far the content goes for a finger that pulls it the distance past an end: less the further
// it is pulled, never as far as the view is long, as the device's rubber band resists.
double rubberBand(double distance, double viewLength) {
    constexpr double kResistance = 0.55;
    if (viewLength <= 0) {
        return 0;
    }
    return (1 - 1 / (distance * kResistance / viewLength + 1)) * viewLength;
}

// The offset on one axis for a finger that has moved by the translation since the drag began.
double draggedOffset(double start, double translation, double minimum, double maximum, double viewLength,
                     bool bounces) {
    const double wanted = start - translation;
    if (wanted < minimum) {
        return bounces ? minimum - rubberBand(minimum - wanted, viewLength) : minimum;
    }
    if (wanted > maximum) {
        return bounces ? maximum + rubberBand(wanted - maximum, viewLength) : maximum;
    }
    return wanted;
}

}  // namespace

CGPoint UIScrollView::maximumContentOffset() const {
    const CGSize size = frame().size;
    return CGPoint{std::max(0.0, contentSize_.width - size.width),
                   std::max(0.0, contentSize_.height - size.height)};
}

bool UIScrollView::scrollsHorizontally() const {
    return contentSize_.width > frame().size.width;
}

bool UIScrollView::scrollsVertically() const {
    return contentSize_.height > frame().size.height || (bounces_ && alwaysBounceVertical_);
}

bool UIScrollView::takesDrags() const {
    return scrollEnabled_ && (scrollsHorizontally() || scrollsVertically());
}

void UIScrollView::beginDragging() {
    dragging_ = true;
    dragStartOffset_ = contentOffset();
}

void UIScrollView::dragFingerBy(CGPoint translation) {
    if (!dragging_) {
        return;
    }
    const CGPoint maximum = maximumContentOffset();
    const CGSize size = frame().size;
    CGPoint offset = dragStartOffset_;
    if (scrollsHorizontally()) {
        offset.x = draggedOffset(dragStartOffset_.x, translation.x, 0 - contentInset_.left,
                                 maximum.x + contentInset_.right, size.width, bounces_);
    }
    if (scrollsVertically()) {
        offset.y = draggedOffset(dragStartOffset_.y, translation.y, 0 - contentInset_.top,
                                 maximum.y + contentInset_.bottom, size.height, bounces_);
    }
    setContentOffset(offset);
    didScrollByDragging();
}

void UIScrollView::endDragging() {
    if (!dragging_) {
        return;
    }
    // The strips past the ends read the pull before the content goes back.
    dragging_ = false;
    didEndDragging();
    settleContent();
}

void UIScrollView::settleContent() {
    const CGPoint maximum = maximumContentOffset();
    const CGPoint offset = contentOffset();
    // 0 - inset, not -inset: no inset rests the content at 0, never at -0.
    setContentOffset(CGPoint{std::clamp(offset.x, 0 - contentInset_.left, maximum.x + contentInset_.right),
                             std::clamp(offset.y, 0 - contentInset_.top, maximum.y + contentInset_.bottom)});
}

}  // namespace uikit
