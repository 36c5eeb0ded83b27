#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cocos2d {

// A block of text laid out by the metric model: its lines, each line's width, and the block's
// size, all in pixels.
struct TextBlock {
    std::vector<std::string> lines;
    std::vector<int> lineWidths;
    int width = 0;
    int height = 0;
};

// The one measure of text on this machine, standing in for the device's font renderer. Every
// label and string texture sizes itself through it, and tests compute their expectations from
// it. It is deterministic and ignores the font's name (docs/architecture.md, "Text metrics"):
// - each code point advances by a fraction of the pixel size: narrow ASCII (" !'(),.:;I[]`ijl|")
//   0.30, wide ASCII ("%@MWmw") 0.80, other printable ASCII 0.53, U+0080–U+07FF 0.60, U+0800 and
//   above 1.00; each byte that is not part of a valid UTF-8 sequence (a truncated sequence, a
//   lone lead or continuation byte, an overlong form, a surrogate) 0.53; control characters 0;
// - a line's width is the sum of its advances rounded up once, so a run can be narrower than the
//   sum of its characters measured one by one;
// - the line height is ceil(1.2 × pixel size);
// - "\n" breaks lines; with a box width, lines wrap greedily after a space (which is dropped at
//   the break) or next to a code point of U+0800 and above, and a word wider than the box is
//   broken between code points (at least one code point a line);
// - a block's width is the box width when one is given, else its widest line; its height is the
//   box height when one is given, else lines × line height. Empty text has no lines.
class TextMetrics {
public:
    // Advance of one code point in hundredths of the pixel size.
    static int advanceHundredths(char32_t codePoint);
    static int advanceOfInvalidByteHundredths() { return 53; }
    // ceil(sum of advances), in pixels.
    static int lineWidth(std::string_view utf8, float pixelSize);
    static int lineHeight(float pixelSize);
    // Lays out text in a box of boxWidth × boxHeight pixels; 0 leaves that side free.
    static TextBlock measure(std::string_view utf8, float pixelSize, float boxWidth = 0.0f,
                             float boxHeight = 0.0f);

    // One step of a bounded UTF-8 walk from `at`: the code point and the bytes it took. An
    // invalid byte comes back as one byte with valid = false.
    struct Step {
        char32_t codePoint = 0;
        size_t length = 1;
        bool valid = false;
    };
    static Step decode(std::string_view utf8, size_t at);
};

}  // namespace cocos2d
