/*
 * Turns the live view hierarchy and whatever is laid over it into plain text lines, read afresh
 * from the UIKit objects on every call with nothing kept between calls. ofKeyWindow owns the list
 * of lines and passes it through the steps, which append to it. The tree walk carries down the
 * rectangle still visible, so a view's line can say that it is clipped. Text and image names taken
 * from the objects go through quoted, which keeps each entry on one line.
 */
#include "runtime/device/ScreenDescription.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "runtime/uikit/MBProgressHUD.h"
#include "runtime/uikit/NSRange.h"
#include "runtime/uikit/UIAlertView.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIButton.h"
#include "runtime/uikit/UIImagePickerController.h"
#include "runtime/uikit/UIImageView.h"
#include "runtime/uikit/UIKeyboard.h"
#include "runtime/uikit/UILabel.h"
#include "runtime/uikit/UINavigationController.h"
#include "runtime/uikit/UIPickerView.h"
#include "runtime/uikit/UIScrollView.h"
#include "runtime/uikit/UITextField.h"
#include "runtime/uikit/UITextView.h"
#include "runtime/uikit/UIToolbar.h"
#include "runtime/uikit/UIWindow.h"

namespace uikit {

namespace {

// The class as its developer wrote it, without the namespaces.
std::string className(const UIView& view) {
    // typeid on a reference to a polymorphic object gives its dynamic type, so a subclass is
    // reported under its own name rather than as UIView.
    const char* mangled = typeid(view).name();
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so the pointer must release it with std::free,
    // not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    // If demangling fails, the mangled name is still written rather than nothing.
    std::string name = status == 0 && demangled != nullptr ? demangled.get() : mangled;
    // "uikit::UILabel" becomes "UILabel"; a name without "::" is returned whole.
    const std::size_t separator = name.rfind("::");
    return separator == std::string::npos ? name : name.substr(separator + 2);
}

// %g keeps six significant digits and drops trailing zeros: 320.0 gives "320" and 12.5 gives
// "12.5".
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

void appendEscaped(std::string& result, unsigned codePoint) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", codePoint);
    result += escape;
}

// A `screen:` line is one line for any reader: a line break of any kind (CR, LF, CRLF as one,
// the Unicode line and paragraph separators) is written as a space, any other control character
// (C0, DEL, C1) as \u and four hex digits.
std::string quoted(const std::string& text) {
    std::string result = "\"";
    // Reading past the end gives 0, which matches none of the bytes looked for, so the look-ahead
    // below needs no length checks. The cast to unsigned char keeps bytes from 0x80 up from
    // comparing as negative numbers.
    const auto byteAt = [&text](std::size_t index) {
        return index < text.size() ? static_cast<unsigned char>(text[index]) : 0u;
    };
    for (std::size_t index = 0; index < text.size(); ++index) {
        const unsigned char c = byteAt(index);
        // Without this a quote inside the text would look like its end, and a literal backslash
        // like the start of an escape.
        if (c == '"' || c == '\\') {
            result += '\\';
            result += static_cast<char>(c);
        } else if (c == '\r') {
            result += ' ';
            // Skips the LF of a CRLF pair, so the pair gives one space instead of two.
            if (byteAt(index + 1) == '\n') {
                ++index;
            }
        } else if (c == '\n') {
            result += ' ';
        } else if (c < 0x20 || c == 0x7F) {
            appendEscaped(result, c);
        } else if (c == 0xC2 && byteAt(index + 1) >= 0x80 && byteAt(index + 1) <= 0x9F) {
            appendEscaped(result, byteAt(++index));
        } else if (c == 0xE2 && byteAt(index + 1) == 0x80 &&
                   (byteAt(index + 2) == 0xA8 || byteAt(index + 2) == 0xA9)) {
            result += ' ';
            // U+2028 and U+2029 take three bytes, E2 80 A8 and E2 80 A9; two are skipped here and
            // the loop steps over the third.
            index += 2;
        } else {
            // Bytes of other multi-byte characters are copied one at a time, so the UTF-8 text
            // comes through unchanged.
            result += static_cast<char>(c);
        }
    }
    return result + "\"";
}

// Converts the bounds' origin, not (0, 0), because a scrolled view's bounds need not start at
// zero; a null target view means window coordinates.
CGRect frameInWindow(const UIView& view) {
    return CGRect{view.convertPointToView(view.bounds().origin, nullptr), view.frame().size};
}

// An empty view (a label not laid out yet) is where its origin is.
bool intersects(CGRect a, CGRect b) {
    if (a.size.width <= 0 || a.size.height <= 0) {
        return CGRectContainsPoint(b, a.origin);
    }
    // The comparisons are strict, so rectangles that only share an edge do not intersect: one
    // spanning x 0 to 100 misses one that starts at 100.
    return a.origin.x < CGRectGetMaxX(b) && b.origin.x < CGRectGetMaxX(a) && a.origin.y < CGRectGetMaxY(b) &&
           b.origin.y < CGRectGetMaxY(a);
}

// Clamping right and bottom keeps the size from going negative. For x spans 0 to 100 and 150 to
// 200, left is 150 and right is raised from 100 to 150, giving width 0.
CGRect intersection(CGRect a, CGRect b) {
    const double left = std::max(a.origin.x, b.origin.x);
    const double top = std::max(a.origin.y, b.origin.y);
    const double right = std::max(left, std::min(CGRectGetMaxX(a), CGRectGetMaxX(b)));
    const double bottom = std::max(top, std::min(CGRectGetMaxY(a), CGRectGetMaxY(b)));
    return CGRectMake(left, top, right - left, bottom - top);
}

}  // namespace

