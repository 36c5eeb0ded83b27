/*
 * Turns the text lines of a `screen` listing into a Screen and answers questions about it.
 * Screen::parse sorts the lines by how they begin: keyboard, photo picker and alert lines are kept
 * apart, and the rest go through parseView, which hands what follows the frame to readAttributes.
 * The searches then work on the flat list of views, where listing order stands for front to back
 * and depth stands for nesting. They return pointers into that list, so a result lasts only as
 * long as its Screen stays alive and unchanged.
 */
#include "tests/ios/roads/RoadScreen.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>

namespace roads {

namespace {

constexpr std::string_view kScreenPrefix = "screen: ";

// Four hex digits reach 0xFFFF at most, so three bytes are the longest form needed. For example,
// 0x85 takes the second branch and becomes the bytes C2 85.
void appendUtf8(std::string& text, unsigned long codePoint) {
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// A quoted text as the listing writes it: backslashes escape quotes and backslashes, and a
// control character is written as \u and four hex digits.
std::string readQuoted(std::string_view text, std::size_t& position) {
    std::string value;
    ++position;  // the opening quote
    while (position < text.size() && text[position] != '"') {
        if (text[position] == '\\' && position + 1 < text.size()) {
            ++position;
            if (text[position] == 'u' && position + 4 < text.size()) {
                const std::string digits(text.substr(position + 1, 4));
                appendUtf8(value, std::strtoul(digits.c_str(), nullptr, 16));
                // Passes the u and its four digits.
                position += 5;
                continue;
            }
        }
        value += text[position++];
    }
    ++position;  // the closing quote
    return value;
}

// "name=value" (a quoted text, a parenthesised group or a bare word) and bare flags, in any order.
void readAttributes(std::string_view text, ScreenView& view) {
    std::size_t position = 0;
    while (position < text.size()) {
        if (text[position] == ' ') {
            ++position;
            continue;
        }
        std::size_t nameEnd = position;
        while (nameEnd < text.size() && text[nameEnd] != ' ' && text[nameEnd] != '=') {
            ++nameEnd;
        }
        const std::string name(text.substr(position, nameEnd - position));
        position = nameEnd;
        // A name with no equals sign after it is a flag, such as hidden or editing.
        if (position >= text.size() || text[position] != '=') {
            view.flags.insert(name);
            continue;
        }
        ++position;
        std::string value;
        if (position < text.size() && text[position] == '"') {
            value = readQuoted(text, position);
        } else if (position < text.size() && text[position] == '(') {
            const std::size_t close = text.find(')', position);
            // The group keeps its parentheses, so offset=(0,12) is stored as "(0,12)". An unclosed
            // group takes the rest of the line.
            const std::size_t end = close == std::string_view::npos ? text.size() : close + 1;
            value = std::string(text.substr(position, end - position));
            position = end;
        } else {
            const std::size_t end = std::min(text.find(' ', position), text.size());
            value = std::string(text.substr(position, end - position));
            position = end;
        }
        // A name that comes twice keeps its last value.
        view.values[name] = value;
    }
}

// Gives nothing for a line that is not a view, which lets Screen::parse try it on whatever the
// other prefixes did not claim.
std::optional<ScreenView> parseView(std::string_view line) {
    ScreenView view;
    view.line = std::string(line);
    while (view.depth < line.size() && line[view.depth] == ' ') {
        ++view.depth;
    }
    // The listing indents two spaces a level, so eight leading spaces mean depth 4.
    view.depth /= 2;
    line.remove_prefix(line.find_first_not_of(' '));
    const std::size_t classEnd = line.find(" tag=");
    // A class name holds no space, so a line with several words before " tag=" is some other kind
    // of line.
    if (classEnd == std::string_view::npos || line.substr(0, classEnd).find(' ') != std::string_view::npos) {
        return std::nullopt;
    }
    view.className = std::string(line.substr(0, classEnd));
    const std::string rest(line.substr(classEnd + 1));
    int consumed = 0;
    // %n is not counted in sscanf's result, so a result of 1 proves only that the tag was read.
    // consumed stays 0 unless the text matched through "frame=(", and for "tag=0 frame=(" it is
    // 13, the index of the first character of the frame.
    if (std::sscanf(rest.c_str(), "tag=%d frame=(%n", &view.tag, &consumed) != 1 || consumed == 0) {
        return std::nullopt;
    }
    const std::size_t close = rest.find(')', static_cast<std::size_t>(consumed));
    if (close == std::string::npos) {
        return std::nullopt;
    }
    // "x,y wxh", read piece by piece: a width of 0 followed by "x" would read as a hexadecimal number.
    std::string frame =
        rest.substr(static_cast<std::size_t>(consumed), close - static_cast<std::size_t>(consumed));
    for (const char separator : {',', ' ', 'x'}) {
        const std::size_t at = frame.find(separator);
        if (at == std::string::npos) {
            return std::nullopt;
        }
        frame[at] = ' ';
    }
    // By now "0,134 0x0" has become "0 134 0 0", four plain numbers.
    std::istringstream numbers(frame);
    if (!(numbers >> view.x >> view.y >> view.width >> view.height)) {
        return std::nullopt;
    }
    readAttributes(std::string_view(rest).substr(close + 1), view);
    return view;
}

// Each search starts where the last text ended, so brackets or names inside the title or message
// are not taken for the parts that follow.
ScreenAlert parseAlert(std::string_view line) {
    ScreenAlert alert;
    std::size_t position = line.find("title=");
    if (position != std::string_view::npos) {
        position += 6;
        alert.title = readQuoted(line, position);
    }
    position = line.find(" message=", position);
    if (position != std::string_view::npos) {
        position += 9;
        alert.message = readQuoted(line, position);
    }
    while ((position = line.find(" [", position)) != std::string_view::npos) {
        // Steps from the space before "[0]" to the space after it, where the button's quoted title
        // must begin. The number itself is dropped: the titles' order in the listing is kept
        // instead.
        position = line.find(' ', position + 1);
        if (position == std::string_view::npos || position + 1 >= line.size() || line[position + 1] != '"') {
            break;
        }
        ++position;
        alert.buttons.push_back(readQuoted(line, position));
    }
    return alert;
}

}  // namespace

// An absent name and an empty text both give an empty string.
std::string ScreenView::value(const std::string& name) const {
    const auto found = values.find(name);
    return found == values.end() ? std::string() : found->second;
}

// Looks at every value, not only the texts: an image name or a group such as "(0,12)" can match
// too.
bool ScreenView::shows(const std::string& text) const {
    for (const auto& [name, shown] : values) {
        if (shown == text) {
            return true;
        }
    }
    return false;
}

// A frame of (20,332 280x35) gives "tap 160 349.5"; %g leaves off trailing zeros.
std::string ScreenView::tapCommand() const {
    char command[64];
    std::snprintf(command, sizeof command, "tap %g %g", x + width / 2, y + height / 2);
    return command;
}

Screen Screen::parse(const std::vector<std::string>& lines) {
    Screen screen;
    for (std::string_view line : lines) {
        if (line.substr(0, kScreenPrefix.size()) == kScreenPrefix) {
            line.remove_prefix(kScreenPrefix.size());
        }
        // Every line is kept without its prefix, even one that nothing below recognises, so
        // listing() can show it when a test fails.
        screen.lines.emplace_back(line);
        if (line.substr(0, 9) == "keyboard ") {
            screen.keyboard.emplace_back(line);
        } else if (line.substr(0, 13) == "photo picker ") {
            screen.photoPicker = std::string(line);
        } else if (line.substr(0, 12) == "alert title=") {
            screen.alerts.push_back(parseAlert(line));
        } else if (auto view = parseView(line)) {
            screen.views.push_back(std::move(*view));
        }
    }
    return screen;
}

// Goes backwards because the front-most view is listed last. Hidden views are offered too, so the
// predicate must turn them down if it does not want them.
const ScreenView* Screen::find(const std::function<bool(const ScreenView&)>& matches) const {
    for (auto view = views.rbegin(); view != views.rend(); ++view) {
        if (matches(*view)) {
            return &*view;
        }
    }
    return nullptr;
}

const ScreenView* Screen::showing(const std::string& text) const {
    return find([&](const ScreenView& view) { return !view.has("hidden") && view.shows(text); });
}

const ScreenView* Screen::containing(const std::string& text) const {
    return find([&](const ScreenView& view) {
        if (view.has("hidden")) {
            return false;
        }
        for (const auto& [name, shown] : view.values) {
            if (shown.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    });
}

// The class must match exactly, and without a tag any tag will do.
const ScreenView* Screen::ofClass(const std::string& className, std::optional<int> tag) const {
    return find([&](const ScreenView& view) {
        return !view.has("hidden") && view.className == className && (!tag || view.tag == *tag);
    });
}

const ScreenView* Screen::field(const std::string& placeholderOrText) const {
    return find([&](const ScreenView& view) {
        return !view.has("hidden") && view.className == "UITextField" &&
               (view.value("placeholder") == placeholderOrText || view.value("text") == placeholderOrText);
    });
}

const ScreenView* Screen::fieldAfter(const std::string& labelText) const {
    const ScreenView* label = showing(labelText);
    return label == nullptr ? nullptr : nextOfClass(*label, "UITextField");
}

// The index is worked out from the address of `from`, so it must be an element of this screen's
// views, never a copy. The search goes forward and takes the first match in listing order, unlike
// find.
const ScreenView* Screen::nextOfClass(const ScreenView& from, const std::string& className) const {
    for (auto view = views.begin() + (&from - views.data()) + 1; view != views.end(); ++view) {
        if (view->className == className && !view->has("hidden")) {
            return &*view;
        }
    }
    return nullptr;
}

// Walks back from the view and climbs only when the depth drops, so siblings and their children
// are passed over. From a label at depth 4, a view at depth 3 and then a cell at depth 2 are its
// holders. The view must be an element of this screen's views, as in nextOfClass.
const ScreenView* Screen::enclosing(const ScreenView& view, const std::string& className) const {
    std::size_t depth = view.depth;
    for (auto holder = std::make_reverse_iterator(views.begin() + (&view - views.data()));
         holder != views.rend(); ++holder) {
        if (holder->depth < depth) {
            if (holder->className == className) {
                return &*holder;
            }
            depth = holder->depth;
        }
    }
    return nullptr;
}

std::string Screen::listing() const {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

}  // namespace roads
