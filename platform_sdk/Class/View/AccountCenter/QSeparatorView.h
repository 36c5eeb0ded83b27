#pragma once

#include <memory>
#include <string>

#include "runtime/uikit/UILabel.h"
#include "runtime/uikit/UIView.h"

// A rounded caption over a thin line across the view's middle, for sectioning a list.
class QSeparatorView : public uikit::UIView {
public:
    explicit QSeparatorView(uikit::CGRect frame = {});
    // initWithText:
    QSeparatorView(uikit::CGRect frame, std::string text);

    const std::string& text() const { return label_->text(); }
    void setText(std::string text) { label_->setText(std::move(text)); }
    const std::shared_ptr<uikit::UILabel>& label() const { return label_; }
    const std::shared_ptr<uikit::UIView>& line() const { return line_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<uikit::UIView> line_;
    std::shared_ptr<uikit::UILabel> label_;
};
