#include "runtime/device/ScreenDescription.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "runtime/uikit/NSRange.h"
#include "runtime/uikit/UIAlertView.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIButton.h"
#include "runtime/uikit/UIImagePickerController.h"
#include "runtime/uikit/UIKeyboard.h"
#include "runtime/uikit/UILabel.h"
#include "runtime/uikit/UIPickerView.h"
#include "runtime/uikit/UITextField.h"
#include "runtime/uikit/UIToolbar.h"
#include "runtime/uikit/UIWindow.h"

namespace uikit {

namespace {

// The class as its developer wrote it, without the namespaces.
std::string className(const UIView& view) {
    const char* mangled = typeid(view).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled != nullptr ? demangled.get() : mangled;
    const std::size_t separator = name.rfind("::");
    return separator == std::string::npos ? name : name.substr(separator + 2);
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string quoted(const std::string& text) {
    std::string result = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            result += '\\';
        }
        result += c == '\n' ? ' ' : c;
    }
    return result + "\"";
}

}  // namespace

std::string ScreenDescription::describeView(const UIView& view) {
    const CGPoint origin = view.convertPointToView(CGPoint{}, nullptr);
    const CGSize size = view.frame().size;
    std::string line = className(view) + " tag=" + std::to_string(view.tag()) + " frame=(" +
                       number(origin.x) + "," + number(origin.y) + " " + number(size.width) + "x" +
                       number(size.height) + ")";
    if (const auto* button = dynamic_cast<const UIButton*>(&view)) {
        if (!button->currentTitle().empty()) {
            line += " title=" + quoted(button->currentTitle());
        }
        if (!button->isEnabled()) {
            line += " disabled";
        }
    } else if (const auto* field = dynamic_cast<const UITextField*>(&view)) {
        // A password field shows its dots, never its text.
        const std::string shown =
            field->isSecureTextEntry() ? std::string(utf16Length(field->text()), '*') : field->text();
        line += " text=" + quoted(shown);
        if (field->text().empty() && !field->placeholder().empty()) {
            line += " placeholder=" + quoted(field->placeholder());
        }
        if (!field->isEnabled()) {
            line += " disabled";
        }
        if (field->isFirstResponder()) {
            line += " editing";
        }
    } else if (const auto* label = dynamic_cast<const UILabel*>(&view)) {
        line += " text=" + quoted(label->text());
    }
    if (view.isHidden()) {
        line += " hidden";
    }
    if (!view.isUserInteractionEnabled()) {
        line += " untouchable";
    }
    return line;
}

void ScreenDescription::describe(const UIView& view, std::size_t depth, std::vector<std::string>& lines) {
    lines.push_back(std::string(depth * 2, ' ') + describeView(view));
    // What a hidden view holds is not on screen either.
    if (view.isHidden()) {
        return;
    }
    for (const auto& subview : view.subviews()) {
        describe(*subview, depth + 1, lines);
    }
}

void ScreenDescription::describeKeyboard(std::vector<std::string>& lines) {
    if (!UIKeyboard::isShown()) {
        return;
    }
    const std::shared_ptr<UIView> inputView = UIKeyboard::shownInputView();
    if (!inputView) {
        lines.emplace_back("keyboard keys");
    } else if (const auto picker = std::dynamic_pointer_cast<UIPickerView>(inputView)) {
        // The rows by index, as "pick" takes them.
        for (int component = 0; component < picker->numberOfComponents(); ++component) {
            std::string line = "keyboard picker component " + std::to_string(component) + " selected " +
                               std::to_string(picker->selectedRowInComponent(component));
            for (int row = 0; row < picker->numberOfRowsInComponent(component); ++row) {
                line += " [" + std::to_string(row) + "] " +
                        quoted(picker->titleForRowForComponent(row, component).value_or(""));
            }
            lines.push_back(std::move(line));
        }
    } else {
        lines.push_back("keyboard " + className(*inputView));
    }
    if (const auto bar = std::dynamic_pointer_cast<UIToolbar>(UIKeyboard::shownInputAccessoryView())) {
        // The items by title, as "bar" takes them.
        std::string line = "keyboard bar";
        for (const auto& item : bar->items()) {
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
        describe(*window, 0, lines);
    }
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
        if (!alert->isVisible()) {
            continue;
        }
        std::string line = "alert title=" + quoted(alert->title()) + " message=" + quoted(alert->message());
        const auto& buttons = alert->buttonTitles();
        for (std::size_t index = 0; index < buttons.size(); ++index) {
            line += " [" + std::to_string(index) + "] " + quoted(buttons[index]);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace uikit
