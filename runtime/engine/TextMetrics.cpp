/*
 * Measures and wraps UTF-8 text using fixed advances instead of a real font. decode splits bytes
 * into code points, advanceHundredths prices each one, and unitsOf combines both into a list of
 * units that carry byte offsets. measure walks that list paragraph by paragraph, chooses line ends
 * by unit index and turns them back into byte ranges. Sums stay in whole hundredths until
 * roundUpPixels, which keeps results repeatable. No state is kept between calls.
 */
#include "TextMetrics.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

namespace {

constexpr std::string_view kNarrow = " !'(),.:;I[]`ijl|";
constexpr std::string_view kWide = "%@MWmw";

// Hundredths times pixels, rounded up; a result within a millionth above a whole number is that
// number, so float noise in the size never adds a pixel.
int roundUpPixels(long long hundredths, float pixelSize) {
    const double pixels = static_cast<double>(hundredths) * static_cast<double>(pixelSize) / 100.0;
    // 106 hundredths at size 20 is 21.2 pixels and gives 22, while 110 at size 10 is exactly 11
    // and stays 11.
    return static_cast<int>(std::ceil(pixels - 1e-6));
}

// One decoded step with its price. start and length count bytes within the text given to unitsOf,
// whereas measure's line positions are indexes into the vector of units.
struct Unit {
    size_t start;
    size_t length;
    int hundredths;
    char32_t codePoint;
    bool valid;
};

std::vector<Unit> unitsOf(std::string_view text) {
    std::vector<Unit> units;
    for (size_t at = 0; at < text.size();) {
        const TextMetrics::Step step = TextMetrics::decode(text, at);
        const int hundredths = step.valid ? TextMetrics::advanceHundredths(step.codePoint)
                                          : TextMetrics::advanceOfInvalidByteHundredths();
        units.push_back(Unit{at, step.length, hundredths, step.codePoint, step.valid});
        // decode reports a length of at least 1 even for bad input, which guarantees that this
        // loop ends.
        at += step.length;
    }
    return units;
}

bool breaksNextTo(const Unit& unit) {
    return unit.valid && unit.codePoint >= 0x800;
}

}  // namespace

// Requires at to be less than the size of the text, since the lead byte is read before any check.
// Every failure returns the default Step, so just one byte is consumed and the next is tried as a
// lead of its own.
TextMetrics::Step TextMetrics::decode(std::string_view utf8, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        return Step{lead, 1, true};
    }
    size_t length = 0;
    char32_t codePoint = 0;
    char32_t minimum = 0;
    // 0xC0 and 0xC1 could only begin overlong forms, 0x80 to 0xBF are continuation bytes, and
    // leads above 0xF4 would pass U+10FFFF. All of these fall through to the invalid case.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        return Step{};
    }
    // This must precede the loop, which reads up to length bytes without checking the end again.
    if (at + length > utf8.size()) {
        return Step{};
    }
    for (size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80) {
            return Step{};
        }
        // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 << 6 | 0x29, which
        // is 0xE9.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // The minimum rejects overlong forms: E0 80 80 decodes to 0, below 0x800, and ends up as three
    // invalid bytes of 53 hundredths each.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return Step{};
    }
    return Step{codePoint, length, true};
}

int TextMetrics::advanceHundredths(char32_t codePoint) {
    if (codePoint < 0x20 || codePoint == 0x7F) {
        return 0;
    }
    if (codePoint < 0x80) {
        const char c = static_cast<char>(codePoint);
        if (kNarrow.find(c) != std::string_view::npos) {
            return 30;
        }
        if (kWide.find(c) != std::string_view::npos) {
            return 80;
        }
        return 53;
    }
    if (codePoint < 0x800) {
        return 60;
    }
    return 100;
}

int TextMetrics::lineWidth(std::string_view utf8, float pixelSize) {
    long long hundredths = 0;
    for (const Unit& unit : unitsOf(utf8)) {
        hundredths += unit.hundredths;
    }
    // Rounding once matters: "aa" at size 10 is 10.6 pixels and gives 11, while two separate "a"
    // of 5.3 would give 6 + 6 = 12.
    return roundUpPixels(hundredths, pixelSize);
}

