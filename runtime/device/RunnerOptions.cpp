/*
 * Reads the client's arguments from left to right into RunnerOptions and works out the default
 * home folder. The first bad argument ends the parse with a message in the result's error, so the
 * options count only when that is empty. The number helpers return nothing for text they can't use
 * in full, and the parser turns that into its message.
 */
#include "runtime/device/RunnerOptions.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace uikit {

namespace {

// The whole text must be one number: "30" gives 30, while "30x", "-5", "0" and a value too large
// for unsigned are refused.
std::optional<unsigned> parseFrameCount(const std::string& text) {
    unsigned frames = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frames);
    if (error != std::errc() || end != text.data() + text.size() || frames == 0) {
        return std::nullopt;
    }
    return frames;
}

std::optional<double> parseSeconds(const std::string& text) {
    double seconds = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // std::from_chars also reads "inf" and "nan", which would make no usable limit, hence the
    // finite check. "0.5" passes.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) || seconds <= 0) {
        return std::nullopt;
    }
    return seconds;
}

}  // namespace

ParsedRunnerOptions parseRunnerOptions(const std::vector<std::string>& arguments) {
    ParsedRunnerOptions parsed;
    RunnerOptions& options = parsed.options;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        std::string name = arguments[index];
        std::optional<std::string> value;
        // The first '=' splits name from value, so "--log=a=b" gives the value "a=b".
        if (std::size_t equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        if (name == "--help" || name == "-h") {
            options.showHelp = true;
            continue;
        }
        const bool takesValue = name == "--bundle" || name == "--home" || name == "--frames" ||
                                name == "--seconds" || name == "--control" || name == "--log";
        if (!takesValue) {
            // The argument is quoted as it was typed, since name may have lost its "=value" part.
            parsed.error = "unknown option '" + arguments[index] + "'";
            return parsed;
        }
        if (!value) {
            if (index + 1 >= arguments.size()) {
                parsed.error = name + " needs a value";
                return parsed;
            }
            value = arguments[++index];
        }
        // An empty path means "use the default" in RunnerOptions, so "--home=" is refused here and
        // not taken for that.
        if (value->empty()) {
            parsed.error = name + " needs a value";
            return parsed;
        }
        // An option given twice keeps its last value. The final else stands for --log, so a new
        // option needs a branch here as well as a place in takesValue.
        if (name == "--bundle") {
            options.bundlePath = *value;
        } else if (name == "--home") {
            options.homePath = *value;
        } else if (name == "--frames") {
            options.frames = parseFrameCount(*value);
            if (!options.frames) {
                parsed.error = "--frames takes a whole number of frames above 0";
                return parsed;
            }
        } else if (name == "--seconds") {
            options.seconds = parseSeconds(*value);
            if (!options.seconds) {
                parsed.error = "--seconds takes a number of seconds above 0";
                return parsed;
            }
        } else if (name == "--control") {
            options.controlPath = *value;
        } else {
            options.logPath = *value;
        }
    }
    // Checked after the loop, so the order of the two does not matter.
    if (options.frames && options.seconds) {
        parsed.error = "--frames and --seconds can't be given together";
    }
    return parsed;
}

std::string defaultHomePath(const char* xdgDataHome, const char* home) {
    // The XDG rule: a relative XDG_DATA_HOME is invalid and is ignored.
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        return std::string(xdgDataHome) + "/gameclient";
    }
    // An empty HOME counts as unset; otherwise the result would be a path under the root folder.
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.local/share/gameclient";
    }
    return {};
}

}  // namespace uikit
