/*
 * Starts the client as a child process with two pipes, writes control commands to one and collects
 * its output line by line from the other. Sending is asynchronous, so run ends each batch with a
 * barrier line and reads until the client answers it; screen, tap and the screen waits are built
 * on run. What is read goes through readUntil into log_, which the log searches and the failure
 * tail share. linesSent_ must keep step with the client's own line count, or barrier answers are
 * no longer recognised. The exit code is stored once, because a process can be reaped only once.
 */
#include "tests/ios/roads/RoadClient.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "tests/support/Waits.h"

extern char** environ;

namespace roads {

namespace {

// Not a command: the client answers it with an error line that names its line number, which
// tells the driver that every line before it has run.
constexpr char kBarrier[] = "road-barrier";
// How far the client's clock moves between two looks at the screen.
constexpr char kPollPause[] = "wait 0.05";
// How long the driver reads the client's output between two looks at what it waits for.
constexpr RoadClient::Duration kDrainPause{10};

std::string barrierAnswer(std::size_t lineNumber) {
    return "control: line " + std::to_string(lineNumber) + ": ";
}

}  // namespace

RoadClient::RoadClient(const std::string& program, const std::string& bundle, const std::string& home,
                       const std::map<std::string, std::string>& environment,
                       const std::vector<std::string>& options) {
    int toChild[2];
    int fromChild[2];
    // With O_CLOEXEC the child keeps just the descriptors duplicated onto 0, 1 and 2. If it
    // inherited the write end of its own input, closing ours would never give it an end of file.
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("no pipe for the client: ") + std::strerror(errno));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDERR_FILENO);

    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        // An inherited variable is left out when the caller gives one of the same name, so the
        // child doesn't receive the name twice. The name is the part before the first '='.
        if (environment.count(entry.substr(0, entry.find('='))) == 0) {
            variables.push_back(entry);
        }
    }
    for (const auto& [name, value] : environment) {
        variables.push_back(name + "=" + value);
    }
    // The pointers refer into the strings of variables, which must not grow or change from here
    // until the spawn. The same holds for arguments and argv below.
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> arguments = {program, "--bundle", bundle, "--home", home, "--control", "-"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its copies of the child's ends. While it held the output's write end, read
    // would never report the end of file that marks a client that is gone.
    close(toChild[0]);
    close(fromChild[1]);
    input_ = toChild[1];
    output_ = fromChild[0];
    if (spawned != 0) {
        pid_ = -1;
        // posix_spawn returns its error number instead of setting errno, so the message is made
        // from the return value.
        throw std::runtime_error("can't start " + program + ": " + std::strerror(spawned));
    }
    // A client that died must fail the road, not the test process with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
}

RoadClient::~RoadClient() {
    if (pid_ > 0 && !exitCode_) {
        quit();
    }
    if (input_ >= 0) {
        close(input_);
    }
    if (output_ >= 0) {
        close(output_);
    }
}

// Writes the line in as many pieces as the pipe takes. A line that can't be written in full is
// dropped without being counted.
void RoadClient::send(const std::string& line) {
    const std::string text = line + "\n";
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = write(input_, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return;
        }
        written += static_cast<std::size_t>(count);
    }
    ++linesSent_;
}

