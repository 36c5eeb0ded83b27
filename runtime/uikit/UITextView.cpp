#include "runtime/uikit/UITextView.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace uikit {

namespace {

constexpr double kTextInset = 8;
constexpr double kLinePadding = 5;
constexpr double kLineSpacing = 1.2;

// How many lines the text takes set in the font within the width, by the estimate above.
int lineCount(const std::string& text, double fontSize, double width) {
    int lines = 1;
    double lineWidth = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const unsigned char byte = static_cast<unsigned char>(text[at]);
        if (byte == '\n') {
            ++lines;
            lineWidth = 0;
            continue;
        }
        // One advance a character: its lead byte, never its continuation bytes.
        if ((byte & 0xC0) == 0x80) {
            continue;
        }
        const double advance = byte < 0x80 ? fontSize / 2 : fontSize;
        if (lineWidth > 0 && lineWidth + advance > width) {
            ++lines;
            lineWidth = 0;
        }
        lineWidth += advance;
    }
    return lines;
}

}  // namespace

UITextView::UITextView(CGRect frame) : UIScrollView(frame) {
    setBackgroundColor(UIColor::whiteColor());
    fitContentToText();
}

void UITextView::setText(std::string text) {
    text_ = std::move(text);
    fitContentToText();
}

void UITextView::setFont(UIFont font) {
    font_ = std::move(font);
    fitContentToText();
}

void UITextView::setFrame(CGRect frame) {
    UIScrollView::setFrame(frame);
    fitContentToText();
}

void UITextView::fitContentToText() {
    const double width = frame().size.width;
    const double fontSize = font_.pointSize;
    const int lines = lineCount(text_, fontSize, std::max(fontSize, width - 2 * kLinePadding));
    const double height = std::ceil(lines * fontSize * kLineSpacing) + 2 * kTextInset;
    setContentSize(CGSize{width, height});
    // A finger holding the text keeps it where it is; it settles when the finger lifts.
    if (!isDragging()) {
        settleContent();
    }
}

}  // namespace uikit