// Builds a line such as: UILabel tag=3 frame=(10,20 100x30) text="Hi". The caller decides clipped,
// since only the tree walk knows the visible rectangle.
std::string ScreenDescription::describeView(const UIView& view, bool clipped) {
    const CGRect frame = frameInWindow(view);
    std::string line = className(view) + " tag=" + std::to_string(view.tag()) + " frame=(" +
                       number(frame.origin.x) + "," + number(frame.origin.y) + " " +
                       number(frame.size.width) + "x" + number(frame.size.height) + ")";
    line += shownText(view);
    if (const auto* scrollView = dynamic_cast<const UIScrollView*>(&view)) {
        const CGPoint offset = scrollView->contentOffset();
        const CGSize content = scrollView->contentSize();
        line += " offset=(" + number(offset.x) + "," + number(offset.y) + ") content=(" +
                number(content.width) + "x" + number(content.height) + ")";
    }
    if (const auto* button = dynamic_cast<const UIButton*>(&view);
        button != nullptr && !button->isEnabled()) {
        line += " disabled";
    }
    if (const auto* field = dynamic_cast<const UITextField*>(&view)) {
        if (!field->isEnabled()) {
            line += " disabled";
        }
        if (field->isFirstResponder()) {
            line += " editing";
        }
    }
    if (view.isHidden()) {
        line += " hidden";
    }
    if (!view.isUserInteractionEnabled()) {
        line += " untouchable";
    }
    if (clipped) {
        line += " clipped";
    }
    return line;
}

// The result is either empty or starts with a space, so the caller can append it directly. The
// casts also match subclasses, and the first match decides.
std::string ScreenDescription::shownText(const UIView& view) {
    if (const auto* button = dynamic_cast<const UIButton*>(&view)) {
        std::string text = button->currentTitle().empty() ? "" : " title=" + quoted(button->currentTitle());
        if (const auto image = button->currentImage()) {
            text += " image=" + quoted(image->name());
        } else if (const auto background = button->currentBackgroundImage(); background && text.empty()) {
            // Without a title or an image, the background picture is all the button shows.
            text += " background=" + quoted(background->name());
        }
        return text;
    }
    if (const auto* field = dynamic_cast<const UITextField*>(&view)) {
        // A password field shows its dots, never its text.
        const std::string shown =
            field->isSecureTextEntry() ? std::string(utf16Length(field->text()), '*') : field->text();
        std::string text = " text=" + quoted(shown);
        // The placeholder is added only while the field is empty, giving for example: text=""
        // placeholder="Name".
        if (field->text().empty() && !field->placeholder().empty()) {
            text += " placeholder=" + quoted(field->placeholder());
        }
        return text;
    }
    if (const auto* label = dynamic_cast<const UILabel*>(&view)) {
        return " text=" + quoted(label->text());
    }
    if (const auto* textView = dynamic_cast<const UITextView*>(&view)) {
        return " text=" + quoted(textView->text());
    }
    if (const auto* hud = dynamic_cast<const MBProgressHUD*>(&view)) {
        return hud->labelText().empty() ? "" : " text=" + quoted(hud->labelText());
    }
    if (const auto* bar = dynamic_cast<const UINavigationBar*>(&view)) {
        const UINavigationItem* item = bar->topItem();
        return item == nullptr || item->title.empty() ? "" : " title=" + quoted(item->title);
    }
    if (const auto* imageView = dynamic_cast<const UIImageView*>(&view)) {
        return imageView->image() ? " image=" + quoted(imageView->image()->name()) : "";
    }
    return "";
}

