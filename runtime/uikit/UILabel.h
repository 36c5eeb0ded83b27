#pragma once

#include <optional>
#include <string>

#include "runtime/uikit/NSAttributedString.h"
#include "runtime/uikit/UIFont.h"
#include "runtime/uikit/UIView.h"

namespace uikit {

enum class NSTextAlignment { Left, Center, Right };
enum class NSLineBreakMode { ByWordWrapping, ByCharWrapping, ByTruncatingTail };

// A line or block of text, kept as set: nothing is drawn. Plain text and attributed text replace
// each other, as in UIKit; text() is the characters either way.
class UILabel : public UIView {
public:
    explicit UILabel(CGRect frame = {}) : UIView(frame) {}

    const std::string& text() const { return text_; }
    void setText(std::string text) {
        text_ = std::move(text);
        attributedText_.reset();
    }
    // iOS 6 and later. Nothing while the text was set plain.
    const std::optional<NSAttributedString>& attributedText() const { return attributedText_; }
    void setAttributedText(NSAttributedString text) {
        text_ = text.string();
        attributedText_ = std::move(text);
    }
    // UIKit's label font: system 17.
    UIFont font() const { return font_; }
    void setFont(UIFont font) { font_ = font; }
    UIColor textColor() const { return textColor_; }
    void setTextColor(UIColor color) { textColor_ = color; }
    NSTextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(NSTextAlignment alignment) { textAlignment_ = alignment; }
    // 0: as many lines as the text needs.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines) { numberOfLines_ = lines; }
    NSLineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(NSLineBreakMode mode) { lineBreakMode_ = mode; }

private:
    std::string text_;
    std::optional<NSAttributedString> attributedText_;
    UIFont font_ = UIFont::systemFontOfSize(17);
    UIColor textColor_ = UIColor{0, 0, 0, 1};
    NSTextAlignment textAlignment_ = NSTextAlignment::Left;
    int numberOfLines_ = 1;
    NSLineBreakMode lineBreakMode_ = NSLineBreakMode::ByTruncatingTail;
};

}  // namespace uikit
