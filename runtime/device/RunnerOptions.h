#pragma once

#include <optional>
#include <string>
#include <vector>

namespace uikit {

// The command line of the client:
//   gameclient [--bundle DIR] [--home DIR] [--frames N | --seconds S] [--control FILE] [--log FILE]
struct RunnerOptions {
    std::string bundlePath;  // empty: the build's default bundle
    std::string homePath;    // empty: the default home
    std::optional<unsigned> frames;
    std::optional<double> seconds;
    std::string controlPath;  // "-" is standard input; empty: none
    std::string logPath;      // empty: standard output
    bool showHelp = false;
};

struct ParsedRunnerOptions {
    RunnerOptions options;
    std::string error;  // empty when the command line is good
};

// Takes the arguments after the program name; "--name value" and "--name=value" both work.
ParsedRunnerOptions parseRunnerOptions(const std::vector<std::string>& arguments);

// $XDG_DATA_HOME/gameclient, else $HOME/.local/share/gameclient; empty when neither is set.
std::string defaultHomePath(const char* xdgDataHome, const char* home);

inline constexpr char kRunnerUsage[] =
    "usage: gameclient [--bundle DIR] [--home DIR] [--frames N | --seconds S] [--control FILE] [--log FILE]";

}  // namespace uikit
