#pragma once

namespace uikit {

// Distances in from a rectangle's four edges: a button's image insets, a resizable image's caps.
struct UIEdgeInsets {
    double top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const UIEdgeInsets&) const = default;
};

}  // namespace uikit
