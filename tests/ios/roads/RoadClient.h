#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/ios/roads/RoadScreen.h"

namespace roads {

// The client process driven through its control commands on standard input, its log read back
// from standard output (standard error joins it, so a sanitizer's report shows with the rest).
// Every wait has a time-out: a road that stalls fails with the log's tail, it never hangs.
class RoadClient {
public:
    using Duration = std::chrono::milliseconds;
    static constexpr Duration kPatience = std::chrono::seconds(15);

    // Starts `program --bundle BUNDLE --home HOME --control - OPTIONS...` with these extra
    // environment variables.
    RoadClient(const std::string& program, const std::string& bundle, const std::string& home,
               const std::map<std::string, std::string>& environment,
               const std::vector<std::string>& options = {});
    ~RoadClient();
    RoadClient(const RoadClient&) = delete;
    RoadClient& operator=(const RoadClient&) = delete;

    // Sends the commands (one or more lines) and returns once the client has run them all, with
    // the log lines written meanwhile (those up to the time-out, when it passed first).
    std::vector<std::string> run(const std::string& commands);
    Screen screen();
    // Reads the screen until it satisfies the condition, letting the client's clock move a little
    // between looks; nothing when it still does not after the time-out.
    std::optional<Screen> waitForScreen(const std::function<bool(const Screen&)>& condition,
                                        Duration timeout = kPatience);
    // Waits until a line of the log from `from` on (an index into log()) contains the text;
    // returns that line.
    std::optional<std::string> waitForLog(const std::string& text, std::size_t from = 0,
                                          Duration timeout = kPatience);
    void tap(const ScreenView& view);
    // Waits until the condition holds, reading what the client writes meanwhile: a client whose
    // log fills the pipe would stall. False when it still does not hold after the time-out.
    bool drainUntil(const std::function<bool()>& condition, Duration timeout = kPatience);

    const std::vector<std::string>& log() const { return log_; }
    // The last lines of the log, for a failure message.
    std::string tail(std::size_t count = 60) const;

    // Sends quit, waits for the process to end and returns its exit code (-1 when it had to be
    // killed or died of a signal).
    int quit();
    // As quit, with the signal (0: none, for a run that ends by itself) in place of the command.
    int stopWith(int signalNumber);

private:
    void send(const std::string& line);
    // Reads what the process wrote until the deadline or until a new line satisfies the condition.
    bool readUntil(const std::function<bool(const std::string&)>& condition,
                   std::chrono::steady_clock::time_point deadline);
    // Reads what the client writes for a while.
    void drain(Duration duration);
    int waitForExit(Duration timeout);

    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string partialLine_;
    std::vector<std::string> log_;
    std::size_t linesSent_ = 0;
    bool outputClosed_ = false;
    std::optional<int> exitCode_;
};

}  // namespace roads
