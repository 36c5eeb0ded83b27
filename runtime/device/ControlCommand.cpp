#include "runtime/device/ControlCommand.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace uikit {

namespace {

std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t position = 0;
    while (position < line.size()) {
        std::size_t start = line.find_first_not_of(" \t\r", position);
        if (start == std::string_view::npos) {
            break;
        }
        std::size_t end = line.find_first_of(" \t\r", start);
        if (end == std::string_view::npos) {
            end = line.size();
        }
        words.push_back(line.substr(start, end - start));
        position = end;
    }
    return words;
}

template <class Number>
std::optional<Number> parseWhole(std::string_view word) {
    Number number{};
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    if (error != std::errc() || end != word.data() + word.size()) {
        return std::nullopt;
    }
    return number;
}

std::optional<double> parseFinite(std::string_view word) {
    double number = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

std::optional<UITouchPhase> parsePhase(std::string_view word) {
    if (word == "began") {
        return UITouchPhase::Began;
    }
    if (word == "moved") {
        return UITouchPhase::Moved;
    }
    if (word == "ended") {
        return UITouchPhase::Ended;
    }
    if (word == "cancelled") {
        return UITouchPhase::Cancelled;
    }
    return std::nullopt;
}

ControlCommand malformed(std::string error) {
    ControlCommand command;
    command.kind = ControlCommand::Kind::Malformed;
    command.error = std::move(error);
    return command;
}

ControlCommand ofKind(ControlCommand::Kind kind) {
    ControlCommand command;
    command.kind = kind;
    return command;
}

// What follows the command's name and one separator, without the line's end.
std::string_view restOfLine(std::string_view line, std::string_view name) {
    const std::size_t start = static_cast<std::size_t>(name.data() + name.size() - line.data()) + 1;
    std::string_view rest = start < line.size() ? line.substr(start) : std::string_view();
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) {
        rest.remove_suffix(1);
    }
    return rest;
}

ControlCommand parsePayResult(const std::vector<std::string_view>& words) {
    using Service = ControlCommand::PaymentService;
    const std::size_t arguments = words.size() - 1;
    std::optional<Service> service;
    if (arguments >= 1) {
        service = words[1] == "alipay"     ? std::optional(Service::Alipay)
                  : words[1] == "wechat"   ? std::optional(Service::WeChat)
                  : words[1] == "unionpay" ? std::optional(Service::UnionPay)
                  : words[1] == "tenpay"   ? std::optional(Service::Tenpay)
                                           : std::nullopt;
    }
    if (!service || arguments < 2) {
        return malformed("pay-result takes alipay|wechat|unionpay|tenpay and the library's result code");
    }
    const bool takesDetail = *service == Service::Alipay || *service == Service::Tenpay;
    if (arguments > (takesDetail ? 3u : 2u)) {
        return malformed(takesDetail ? "pay-result " + std::string(words[1]) + " takes a code and one detail"
                                     : "pay-result " + std::string(words[1]) + " takes only a code");
    }
    const std::string_view code = words[2];
    if (*service == Service::UnionPay) {
        if (code != "success" && code != "fail" && code != "cancel") {
            return malformed("pay-result unionpay takes success, fail or cancel");
        }
    } else if (!parseWhole<int>(code)) {
        return malformed("pay-result " + std::string(words[1]) + " takes a whole-number code");
    }
    ControlCommand command = ofKind(ControlCommand::Kind::PayResult);
    command.paymentService = *service;
    command.paymentCode = code;
    if (arguments == 3) {
        command.paymentDetail = words[3];
    }
    return command;
}

}  // namespace

