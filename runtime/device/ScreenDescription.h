#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/uikit/CGGeometry.h"

namespace uikit {

class UIView;

// What a player sees, written out one line a view so a control file's author can find where to
// touch: the key window's tree front-most last, each view with its class, tag, frame in window
// points, the text it shows (a title, a text, an image's name), a scroll view's content offset and
// size, and its state, then what the keyboard shows (the keys, or a picker's rows by index and the
// items of the bar above it), then the photo picker if one is open, then the alerts on screen with
// their buttons by index.
class ScreenDescription {
public:
    static std::vector<std::string> ofKeyWindow();

private:
    // Visible is the part of the window that the enclosing scroll views show, in window points;
    // nothing while no scroll view encloses the view.
    static void describe(const UIView& view, std::size_t depth, const std::optional<CGRect>& visible,
                         std::vector<std::string>& lines);
    // Clipped: the view lies wholly outside what its scroll views show.
    static std::string describeView(const UIView& view, bool clipped);
    static std::string shownText(const UIView& view);
    static void describeKeyboard(std::vector<std::string>& lines);
};

}  // namespace uikit