bool RoadClient::readUntil(const std::function<bool(const std::string&)>& condition,
                           std::chrono::steady_clock::time_point deadline) {
    char buffer[4096];
    while (!outputClosed_) {
        // The remaining time is worked out anew on each pass, so interrupted polls and unrelated
        // output don't extend the deadline.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd readable{output_, POLLIN, 0};
        const int ready = poll(&readable, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return false;
        }
        const ssize_t count = read(output_, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            outputClosed_ = true;
            break;
        }
        partialLine_.append(buffer, static_cast<std::size_t>(count));
        bool satisfied = false;
        std::size_t newline;
        // One read may bring several lines or a part of one. Every complete line is logged, even
        // after a match, and an unfinished one stays in partialLine_ for the next read.
        while ((newline = partialLine_.find('\n')) != std::string::npos) {
            log_.push_back(partialLine_.substr(0, newline));
            partialLine_.erase(0, newline + 1);
            satisfied = satisfied || condition(log_.back());
        }
        if (satisfied) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> RoadClient::run(const std::string& commands) {
    std::size_t start = 0;
    while (start <= commands.size()) {
        // For "pick 2\nbar 确定" this sends two lines. At the last one find returns npos, min turns
        // that into the size, and start then passes the end and stops the loop. Empty lines are
        // skipped.
        const std::size_t end = std::min(commands.find('\n', start), commands.size());
        if (end > start) {
            send(commands.substr(start, end - start));
        }
        start = end + 1;
    }
    send(kBarrier);
    const std::string answer = barrierAnswer(linesSent_);
    const std::size_t from = log_.size();
    const bool done = readUntil([&](const std::string& line) { return line.rfind(answer, 0) == 0; },
                                std::chrono::steady_clock::now() + kPatience);
    std::vector<std::string> written(log_.begin() + static_cast<std::ptrdiff_t>(from), log_.end());
    if (done) {
        written.pop_back();  // the barrier's own answer
    }
    return written;
}

Screen RoadClient::screen() {
    std::vector<std::string> lines;
    for (const std::string& line : run("screen")) {
        if (line.rfind("screen: ", 0) == 0) {
            lines.push_back(line);
        }
    }
    return Screen::parse(lines);
}

std::optional<Screen> RoadClient::waitForScreen(const std::function<bool(const Screen&)>& condition,
                                                Duration timeout) {
    std::optional<Screen> satisfying;
    testsupport::waitUntil(
        [&] {
            Screen seen = screen();
            if (condition(seen)) {
                satisfying = std::move(seen);
                return true;
            }
            if (outputClosed_) {
                // Returning true merely ends the wait early; satisfying is still empty, so the
                // caller gets nothing.
                return true;  // the client is gone: no screen will come
            }
            run(kPollPause);
            return false;
        },
        timeout, Duration::zero());
    return satisfying;
}

std::optional<std::string> RoadClient::waitForLog(const std::string& text, std::size_t from,
                                                  Duration timeout) {
    // Lines already read come first, since an earlier run may have taken in the awaited line and
    // the client won't write it again.
    for (std::size_t index = from; index < log_.size(); ++index) {
        if (log_[index].find(text) != std::string::npos) {
            return log_[index];
        }
    }
    if (readUntil([&](const std::string& line) { return line.find(text) != std::string::npos; },
                  std::chrono::steady_clock::now() + timeout)) {
        return log_.back();
    }
    return std::nullopt;
}

void RoadClient::tap(const ScreenView& view) {
    run(view.tapCommand());
}

bool RoadClient::drainUntil(const std::function<bool()>& condition, Duration timeout) {
    return testsupport::waitUntil(
        [&] {
            if (condition()) {
                return true;
            }
            drain(kDrainPause);
            // The condition is tested again after the drain, so a change during the last pause
            // still counts.
            return condition();
        },
        timeout, Duration::zero());
}

void RoadClient::drain(Duration duration) {
    if (outputClosed_) {
        // With its output closed, readUntil would return at once; polling no descriptors sleeps
        // for the duration instead, so drainUntil doesn't spin.
        poll(nullptr, 0, static_cast<int>(duration.count()));
        return;
    }
    readUntil([](const std::string&) { return false; }, std::chrono::steady_clock::now() + duration);
}

std::string RoadClient::tail(std::size_t count) const {
    // The screens the driver read and its barriers' answers would crowd out what happened.
    std::vector<const std::string*> lines;
    // Goes backwards to gather the newest count lines that qualify, then prints them in reverse to
    // restore their order.
    for (auto line = log_.rbegin(); line != log_.rend() && lines.size() < count; ++line) {
        if (line->rfind("screen: ", 0) != 0 && line->find(kBarrier) == std::string::npos) {
            lines.push_back(&*line);
        }
    }
    std::string text = "--- the client's log, last lines but screens ---\n";
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        text += **line + "\n";
    }
    return text + partialLine_;
}

int RoadClient::waitForExit(Duration timeout) {
    std::optional<int> exitCode;
    // What it still writes is read, so that a full pipe never holds up its exit.
    const bool exited = drainUntil(
        [&] {
            int status = 0;
            // WNOHANG keeps the check from blocking, so drainUntil can go on reading between
            // checks. A successful call reaps the process, after which its pid must not be waited
            // for again.
            const pid_t ended = waitpid(pid_, &status, WNOHANG);
            if (ended == pid_) {
                exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            } else if (ended < 0 && errno != EINTR) {
                exitCode = -1;
            }
            return exitCode.has_value();
        },
        timeout);
    if (!exited) {
        kill(pid_, SIGKILL);
        // SIGKILL can't be caught or ignored, so this blocking wait collects the killed child and
        // leaves no zombie.
        waitpid(pid_, nullptr, 0);
        return -1;
    }
    return *exitCode;
}

int RoadClient::quit() {
    if (exitCode_) {
        return *exitCode_;
    }
    send("quit");
    // Closing the input also gives the client an end of file after the command. The -1 keeps the
    // destructor from closing the descriptor twice.
    close(input_);
    input_ = -1;
    exitCode_ = waitForExit(kPatience);
    return *exitCode_;
}

int RoadClient::stopWith(int signalNumber) {
    if (exitCode_) {
        return *exitCode_;
    }
    // Unlike quit, this leaves the input open, so the client sees no end of file while it
    // finishes.
    if (signalNumber != 0) {
        kill(pid_, signalNumber);
    }
    exitCode_ = waitForExit(kPatience);
    return *exitCode_;
}

}  // namespace roads
