#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "runtime/device/ControlCommand.h"
#include "runtime/device/TouchRouter.h"
#include "runtime/foundation/RunLoop.h"
#include "runtime/foundation/Value.h"

namespace uikit {

// The device's side of a run, on the main run loop: launches the application, runs control
// commands in order (each after the previous one has finished), watches the frame and time limits
// and stops the application in the device's order. It never sleeps and reads only the installed
// clock, so tests drive it with a ManualClock; the process runner drives it in real time.
class DeviceSession {
public:
    // How many frames the director has drawn since launch.
    using FrameCounter = std::function<unsigned()>;

    explicit DeviceSession(FrameCounter framesDrawn);
    ~DeviceSession();
    DeviceSession(const DeviceSession&) = delete;
    DeviceSession& operator=(const DeviceSession&) = delete;

    // Stop once the director has drawn this many frames in all.
    void setFrameLimit(unsigned frames) { frameLimit_ = frames; }
    // Stop this many seconds after launch.
    void setTimeLimit(double seconds) { timeLimit_ = seconds; }

    void launch(const foundation::Value& launchOptions = {});

    // Lines are numbered in the order they arrive, from 1.
    void addControlLine(std::string line);
    // Runs what is due: the next commands whose predecessors have finished, and the limits.
    // Call it after every turn of the run loop.
    void poll();

    void requestStop() { stopRequested_ = true; }
    bool stopRequested() const { return stopRequested_; }
    // Resign active, enter the background and terminate, in the application's order; once.
    void stop();

    bool isIdle() const { return waiting_ == Waiting::Nothing && pendingLines_.empty(); }

    // What the control commands do, one step a command; the command table names each. A step
    // that can't be done writes an error line that names the control file's line.
    void waitForFrames(std::size_t lineNumber, const ControlCommand& command);
    void waitOnClock(std::size_t lineNumber, const ControlCommand& command);
    void enterBackground(std::size_t lineNumber, const ControlCommand& command);
    void enterForeground(std::size_t lineNumber, const ControlCommand& command);
    void openUrl(std::size_t lineNumber, const ControlCommand& command);
    void handleUrl(std::size_t lineNumber, const ControlCommand& command);
    void deliverTouch(std::size_t lineNumber, const ControlCommand& command);
    void tap(std::size_t lineNumber, const ControlCommand& command);
    // Types through the editing field's delegate, one character a key.
    void type(std::size_t lineNumber, const ControlCommand& command);
    void pressKey(std::size_t lineNumber, const ControlCommand& command);
    // A finger on what the keyboard shows for the editing field: its picker, its bar's items.
    void pick(std::size_t lineNumber, const ControlCommand& command);
    void tapBarItem(std::size_t lineNumber, const ControlCommand& command);
    void writeScreen(std::size_t lineNumber, const ControlCommand& command);
    void pressAlertButton(std::size_t lineNumber, const ControlCommand& command);
    // Ends the load of the newest web view of either kind, as its page would.
    void endWebLoad(std::size_t lineNumber, const ControlCommand& command);
    void answerPurchase(std::size_t lineNumber, const ControlCommand& command);
    // The payment library answers the payment it is waiting on, as its service would.
    void answerPayment(std::size_t lineNumber, const ControlCommand& command);
    void answerPhotoPicker(std::size_t lineNumber, const ControlCommand& command);
    void quit(std::size_t lineNumber, const ControlCommand& command);

private:
    enum class Waiting { Nothing, Frames, Clock };

    struct PendingLine {
        std::size_t number;
        std::string text;
    };

    void run(std::size_t lineNumber, const ControlCommand& command);
    bool waitIsOver() const;
    // Shows or hides the keyboard as a field begins or ends editing.
    void followFirstResponder();
    void startTimeLimit();

    FrameCounter framesDrawn_;
    TouchRouter touchRouter_;
    std::optional<unsigned> frameLimit_;
    std::optional<double> timeLimit_;
    std::optional<foundation::TimerId> timeLimitTimer_;
    bool timeLimitReached_ = false;

    std::deque<PendingLine> pendingLines_;
    std::size_t linesReceived_ = 0;
    Waiting waiting_ = Waiting::Nothing;
    unsigned waitForFrame_ = 0;
    std::optional<foundation::TimerId> waitTimer_;
    bool waitTimerFired_ = false;

    bool stopRequested_ = false;
    bool stopped_ = false;
};

}  // namespace uikit
