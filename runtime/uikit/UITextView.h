/*
 * Holds a text block's content, colour, font and editable flag as plain values on top of a view;
 * setters only store and trigger no layout or callback.
 */
#pragma once

#include <string>

#include "runtime/uikit/UIFont.h"
#include "runtime/uikit/UIView.h"

namespace uikit {

// A scrolling block of text; the SDK shows it read-only.
class UITextView : public UIView {
public:
    // UIView starts with a clear background, so the white one is set here, after the base is
    // built.
    explicit UITextView(CGRect frame = {}) : UIView(frame) { setBackgroundColor(UIColor::whiteColor()); }

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    UIColor textColor() const { return textColor_; }
    void setTextColor(UIColor color) { textColor_ = color; }
    UIFont font() const { return font_; }
    void setFont(UIFont font) { font_ = font; }
    bool isEditable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }

private:
    std::string text_;
    UIColor textColor_ = UIColor{0, 0, 0, 1};
    UIFont font_ = UIFont::systemFontOfSize(12);
    bool editable_ = true;
};

}  // namespace uikit