// Writes the view before its subviews, indented two spaces a level. A clipped view still gets its
// line and its subviews are still visited; a hidden view gets its line, but the walk ends there.
void ScreenDescription::describe(const UIView& view, std::size_t depth, const std::optional<CGRect>& visible,
                                 std::vector<std::string>& lines) {
    const CGRect frame = frameInWindow(view);
    lines.push_back(std::string(depth * 2, ' ') +
                    describeView(view, visible && !intersects(frame, *visible)));
    // What a hidden view holds is not on screen either.
    if (view.isHidden()) {
        return;
    }
    // A scroll view shows its content through its frame only: what lies beyond is scrolled away.
    std::optional<CGRect> inside = visible;
    if (dynamic_cast<const UIScrollView*>(&view) != nullptr || view.clipsToBounds()) {
        // Nested clipping areas narrow each other: an outer one showing y 0 to 400 and an inner
        // one spanning 300 to 500 leave 300 to 400 for the inner one's subviews. A view that does
        // not clip passes the rectangle on unchanged.
        inside = visible ? intersection(frame, *visible) : frame;
    }
    for (const auto& subview : view.subviews()) {
        describe(*subview, depth + 1, inside, lines);
    }
}

void ScreenDescription::describeKeyboard(std::vector<std::string>& lines) {
    if (!UIKeyboard::isShown()) {
        return;
    }
    const std::shared_ptr<UIView> inputView = UIKeyboard::shownInputView();
    // A shown keyboard without an input view of its own is the ordinary keys.
    if (!inputView) {
        lines.emplace_back("keyboard keys");
    } else if (const auto picker = std::dynamic_pointer_cast<UIPickerView>(inputView)) {
        // The rows by index, as "pick" takes them.
        for (int component = 0; component < picker->numberOfComponents(); ++component) {
            std::string line = "keyboard picker component " + std::to_string(component) + " selected " +
                               std::to_string(picker->selectedRowInComponent(component));
            for (int row = 0; row < picker->numberOfRowsInComponent(component); ++row) {
                // A row without a title is written as "" so that it still appears beside its
                // index.
                line += " [" + std::to_string(row) + "] " +
                        quoted(picker->titleForRowForComponent(row, component).value_or(""));
            }
            lines.push_back(std::move(line));
        }
    } else {
        lines.push_back("keyboard " + className(*inputView));
    }
    // The cast gives null both for no accessory view and for one that isn't a toolbar; neither
    // adds a line.
    if (const auto bar = std::dynamic_pointer_cast<UIToolbar>(UIKeyboard::shownInputAccessoryView())) {
        // The items by title, as "bar" takes them.
        std::string line = "keyboard bar";
        for (const auto& item : bar->items()) {
            // Spaces are left out, but disabled items stay in the list, marked as such.
            if (!item->isSpace()) {
                line += " " + quoted(item->title()) + (item->isEnabled() ? "" : " disabled");
            }
        }
        lines.push_back(std::move(line));
    }
}

std::vector<std::string> ScreenDescription::ofKeyWindow() {
    std::vector<std::string> lines;
    UIWindow* window = UIApplication::sharedApplication().keyWindow();
    if (window == nullptr) {
        lines.emplace_back("no key window");
    } else {
        // The walk starts with no visible rectangle, so nothing is marked clipped until a scroll
        // view or a clipping view encloses it.
        describe(*window, 0, std::nullopt, lines);
    }
    // Runs even without a key window, as do the picker and alert steps below.
    describeKeyboard(lines);
    if (const UIImagePickerController* picker = UIImagePickerController::presented()) {
        // The system's photo library over the app, answered with `photo FILE` or `photo cancel`.
        const char* source = picker->sourceType == UIImagePickerControllerSourceType::Camera ? "camera"
                             : picker->sourceType == UIImagePickerControllerSourceType::SavedPhotosAlbum
                                 ? "saved photos"
                                 : "photo library";
        lines.push_back(std::string("photo picker source=") + source +
                        (picker->presentation() == UIImagePickerController::Presentation::Popover
                             ? " in a popover"
                             : "") +
                        (picker->allowsEditing ? " editing" : ""));
    }
    for (const auto& alert : UIAlertView::shownAlerts()) {
        // Being in the list isn't enough: an alert that isn't visible gets no line.
        if (!alert->isVisible()) {
            continue;
        }
        std::string line = "alert title=" + quoted(alert->title()) + " message=" + quoted(alert->message());
        const auto& buttons = alert->buttonTitles();
        // Gives for example: alert title="Quit?" message="" [0] "No" [1] "Yes".
        for (std::size_t index = 0; index < buttons.size(); ++index) {
            line += " [" + std::to_string(index) + "] " + quoted(buttons[index]);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace uikit
