#include "runtime/device/ControlCommand.h"

#include "runtime/device/DeviceSession.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

namespace uikit {

namespace {

using Kind = ControlCommand::Kind;

// A run of separators counts as one and no empty word is ever produced, which lets callers read
// the first character of a word unchecked. For example " tap\t10  20\r" gives "tap", "10" and
// "20". Treating '\r' as a separator makes lines with Windows endings parse like the others.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t position = 0;
    while (position < line.size()) {
        std::size_t start = line.find_first_not_of(" \t\r", position);
        // Only separators are left, as at the end of "quit  ", so there is no further word.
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

// Accepts a word only if all of it is a number that fits the type. from_chars skips no spaces and
// takes no leading '+', and it takes '-' only for signed types, so "-1" is refused as unsigned but
// accepted as int.
template <class Number>
std::optional<Number> parseWhole(std::string_view word) {
    Number number{};
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    // The error covers words without digits and values out of range. The end check catches
    // leftovers: "12x" parses as 12 but stops at the 'x'.
    if (error != std::errc() || end != word.data() + word.size()) {
        return std::nullopt;
    }
    return number;
}

std::optional<double> parseFinite(std::string_view word) {
    double number = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    // from_chars also understands "inf" and "nan", which would pass the other two checks and then
    // upset later arithmetic on times and points.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

// The match is exact and case-sensitive, so "Began" gives no phase.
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
    command.kind = Kind::Malformed;
    command.error = std::move(error);
    return command;
}

// What a command's reader is given: the words after the command's name and, for the commands
// that take text with spaces, the line the name is part of.
struct Arguments {
    std::string_view line;
    std::string_view name;
    std::span<const std::string_view> words;

    std::size_t count() const { return words.size(); }
    std::string_view operator[](std::size_t index) const { return words[index]; }

    // What follows the name and one separator, without the line's end.
    std::string_view restOfLine() const {
        const std::size_t start = static_cast<std::size_t>(name.data() + name.size() - line.data()) + 1;
        std::string_view rest = start < line.size() ? line.substr(start) : std::string_view();
        while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) {
            rest.remove_suffix(1);
        }
        return rest;
    }
    // The rest of the line without the spaces and tabs around it: those are the file's.
    std::string_view trimmedRestOfLine() const {
        const std::string_view rest = restOfLine();
        const std::size_t first = rest.find_first_not_of(" \t");
        if (first == std::string_view::npos) {
            return {};
        }
        return rest.substr(first, rest.find_last_not_of(" \t") - first + 1);
    }
};

// Reads a command's arguments into it; false when they don't fit the command's usage. A reader
// that can say more precisely what is wrong sets the command's error itself.
using ReadArguments = bool (*)(const Arguments&, ControlCommand&);

bool readNothing(const Arguments& arguments, ControlCommand&) {
    return arguments.count() == 0;
}

bool readFrameCount(const Arguments& arguments, ControlCommand& command) {
    const std::optional<unsigned> frames =
        arguments.count() == 1 ? parseWhole<unsigned>(arguments[0]) : std::nullopt;
    if (!frames) {
        return false;
    }
    command.frames = *frames;
    return true;
}

bool readSeconds(const Arguments& arguments, ControlCommand& command) {
    const std::optional<double> seconds = arguments.count() == 1 ? parseFinite(arguments[0]) : std::nullopt;
    if (!seconds || *seconds < 0) {
        return false;
    }
    command.seconds = *seconds;
    return true;
}

bool readButtonIndex(const Arguments& arguments, ControlCommand& command) {
    const std::optional<int> index = arguments.count() == 1 ? parseWhole<int>(arguments[0]) : std::nullopt;
    if (!index || *index < 0) {
        return false;
    }
    command.buttonIndex = *index;
    return true;
}

bool readUrlAndSourceApplication(const Arguments& arguments, ControlCommand& command) {
    if (arguments.count() < 1 || arguments.count() > 2) {
        return false;
    }
    command.url = arguments[0];
    if (arguments.count() == 2) {
        command.sourceApplication = arguments[1];
    }
    return true;
}

bool readUrl(const Arguments& arguments, ControlCommand& command) {
    if (arguments.count() != 1) {
        return false;
    }
    command.url = arguments[0];
    return true;
}

bool readTouch(const Arguments& arguments, ControlCommand& command) {
    if (arguments.count() != 4) {
        return false;
    }
    const std::optional<UITouchPhase> phase = parsePhase(arguments[0]);
    const std::optional<std::intptr_t> identifier = parseWhole<std::intptr_t>(arguments[1]);
    const std::optional<double> x = parseFinite(arguments[2]);
    const std::optional<double> y = parseFinite(arguments[3]);
    if (!phase) {
        command.error = "touch phase must be began, moved, ended or cancelled";
        return false;
    }
    if (!identifier || !x || !y) {
        command.error = "touch takes a whole-number id and two numbers X Y";
        return false;
    }
    command.touchPhase = *phase;
    command.touch = UITouch{*identifier, CGPoint{*x, *y}};
    return true;
}

bool readTapPoint(const Arguments& arguments, ControlCommand& command) {
    const std::optional<double> x = arguments.count() == 2 ? parseFinite(arguments[0]) : std::nullopt;
    const std::optional<double> y = arguments.count() == 2 ? parseFinite(arguments[1]) : std::nullopt;
    if (!x || !y) {
        return false;
    }
    command.touch = UITouch{kTapTouchIdentifier, CGPoint{*x, *y}};
    return true;
}

bool readTypedText(const Arguments& arguments, ControlCommand& command) {
    // The text is the rest of the line after one separator, spaces and all.
    command.text = arguments.restOfLine();
    return !command.text.empty();
}

bool readKey(const Arguments& arguments, ControlCommand& command) {
    using Key = ControlCommand::KeyboardKey;
    if (arguments.count() != 1) {
        return false;
    }
    const std::string_view key = arguments[0];
    if (key != "return" && key != "backspace" && key != "dismiss") {
        return false;
    }
    command.key = key == "return" ? Key::Return : key == "backspace" ? Key::Backspace : Key::Dismiss;
    return true;
}

bool readPickerRow(const Arguments& arguments, ControlCommand& command) {
    const std::size_t count = arguments.count();
    const std::optional<int> row = count == 1 || count == 2 ? parseWhole<int>(arguments[0]) : std::nullopt;
    const std::optional<int> component = count == 2 ? parseWhole<int>(arguments[1]) : std::optional(0);
    if (!row || !component || *row < 0 || *component < 0) {
        return false;
    }
    command.pickerRow = *row;
    command.pickerComponent = *component;
    return true;
}

bool readItemTitle(const Arguments& arguments, ControlCommand& command) {
    command.itemTitle = arguments.trimmedRestOfLine();
    return !command.itemTitle.empty();
}

bool readWebOutcome(const Arguments& arguments, ControlCommand& command) {
    if (arguments.count() != 1 || (arguments[0] != "finish" && arguments[0] != "fail")) {
        return false;
    }
    command.kind = arguments[0] == "finish" ? Kind::WebFinish : Kind::WebFail;
    return true;
}

bool readPurchase(const Arguments& arguments, ControlCommand& command) {
    using Outcome = ControlCommand::PurchaseOutcome;
    if (arguments.count() != 2) {
        return false;
    }
    const std::string_view outcome = arguments[0];
    if (outcome != "complete" && outcome != "fail" && outcome != "restore") {
        return false;
    }
    command.purchaseOutcome = outcome == "complete" ? Outcome::Complete
                              : outcome == "fail"   ? Outcome::Fail
                                                    : Outcome::Restore;
    command.productIdentifier = arguments[1];
    return true;
}

bool readPaymentResult(const Arguments& arguments, ControlCommand& command) {
    using Service = ControlCommand::PaymentService;
    std::optional<Service> service;
    if (arguments.count() >= 1) {
        service = arguments[0] == "alipay"     ? std::optional(Service::Alipay)
                  : arguments[0] == "wechat"   ? std::optional(Service::WeChat)
                  : arguments[0] == "unionpay" ? std::optional(Service::UnionPay)
                  : arguments[0] == "tenpay"   ? std::optional(Service::Tenpay)
                                               : std::nullopt;
    }
    if (!service || arguments.count() < 2) {
        return false;
    }
    const std::string serviceName(arguments[0]);
    const bool takesDetail = *service == Service::Alipay || *service == Service::Tenpay;
    if (arguments.count() > (takesDetail ? 3u : 2u)) {
        command.error = takesDetail ? "pay-result " + serviceName + " takes a code and one detail"
                                    : "pay-result " + serviceName + " takes only a code";
        return false;
    }
    const std::string_view code = arguments[1];
    if (*service == Service::UnionPay) {
        if (code != "success" && code != "fail" && code != "cancel") {
            command.error = "pay-result unionpay takes success, fail or cancel";
            return false;
        }
    } else if (!parseWhole<int>(code)) {
        command.error = "pay-result " + serviceName + " takes a whole-number code";
        return false;
    }
    command.paymentService = *service;
    command.paymentCode = code;
    if (arguments.count() == 3) {
        command.paymentDetail = arguments[2];
    }
    return true;
}

bool readPicture(const Arguments& arguments, ControlCommand& command) {
    if (arguments.count() == 0) {
        return false;
    }
    // A path may hold spaces, not at its ends; a file named "cancel" is picked as ./cancel.
    if (!(arguments.count() == 1 && arguments[0] == "cancel")) {
        command.picturePath = arguments.trimmedRestOfLine();
    }
    return true;
}

// One control command: its name on the line, how its arguments are read, what it does (the kind
// of command it makes, and the session's step that runs it) and the error line for arguments that
// don't fit. The README's table of commands is the user's side of this one.
struct ControlCommandRow {
    std::string_view name;
    ReadArguments read;
    Kind kind;
    ControlAction action;
    std::string_view usage;
};

using Session = DeviceSession;

constexpr ControlCommandRow kControlCommands[] = {
    {"frames", readFrameCount, Kind::Frames, &Session::waitForFrames,
     "frames takes one whole number of frames"},
    {"wait", readSeconds, Kind::Wait, &Session::waitOnClock,
     "wait takes one number of seconds, not negative"},
    {"background", readNothing, Kind::Background, &Session::enterBackground, "background takes no arguments"},
    {"foreground", readNothing, Kind::Foreground, &Session::enterForeground, "foreground takes no arguments"},
    {"open-url", readUrlAndSourceApplication, Kind::OpenUrl, &Session::openUrl,
     "open-url takes a URL and, optionally, the source application"},
    {"handle-url", readUrl, Kind::HandleUrl, &Session::handleUrl, "handle-url takes one URL"},
    {"touch", readTouch, Kind::Touch, &Session::deliverTouch,
     "touch takes began|moved|ended|cancelled, an id and the points X Y"},
    {"tap", readTapPoint, Kind::Tap, &Session::tap, "tap takes the points X Y"},
    {"type", readTypedText, Kind::Type, &Session::type, "type takes the text to type"},
    {"key", readKey, Kind::Key, &Session::pressKey, "key takes return, backspace or dismiss"},
    {"pick", readPickerRow, Kind::Pick, &Session::pick,
     "pick takes a row and, optionally, a component, each from 0"},
    {"bar", readItemTitle, Kind::Bar, &Session::tapBarItem, "bar takes the title of an item"},
    {"screen", readNothing, Kind::Screen, &Session::writeScreen, "screen takes no arguments"},
    {"alert", readButtonIndex, Kind::Alert, &Session::pressAlertButton,
     "alert takes the index of a button, from 0"},
    // finish or fail: the reader makes a WebFail of the latter.
    {"web", readWebOutcome, Kind::WebFinish, &Session::endWebLoad, "web takes finish or fail"},
    {"purchase", readPurchase, Kind::Purchase, &Session::answerPurchase,
     "purchase takes complete|fail|restore and a product id"},
    {"photo", readPicture, Kind::Photo, &Session::answerPhotoPicker, "photo takes a picture file or cancel"},
    {"pay-result", readPaymentResult, Kind::PayResult, &Session::answerPayment,
     "pay-result takes alipay|wechat|unionpay|tenpay and the library's result code"},
    {"quit", readNothing, Kind::Quit, &Session::quit, "quit takes no arguments"},
};

}  // namespace

ControlCommand parseControlLine(std::string_view line) {
    const std::vector<std::string_view> words = splitWords(line);
    if (words.empty() || words.front().front() == '#') {
        return ControlCommand{};
    }
    const std::string_view name = words.front();
    for (const ControlCommandRow& row : kControlCommands) {
        if (row.name != name) {
            continue;
        }
        ControlCommand command;
        command.kind = row.kind;
        command.action = row.action;
        const Arguments arguments{line, name, std::span(words).subspan(1)};
        if (!row.read(arguments, command)) {
            return malformed(command.error.empty() ? std::string(row.usage) : std::move(command.error));
        }
        return command;
    }
    return malformed("unknown command '" + std::string(name) + "'");
}

}  // namespace uikit
