#pragma once

#include <string>

#include "runtime/uikit/UIFont.h"
#include "runtime/uikit/UIScrollView.h"

namespace uikit {

// A scrolling block of text; the SDK shows it read-only. A text longer than the view scrolls
// under a finger, as on a device. The headless device has no fonts to set the text with, so its
// height is the system font's, estimated: a character of ASCII half an em wide and any other a
// whole em (the SDK's texts are mostly Chinese), lines 1.2 em apart, wrapped within the view's
// width less 5 points of padding each side, with 8 points of inset above and below.
class UITextView : public UIScrollView {
public:
    explicit UITextView(CGRect frame = {});

    const std::string& text() const { return text_; }
    void setText(std::string text);
    UIColor textColor() const { return textColor_; }
    void setTextColor(UIColor color) { textColor_ = color; }
    UIFont font() const { return font_; }
    void setFont(UIFont font);
    bool isEditable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }

    void setFrame(CGRect frame) override;

private:
    void fitContentToText();

    std::string text_;
    UIColor textColor_ = UIColor{0, 0, 0, 1};
    UIFont font_ = UIFont::systemFontOfSize(12);
    bool editable_ = true;
};

}  // namespace uikit
