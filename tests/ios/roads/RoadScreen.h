#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace roads {

// One view of a `screen` listing: its class, tag, frame in window points, the texts it shows
// (text, title, placeholder...) and its states (hidden, disabled, editing...).
struct ScreenView {
    std::size_t depth = 0;
    std::string className;
    int tag = 0;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    std::map<std::string, std::string> values;
    std::set<std::string> flags;
    std::string line;

    std::string value(const std::string& name) const;
    bool has(const std::string& flag) const { return flags.count(flag) > 0; }
    // Any of the texts the view shows is exactly this.
    bool shows(const std::string& text) const;
    // The finger's command for the view's centre.
    std::string tapCommand() const;
};

struct ScreenAlert {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};

// What `screen` wrote, read back: the key window's views in the order listed (front-most last),
// the keyboard's lines, the photo picker's line and the alerts on screen.
struct Screen {
    std::vector<ScreenView> views;
    std::vector<std::string> keyboard;
    std::optional<std::string> photoPicker;
    std::vector<ScreenAlert> alerts;
    std::vector<std::string> lines;

    // Parses the log lines of one `screen` command (with or without their "screen: " prefix).
    static Screen parse(const std::vector<std::string>& lines);

    // The front-most view that matches, if any.
    const ScreenView* find(const std::function<bool(const ScreenView&)>& matches) const;
    const ScreenView* showing(const std::string& text) const;
    // The front-most view with a text that holds this one (a long text view, a text with breaks).
    const ScreenView* containing(const std::string& text) const;
    const ScreenView* ofClass(const std::string& className, std::optional<int> tag = std::nullopt) const;
    // The front-most field whose text or placeholder is this.
    const ScreenView* field(const std::string& placeholderOrText) const;
    // The first field listed after the label showing this text: a field without a placeholder is
    // known by its label.
    const ScreenView* fieldAfter(const std::string& labelText) const;
    // The first view of the class listed after this one (a button under a text).
    const ScreenView* nextOfClass(const ScreenView& from, const std::string& className) const;
    // The nearest view of the class that holds the view in the listing (a row that holds a label).
    const ScreenView* enclosing(const ScreenView& view, const std::string& className) const;
    const ScreenAlert* newestAlert() const { return alerts.empty() ? nullptr : &alerts.back(); }
    std::string listing() const;
};

}  // namespace roads
