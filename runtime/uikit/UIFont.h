#pragma once

#include <string>

namespace uikit {

// A font by name and point size; the system font has the name "System".
struct UIFont {
    std::string name = "System";
    double pointSize = 17;
    bool operator==(const UIFont&) const = default;

    static UIFont systemFontOfSize(double size) { return UIFont{"System", size}; }
};

}  // namespace uikit
