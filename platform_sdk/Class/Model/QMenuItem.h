#pragma once

#include <string>

// One entry of the floating menu and the account centre; direction is the entry's link.
struct QMenuItem {
    int index = 0;
    std::string title;
    std::string direction;
    bool show = true;
    std::string imageURL;
    std::string highlightedImageURL;
    bool operator==(const QMenuItem&) const = default;
};
