/*
 * Stores three scrolling flags on top of a plain view and hands them back; nothing here acts on
 * them, and the base view's constructors are inherited. All three start on, so a caller has to
 * switch off what it doesn't want.
 */
#pragma once

#include "runtime/uikit/UIView.h"

namespace uikit {

// A scrolling view; only the flags the system sets are kept.
class UIScrollView : public UIView {
public:
    using UIView::UIView;

    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontalScrollIndicator_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontalScrollIndicator_ = shows; }
    bool showsVerticalScrollIndicator() const { return showsVerticalScrollIndicator_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVerticalScrollIndicator_ = shows; }

private:
    bool bounces_ = true;
    bool showsHorizontalScrollIndicator_ = true;
    bool showsVerticalScrollIndicator_ = true;
};

}  // namespace uikit
