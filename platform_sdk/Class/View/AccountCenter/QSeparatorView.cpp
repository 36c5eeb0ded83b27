/*
 * Shows a caption over a hairline: the constructor makes both subviews once, and layoutSubviews
 * places them from the current bounds.
 */
#include "platform_sdk/Class/View/AccountCenter/QSeparatorView.h"

namespace {

constexpr double kLabelX = 33;
constexpr double kLabelWidth = 80;
constexpr double kLabelHeight = 20;
constexpr double kLineHeight = 0.5;
constexpr uikit::UIColor kGrey{0.5, 0.5, 0.5, 1};

}  // namespace

QSeparatorView::QSeparatorView(uikit::CGRect frame) : QSeparatorView(frame, "") {}

QSeparatorView::QSeparatorView(uikit::CGRect frame, std::string text) : UIView(frame) {
    line_ = std::make_shared<uikit::UIView>();
    line_->setBackgroundColor(kGrey);
    // The line is added before the label, so the label's opaque background covers the part behind
    // the caption.
    addSubview(line_);

    label_ = std::make_shared<uikit::UILabel>();
    label_->setBackgroundColor(uikit::UIColor{244 / 255.0, 244 / 255.0, 244 / 255.0, 1});
    label_->layer().borderColor = kGrey;
    label_->layer().borderWidth = 0.5;
    // Half of the label's height of 20, which makes its ends fully round.
    label_->layer().cornerRadius = 10;
    label_->setTextAlignment(uikit::NSTextAlignment::Center);
    label_->setFont(uikit::UIFont::systemFontOfSize(15));
    label_->setTextColor(uikit::UIColor{127 / 255.0, 127 / 255.0, 127 / 255.0, 1});
    label_->setText(std::move(text));
    addSubview(label_);
    // Both subviews must exist by now, since the layout uses them.
    layoutSubviews();
}

void QSeparatorView::layoutSubviews() {
    const double height = bounds().size.height;
    // Both are centred vertically: at a height of 40 the line starts at 19.75 and the label at 10.
    line_->setFrame(uikit::CGRect{{0, (height - kLineHeight) / 2}, {bounds().size.width, kLineHeight}});
    label_->setFrame(uikit::CGRect{{kLabelX, (height - kLabelHeight) / 2}, {kLabelWidth, kLabelHeight}});
}