ControlCommand parseControlLine(std::string_view line) {
    std::vector<std::string_view> words = splitWords(line);
    if (words.empty() || words.front().front() == '#') {
        return ofKind(ControlCommand::Kind::Blank);
    }
    const std::string_view name = words.front();
    const std::size_t arguments = words.size() - 1;

    if (name == "frames") {
        std::optional<unsigned> frames = arguments == 1 ? parseWhole<unsigned>(words[1]) : std::nullopt;
        if (!frames) {
            return malformed("frames takes one whole number of frames");
        }
        ControlCommand command = ofKind(ControlCommand::Kind::Frames);
        command.frames = *frames;
        return command;
    }
    if (name == "wait") {
        std::optional<double> seconds = arguments == 1 ? parseFinite(words[1]) : std::nullopt;
        if (!seconds || *seconds < 0) {
            return malformed("wait takes one number of seconds, not negative");
        }
        ControlCommand command = ofKind(ControlCommand::Kind::Wait);
        command.seconds = *seconds;
        return command;
    }
    if (name == "background" || name == "foreground" || name == "quit" || name == "screen") {
        if (arguments != 0) {
            return malformed(std::string(name) + " takes no arguments");
        }
        return ofKind(name == "background"   ? ControlCommand::Kind::Background
                      : name == "foreground" ? ControlCommand::Kind::Foreground
                      : name == "screen"     ? ControlCommand::Kind::Screen
                                             : ControlCommand::Kind::Quit);
    }
    if (name == "alert") {
        std::optional<int> index = arguments == 1 ? parseWhole<int>(words[1]) : std::nullopt;
        if (!index || *index < 0) {
            return malformed("alert takes the index of a button, from 0");
        }
        ControlCommand command = ofKind(ControlCommand::Kind::Alert);
        command.buttonIndex = *index;
        return command;
    }
    if (name == "open-url") {
        if (arguments < 1 || arguments > 2) {
            return malformed("open-url takes a URL and, optionally, the source application");
        }
        ControlCommand command = ofKind(ControlCommand::Kind::OpenUrl);
        command.url = words[1];
        if (arguments == 2) {
            command.sourceApplication = words[2];
        }
        return command;
    }
    if (name == "handle-url") {
        if (arguments != 1) {
            return malformed("handle-url takes one URL");
        }
        ControlCommand command = ofKind(ControlCommand::Kind::HandleUrl);
        command.url = words[1];
        return command;
    }
    if (name == "touch") {
        if (arguments != 4) {
            return malformed("touch takes began|moved|ended|cancelled, an id and the points X Y");
        }
        std::optional<UITouchPhase> phase = parsePhase(words[1]);
        std::optional<std::intptr_t> identifier = parseWhole<std::intptr_t>(words[2]);
        std::optional<double> x = parseFinite(words[3]);
        std::optional<double> y = parseFinite(words[4]);
        if (!phase) {
            return malformed("touch phase must be began, moved, ended or cancelled");
        }
        if (!identifier || !x || !y) {
            return malformed("touch takes a whole-number id and two numbers X Y");
        }
        ControlCommand command = ofKind(ControlCommand::Kind::Touch);
        command.touchPhase = *phase;
        command.touch = UITouch{*identifier, CGPoint{*x, *y}};
        return command;
    }
    if (name == "tap") {
        std::optional<double> x = arguments == 2 ? parseFinite(words[1]) : std::nullopt;
        std::optional<double> y = arguments == 2 ? parseFinite(words[2]) : std::nullopt;
        if (!x || !y) {
            return malformed("tap takes the points X Y");
        }
        ControlCommand command = ofKind(ControlCommand::Kind::Tap);
        command.touch = UITouch{kTapTouchIdentifier, CGPoint{*x, *y}};
        return command;
    }
    if (name == "type") {
        // The text is the rest of the line after one separator, spaces and all.
        const std::string_view text = restOfLine(line, name);
        if (text.empty()) {
            return malformed("type takes the text to type");
        }
        ControlCommand command = ofKind(ControlCommand::Kind::Type);
        command.text = text;
        return command;
    }
    if (name == "pick") {
        std::optional<int> row = arguments == 1 || arguments == 2 ? parseWhole<int>(words[1]) : std::nullopt;
        std::optional<int> component = arguments == 2 ? parseWhole<int>(words[2]) : std::optional(0);
        if (!row || !component || *row < 0 || *component < 0) {
            return malformed("pick takes a row and, optionally, a component, each from 0");
        }
        ControlCommand command = ofKind(ControlCommand::Kind::Pick);
        command.pickerRow = *row;
        command.pickerComponent = *component;
        return command;
    }
    if (name == "bar") {
        // Spaces around the title are the file's, not the title's.
        std::string_view title = restOfLine(line, name);
        const std::size_t first = title.find_first_not_of(" \t");
        title = first == std::string_view::npos ? std::string_view() : title.substr(first);
        while (!title.empty() && (title.back() == ' ' || title.back() == '\t')) {
            title.remove_suffix(1);
        }
        if (title.empty()) {
            return malformed("bar takes the title of an item");
        }
        ControlCommand command = ofKind(ControlCommand::Kind::Bar);
        command.itemTitle = title;
        return command;
    }
    if (name == "key") {
        const bool knownKey =
            arguments == 1 && (words[1] == "return" || words[1] == "backspace" || words[1] == "dismiss");
        if (!knownKey) {
            return malformed("key takes return, backspace or dismiss");
        }
        ControlCommand command = ofKind(ControlCommand::Kind::Key);
        command.key = words[1] == "return"      ? ControlCommand::KeyboardKey::Return
                      : words[1] == "backspace" ? ControlCommand::KeyboardKey::Backspace
                                                : ControlCommand::KeyboardKey::Dismiss;
        return command;
    }
    if (name == "web") {
        if (arguments != 1 || (words[1] != "finish" && words[1] != "fail")) {
            return malformed("web takes finish or fail");
        }
        return ofKind(words[1] == "finish" ? ControlCommand::Kind::WebFinish : ControlCommand::Kind::WebFail);
    }
    if (name == "purchase") {
        const bool knownOutcome =
            arguments == 2 && (words[1] == "complete" || words[1] == "fail" || words[1] == "restore");
        if (!knownOutcome) {
            return malformed("purchase takes complete|fail|restore and a product id");
        }
        ControlCommand command = ofKind(ControlCommand::Kind::Purchase);
        command.purchaseOutcome = words[1] == "complete" ? ControlCommand::PurchaseOutcome::Complete
                                  : words[1] == "fail"   ? ControlCommand::PurchaseOutcome::Fail
                                                         : ControlCommand::PurchaseOutcome::Restore;
        command.productIdentifier = words[2];
        return command;
    }
    if (name == "pay-result") {
        return parsePayResult(words);
    }
    if (name == "photo") {
        if (arguments == 0) {
            return malformed("photo takes a picture file or cancel");
        }
        // A path may hold spaces, not at its ends; a file named "cancel" is picked as ./cancel.
        ControlCommand command = ofKind(ControlCommand::Kind::Photo);
        if (!(arguments == 1 && words[1] == "cancel")) {
            const std::string_view rest = restOfLine(line, name);
            const std::size_t first = rest.find_first_not_of(" \t");
            const std::size_t last = rest.find_last_not_of(" \t");
            command.picturePath = std::string(rest.substr(first, last - first + 1));
        }
        return command;
    }
    return malformed("unknown command '" + std::string(name) + "'");
}

}  // namespace uikit
