#pragma once

#include <string>
#include <vector>

namespace uikit {

class UIView;

// What a player sees, written out one line a view so a control file's author can find where to
// touch: the key window's tree front-most last, each view with its class, tag, frame in window
// points, text or title and state, then what the keyboard shows (the keys, or a picker's rows by
// index and the items of the bar above it), then the photo picker if one is open, then the alerts
// on screen with their buttons by index.
class ScreenDescription {
public:
    static std::vector<std::string> ofKeyWindow();

private:
    static void describe(const UIView& view, std::size_t depth, std::vector<std::string>& lines);
    static std::string describeView(const UIView& view);
    static void describeKeyboard(std::vector<std::string>& lines);
};

}  // namespace uikit