int TextMetrics::lineHeight(float pixelSize) {
    return roundUpPixels(120, pixelSize);
}

TextBlock TextMetrics::measure(std::string_view utf8, float pixelSize, float boxWidth, float boxHeight) {
    TextBlock block;
    if (!utf8.empty()) {
        size_t paragraphStart = 0;
        while (true) {
            const size_t newline = utf8.find('\n', paragraphStart);
            const std::string_view paragraph =
                utf8.substr(paragraphStart, newline == std::string_view::npos ? std::string_view::npos
                                                                              : newline - paragraphStart);
            const std::vector<Unit> units = unitsOf(paragraph);
            size_t lineStart = 0;
            // The body runs at least once so that an empty paragraph still yields an empty line.
            // "a\n" therefore has two lines.
            do {
                // Greedy fill: the longest run from lineStart that fits, ending at a break.
                size_t end = lineStart;
                size_t lastBreak = 0;
                bool breakFound = false;
                long long hundredths = 0;
                while (end < units.size()) {
                    const long long next = hundredths + units[end].hundredths;
                    // The end > lineStart test admits the first unit however wide it is; without
                    // it a box narrower than one character would never advance. The comparison
                    // uses rounded pixels, as lineWidth does.
                    if (boxWidth > 0.0f && end > lineStart && roundUpPixels(next, pixelSize) > boxWidth) {
                        break;
                    }
                    hundredths = next;
                    ++end;
                    // Remembers the latest place to break while units remain. With size 10 and a
                    // box of 30, "aaa bbb" fits up to "aaa bb" (29.5, so 30), then returns to the
                    // break after the space and gives "aaa" and "bbb".
                    if (end < units.size() && (units[end - 1].codePoint == ' ' ||
                                               breaksNextTo(units[end - 1]) || breaksNextTo(units[end]))) {
                        lastBreak = end;
                        breakFound = true;
                    }
                }
                size_t lineEnd = end;
                size_t nextStart = end;
                if (end < units.size() && units[end].codePoint == ' ') {
                    // Overflowing at a space: break there and drop the space.
                    nextStart = end + 1;
                } else if (end < units.size() && breakFound) {
                    // Units past the break are measured again on the next line. Without a break,
                    // lineEnd stays at the overflow point and the word is cut there.
                    lineEnd = lastBreak;
                    nextStart = lastBreak;
                }
                // The space a line wraps at belongs to neither line.
                size_t shownEnd = lineEnd;
                // Only a wrapped line is trimmed, by one space; the last line of a paragraph keeps
                // its trailing spaces and their width.
                if (lineEnd < units.size() && shownEnd > lineStart && units[shownEnd - 1].codePoint == ' ') {
                    --shownEnd;
                }
                // Turns unit indexes into byte offsets. An index equal to the unit count has no
                // unit to read and means the paragraph's end.
                const size_t from = lineStart < units.size() ? units[lineStart].start : paragraph.size();
                const size_t to = shownEnd < units.size() ? units[shownEnd].start : paragraph.size();
                const std::string_view line = paragraph.substr(from, to > from ? to - from : 0);
                block.lines.emplace_back(line);
                block.lineWidths.push_back(lineWidth(line, pixelSize));
                lineStart = nextStart;
            } while (lineStart < units.size());
            if (newline == std::string_view::npos) {
                break;
            }
            paragraphStart = newline + 1;
        }
    }
    const int widest =
        block.lineWidths.empty() ? 0 : *std::max_element(block.lineWidths.begin(), block.lineWidths.end());
    // A given box side is used as it is, less any fraction, so 99.9 becomes 99. Lines beyond the
    // box height are still returned.
    block.width = boxWidth > 0.0f ? static_cast<int>(boxWidth) : widest;
    block.height = boxHeight > 0.0f ? static_cast<int>(boxHeight)
                                    : static_cast<int>(block.lines.size()) * lineHeight(pixelSize);
    return block;
}

}  // namespace cocos2d
