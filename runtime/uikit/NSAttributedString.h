#pragma once

#include <string>
#include <vector>

#include "runtime/uikit/NSRange.h"
#include "runtime/uikit/UIColor.h"

namespace uikit {

// A text with foreground colours over ranges of it: the one attribute the screens set
// (NSForegroundColorAttributeName), added as on NSMutableAttributedString. Ranges count UTF-16
// units, as NSString does. Nothing is drawn; tests read the runs.
class NSAttributedString {
public:
    struct ColorRun {
        NSRange range;
        UIColor color;
        bool operator==(const ColorRun&) const = default;
    };

    NSAttributedString() = default;
    explicit NSAttributedString(std::string text) : text_(std::move(text)) {}

    const std::string& string() const { return text_; }
    std::size_t length() const { return utf16Length(text_); }

    // addAttribute:NSForegroundColorAttributeName value:range:. UIKit raises on a range past the
    // text's end and the application dies; here such a range is refused with a line on the log.
    // Answers whether the colour was added.
    bool addForegroundColorAttribute(UIColor color, NSRange range);
    // In the order they were added; a later run paints over an earlier one where they overlap.
    const std::vector<ColorRun>& foregroundColorRuns() const { return colorRuns_; }
    // The part of the text a range covers, the range clipped to the text.
    std::string substringWithRange(NSRange range) const;

    bool operator==(const NSAttributedString&) const = default;

private:
    std::string text_;
    std::vector<ColorRun> colorRuns_;
};

}  // namespace uikit
