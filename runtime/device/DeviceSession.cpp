/*
 * Plays the part of the device, the player and the outside services for the application, driven by
 * control lines. Lines queue in arrival order, and each poll parses and runs them one by one
 * through the action the parser attached, until a wait holds the queue, the queue runs dry or a
 * stop is due. Waits and limits never block: timers and the frame count only change state that the
 * next poll reads, so the main loop has to keep turning and polling. The owner calls launch first,
 * polls until a stop is requested, then calls stop, which terminates the application. A command
 * that can't be carried out is logged with its line number and the run goes on.
 */
#include "runtime/device/DeviceSession.h"

#include <filesystem>
#include <string>

#include "SKPaymentQueue.h"
#include "runtime/device/ScreenDescription.h"
#include "runtime/foundation/Log.h"
#include "runtime/services/AlipaySDK.h"
#include "runtime/services/Tenpay.h"
#include "runtime/services/UPPayPlugin.h"
#include "runtime/services/WXApi.h"
#include "runtime/uikit/UIAlertView.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIImagePickerController.h"
#include "runtime/uikit/UIKeyboard.h"
#include "runtime/uikit/UIPickerView.h"
#include "runtime/uikit/UITextField.h"
#include "runtime/uikit/UIToolbar.h"
#include "runtime/uikit/UIWebView.h"
#include "runtime/uikit/UIWindow.h"
#include "runtime/uikit/WKWebView.h"

namespace uikit {

namespace {

// The store's error code for a payment the player cancelled.
constexpr int kPaymentCancelledCode = 2;
// Where the WeChat application says a return URL comes from.
constexpr char kWeChatBundleIdentifier[] = "com.tencent.xin";

void logLine(std::size_t lineNumber, const std::string& text) {
    foundation::Log::line("control: line " + std::to_string(lineNumber) + ": " + text);
}

}  // namespace

// The counter returns the running total of frames, not the frames since the last call: both the
// frame limit and the frames command compare against that total.
DeviceSession::DeviceSession(FrameCounter framesDrawn) : framesDrawn_(std::move(framesDrawn)) {}

DeviceSession::~DeviceSession() {
    // The keyboard goes with the device's run, and lets go of the views it shows.
    UIKeyboard::reset();
    // The timers call back into this session.
    foundation::RunLoop& loop = foundation::RunLoop::main();
    // An id is held only while its timer is pending, because each callback clears its own id
    // first. A timer that has already fired is therefore not cancelled here.
    if (timeLimitTimer_) {
        loop.cancel(*timeLimitTimer_);
    }
    if (waitTimer_) {
        loop.cancel(*waitTimer_);
    }
}

// The limit starts before the application launches, so time spent launching counts against it.
void DeviceSession::launch(const foundation::Value& launchOptions) {
    startTimeLimit();
    UIApplication::simulateLaunch(launchOptions);
}

void DeviceSession::startTimeLimit() {
    if (!timeLimit_) {
        return;
    }
    // The callback only sets a flag. The stop itself is decided in poll, so a limit that runs out
    // while a command is running takes effect after that command has returned.
    timeLimitTimer_ = foundation::RunLoop::main().postAfter(*timeLimit_, [this] {
        timeLimitTimer_.reset();
        timeLimitReached_ = true;
    });
}

// The number is given on arrival, before parsing, so a message still names the right line when
// waits delay it. Nothing runs here. The reader posts lines through the main run loop, which is
// why the queue needs no lock.
void DeviceSession::addControlLine(std::string line) {
    pendingLines_.push_back(PendingLine{++linesReceived_, std::move(line)});
}

bool DeviceSession::waitIsOver() const {
    switch (waiting_) {
        case Waiting::Nothing:
            return true;
        case Waiting::Frames:
            // Several frames may be drawn between two polls, so the total can step past the target
            // without ever equalling it.
            return framesDrawn_() >= waitForFrame_;
        case Waiting::Clock:
            return waitTimerFired_;
    }
    return true;
}

// One call runs as many lines as it can. With "tap 10 20", "frames 3", "tap 30 40" queued, the
// first call taps and starts the wait, then returns; a later call, once three more frames are
// drawn, does the second tap.
void DeviceSession::poll() {
    // The application may have begun or ended editing on its own since the last turn.
    followFirstResponder();
    while (!stopRequested_) {
        // Limits are checked before the wait and again before each line, so a long wait can't
        // outlast them. A frame limit of 0 stops the session at the first poll, before any line
        // runs.
        if (timeLimitReached_ || (frameLimit_ && framesDrawn_() >= *frameLimit_)) {
            stopRequested_ = true;
            return;
        }
        if (!waitIsOver()) {
            return;
        }
        waiting_ = Waiting::Nothing;
        // An empty queue does not end the session: a pipe or terminal may still send lines.
        if (pendingLines_.empty()) {
            return;
        }
        // The line is moved out and removed before it runs, so the command works on its own copy
        // whatever happens to the queue meanwhile.
        PendingLine next = std::move(pendingLines_.front());
        pendingLines_.pop_front();
        run(next.number, parseControlLine(next.text));
        // The keyboard is brought up to date between lines, not only between polls. A tap that
        // starts editing can then be followed directly by pick or bar, which look at the views the
        // keyboard shows.
        followFirstResponder();
    }
}

void DeviceSession::run(std::size_t lineNumber, const ControlCommand& command) {
    if (command.kind == ControlCommand::Kind::Malformed) {
        logLine(lineNumber, command.error);
        return;
    }
    // A blank or comment line has no action and passes without a log line.
    if (command.action != nullptr) {
        (this->*command.action)(lineNumber, command);
    }
}

void DeviceSession::waitForFrames(std::size_t lineNumber, const ControlCommand& command) {
    // The director's animation stops in the background: the frames would never come.
    if (UIApplication::sharedApplication().applicationState() == UIApplicationState::Background) {
        // The command is dropped rather than held, so the next line runs at once.
        logLine(lineNumber, "frames: the application is in the background, where no frames are drawn");
        return;
    }
    waiting_ = Waiting::Frames;
    // The target is an absolute total: with 120 frames drawn, "frames 30" waits for 150. "frames
    // 0" is over at the next check.
    waitForFrame_ = framesDrawn_() + command.frames;
}

void DeviceSession::waitOnClock(std::size_t, const ControlCommand& command) {
    waiting_ = Waiting::Clock;
    // An earlier wait leaves this flag true; without the reset, the new wait would be over at
    // once.
    waitTimerFired_ = false;
    waitTimer_ = foundation::RunLoop::main().postAfter(command.seconds, [this] {
        waitTimer_.reset();
        waitTimerFired_ = true;
    });
}

void DeviceSession::enterBackground(std::size_t lineNumber, const ControlCommand&) {
    if (!UIApplication::simulateEnterBackground()) {
        logLine(lineNumber, "background: the application is not in the foreground");
    }
}

void DeviceSession::enterForeground(std::size_t lineNumber, const ControlCommand&) {
    if (!UIApplication::simulateEnterForeground()) {
        logLine(lineNumber, "foreground: the application is not in the background");
    }
}

void DeviceSession::openUrl(std::size_t lineNumber, const ControlCommand& command) {
    const bool answer = UIApplication::simulateOpenURL(command.url, command.sourceApplication);
    // Both answers are logged, unlike background and foreground, which write a line only when they
    // fail.
    logLine(lineNumber, std::string("open-url answered ") + (answer ? "YES" : "NO"));
}

void DeviceSession::handleUrl(std::size_t lineNumber, const ControlCommand& command) {
    const bool answer = UIApplication::simulateHandleOpenURL(command.url);
    logLine(lineNumber, std::string("handle-url answered ") + (answer ? "YES" : "NO"));
}

void DeviceSession::writeScreen(std::size_t, const ControlCommand&) {
    for (const std::string& line : ScreenDescription::ofKeyWindow()) {
        foundation::Log::line("screen: " + line);
    }
}

void DeviceSession::quit(std::size_t, const ControlCommand&) {
    // The loop in poll ends after this line, and lines still queued are not run. Termination is
    // left to stop.
    stopRequested_ = true;
}

void DeviceSession::deliverTouch(std::size_t lineNumber, const ControlCommand& command) {
    if (touchRouter_.deliver(command.touchPhase, command.touch) == TouchRouter::Outcome::NoView) {
        logLine(lineNumber, "touch: there is no GL view to touch");
    }
}

void DeviceSession::tap(std::size_t lineNumber, const ControlCommand& command) {
    const UITouch& touch = command.touch;
    // Both phases go out within one command, with no poll or wait between them. If the first finds
    // no view, the second is not sent.
    if (touchRouter_.deliver(UITouchPhase::Began, touch) == TouchRouter::Outcome::NoView) {
        logLine(lineNumber, "tap: there is no GL view to touch");
        return;
    }
    touchRouter_.deliver(UITouchPhase::Ended, touch);
}

void DeviceSession::type(std::size_t lineNumber, const ControlCommand& command) {
    const std::string& text = command.text;
    UITextField* editing = UITextField::firstResponder();
    if (editing == nullptr) {
        logLine(lineNumber, "type: no text field is editing");
        return;
    }
    // A delegate may close the screen that holds the field while it types.
    const std::shared_ptr<UIView> keepAlive = editing->shared_from_this();
    // Counts characters, not bytes. It is reported only when the whole text has been gone through.
    std::size_t refused = 0;
    std::size_t position = 0;
    // One key a character, as the keyboard asks the field's delegate about each.
    while (position < text.size()) {
        std::size_t end = position + 1;
        // Bytes of the form 10xxxxxx continue a UTF-8 character. For "a确" (61 E7 A1 AE) the first
        // key is byte 0 and the second is bytes 1 to 3, so the field never gets part of a
        // character.
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            ++end;
        }
        // Asked again before each character, since the delegate may end editing or move it to
        // another field; the rest of the text is then dropped. Comparing addresses is reliable
        // because keepAlive stops a new field from taking over this one's address.
        if (UITextField::firstResponder() != editing) {
            logLine(lineNumber, "type: the field stopped editing before the text was typed");
            return;
        }
        if (!editing->typeText(text.substr(position, end - position))) {
            ++refused;
        }
        position = end;
    }
    if (refused > 0) {
        logLine(lineNumber, "type: the field refused " + std::to_string(refused) + " character(s)");
    }
}

void DeviceSession::pressKey(std::size_t lineNumber, const ControlCommand& command) {
    UITextField* editing = UITextField::firstResponder();
    if (editing == nullptr) {
        logLine(lineNumber, "key: no text field is editing");
        return;
    }
    // Handling the key may make the application drop its screen, so the field is held until the
    // call returns, as in type.
    const std::shared_ptr<UIView> keepAlive = editing->shared_from_this();
    switch (command.key) {
        case ControlCommand::KeyboardKey::Return:
            editing->pressReturn();
            return;
        case ControlCommand::KeyboardKey::Backspace:
            editing->pressBackspace();
            return;
        case ControlCommand::KeyboardKey::Dismiss:
            if (!editing->resignFirstResponder()) {
                logLine(lineNumber, "key: the field would not stop editing");
            }
            return;
    }
}

void DeviceSession::pressAlertButton(std::size_t lineNumber, const ControlCommand& command) {
    const int buttonIndex = command.buttonIndex;
    // The newest alert is the one in front.
    const auto& alerts = UIAlertView::shownAlerts();
    for (auto alert = alerts.rbegin(); alert != alerts.rend(); ++alert) {
        // Alerts in the record that are not visible are passed over, so the press goes to the
        // newest visible one.
        if (!(*alert)->isVisible()) {
            continue;
        }
        // The cast turns a negative index into a huge one, so a single comparison rejects both
        // ends. With two buttons, 0 and 1 pass, while 2 and -1 are refused.
        if (static_cast<std::size_t>(buttonIndex) >= (*alert)->buttonTitles().size()) {
            logLine(lineNumber, "alert: the alert has no button " + std::to_string(buttonIndex));
            return;
        }
        // The delegate may show another alert, changing the record.
        const std::shared_ptr<UIAlertView> pressed = *alert;
        pressed->dismissWithClickedButtonIndex(buttonIndex);
        // The loop must end here: the dismissal may have changed the list that the iterator walks.
        return;
    }
    logLine(lineNumber, "alert: there is no alert on screen");
}

void DeviceSession::followFirstResponder() {
    // The system keyboard rolls up while a field edits, showing what that field asks for, and
    // down when none does; the screens hear of it only through the notifications.
    if (UITextField* editing = UITextField::firstResponder()) {
        // This runs at every poll and after each line, mostly with nothing changed, so it relies
        // on repeated calls for the same field being harmless.
        UIKeyboard::showForField(*editing);
    } else {
        UIKeyboard::hide();
    }
}

void DeviceSession::pick(std::size_t lineNumber, const ControlCommand& command) {
    const int row = command.pickerRow;
    const int component = command.pickerComponent;
    if (UITextField::firstResponder() == nullptr) {
        logLine(lineNumber, "pick: no text field is editing");
        return;
    }
    // The view comes from the keyboard, not from the field, so it depends on followFirstResponder
    // having run since editing began. The cast gives null both for no input view and for one of
    // another kind.
    const auto picker = std::dynamic_pointer_cast<UIPickerView>(UIKeyboard::shownInputView());
    if (!picker) {
        logLine(lineNumber, "pick: the editing field shows no picker");
        return;
    }
    if (!picker->spinToRowForTesting(row, component)) {
        logLine(lineNumber, "pick: the picker has no row " + std::to_string(row) + " in component " +
                                std::to_string(component) + " to turn to");
    }
}

void DeviceSession::tapBarItem(std::size_t lineNumber, const ControlCommand& command) {
    const std::string& title = command.itemTitle;
    if (UITextField::firstResponder() == nullptr) {
        logLine(lineNumber, "bar: no text field is editing");
        return;
    }
    const auto toolbar = std::dynamic_pointer_cast<UIToolbar>(UIKeyboard::shownInputAccessoryView());
    if (!toolbar) {
        logLine(lineNumber, "bar: the editing field shows no bar above its keyboard");
        return;
    }
    for (const std::shared_ptr<UIBarButtonItem>& item : toolbar->items()) {
        // Titles must match exactly, and the first match wins: a second item with the same title
        // can't be reached. Spaces are skipped because they are only gaps in the layout.
        if (!item->isSpace() && item->title() == title) {
            // The item's action may replace the bar's items: the tapped one is held until it returns.
            const std::shared_ptr<UIBarButtonItem> tapped = item;
            if (!tapped->tap()) {
                logLine(lineNumber, "bar: the item '" + title + "' takes no tap");
            }
            // Leaving at once matters, because the action may have replaced the list being looped
            // over.
            return;
        }
    }
    logLine(lineNumber, "bar: the bar has no item '" + title + "'");
}

void DeviceSession::endWebLoad(std::size_t lineNumber, const ControlCommand& command) {
    const bool finished = command.kind == ControlCommand::Kind::WebFinish;
    // The SDK's page uses the older view before iOS 8 and the newer one from then on; a game may
    // hold either. The page the player sees is in the one made last.
    UIWebView* olderKind = UIWebView::newest();
    WKWebView* newerKind = WKWebView::newest();
    if (olderKind == nullptr && newerKind == nullptr) {
        logLine(lineNumber, "web: there is no web view");
        return;
    }
    // Creation numbers are compared across both kinds of view: an older-kind view numbered 3 and a
    // newer-kind one numbered 5 send the result to the newer kind.
    if (newerKind != nullptr &&
        (olderKind == nullptr || newerKind->creationNumber() > olderKind->creationNumber())) {
        if (finished) {
            newerKind->finishLoad();
        } else {
            newerKind->failLoad("the control file failed the load");
        }
        return;
    }
    // olderKind can't be null here: either it is the only view, or it won the comparison above.
    if (finished) {
        olderKind->finishLoad();
    } else {
        olderKind->failLoad("the control file failed the load");
    }
}

void DeviceSession::answerPhotoPicker(std::size_t lineNumber, const ControlCommand& command) {
    const std::string& picturePath = command.picturePath;
    if (UIImagePickerController::presented() == nullptr) {
        logLine(lineNumber, "photo: there is no photo picker on screen");
        return;
    }
    if (picturePath.empty()) {
        UIImagePickerController::userCancels();
        return;
    }
    // A phone's library only offers pictures it holds: a file that isn't there is the control
    // file's mistake, and the picker stays open for the next line.
    std::error_code error;
    // The overload with an error code reports a bad path as false instead of throwing. A folder is
    // refused too.
    if (!std::filesystem::is_regular_file(picturePath, error)) {
        logLine(lineNumber, "photo: no picture file at '" + picturePath + "'");
        return;
    }
    const std::filesystem::path absolute = std::filesystem::absolute(picturePath, error);
    // A relative path is resolved against the runner's working directory. If that fails, the path
    // is passed on as it was written.
    UIImagePickerController::userPicksImage(error ? picturePath : absolute.string());
}

void DeviceSession::answerPurchase(std::size_t lineNumber, const ControlCommand& command) {
    // The store settles the oldest payment the app queued for the product, as the payment
    // service would; with none queued there is nothing for it to answer.
    services::SKPaymentQueue& queue = services::SKPaymentQueue::defaultQueue();
    if (!queue.hasQueuedPayment(command.productIdentifier)) {
        logLine(lineNumber, "purchase: no payment for '" + command.productIdentifier + "' is queued");
        return;
    }
    switch (command.purchaseOutcome) {
        case ControlCommand::PurchaseOutcome::Complete:
            queue.completePayment(command.productIdentifier);
            return;
        case ControlCommand::PurchaseOutcome::Fail:
            // "purchase fail" reaches the application as a cancellation by the player, not as a
            // fault of the store.
            queue.failPayment(command.productIdentifier, kPaymentCancelledCode, "Payment cancelled");
            return;
        case ControlCommand::PurchaseOutcome::Restore:
            queue.restorePayment(command.productIdentifier);
            return;
    }
}

void DeviceSession::answerPayment(std::size_t lineNumber, const ControlCommand& command) {
    using Service = ControlCommand::PaymentService;
    switch (command.paymentService) {
        case Service::Alipay: {
            const foundation::Value result = foundation::Dictionary{
                {"resultStatus", command.paymentCode}, {"memo", ""}, {"result", command.paymentDetail}};
            if (!services::AlipaySDK::defaultService().finishPayment(result)) {
                logLine(lineNumber, "pay-result: no Alipay payment is waiting");
            }
            return;
        }
        case Service::Tenpay:
            // The waiting check comes first, so neither the conversion nor finish runs when no
            // payment is open. std::stoi throws on text that doesn't start with a number, so the
            // code must be numeric by the time it gets here.
            if (!services::Tenpay::isPaymentWaiting() ||
                !services::Tenpay::finish(std::stoi(command.paymentCode),
                                          foundation::Dictionary{{"retmsg", command.paymentDetail}})) {
                logLine(lineNumber, "pay-result: no Tenpay payment is waiting");
            }
            return;
        case Service::UnionPay:
            if (!services::UPPayPlugin::finish(command.paymentCode)) {
                logLine(lineNumber, "pay-result: no UnionPay payment is waiting");
            }
            return;
        case Service::WeChat: {
            // WeChat has no answer but its return to the application's URL, which the
            // application hands back to the library.
            const std::optional<std::string> url =
                services::WXApi::paymentReturnURL(std::stoi(command.paymentCode));
            if (!url) {
                logLine(lineNumber, "pay-result: no WeChat payment is waiting");
                return;
            }
            UIApplication::simulateOpenURL(*url, kWeChatBundleIdentifier);
            // The application's answer to the URL is not used. Whether the payment is still
            // waiting shows if the return reached the library.
            if (services::WXApi::isPaymentWaiting()) {
                logLine(lineNumber,
                        "pay-result: the application did not hand WeChat's return to the library");
            }
            return;
        }
    }
}

void DeviceSession::stop() {
    if (stopped_) {
        return;
    }
    // Both flags are set before the application terminates, so a call to stop or poll from its
    // termination code neither terminates it twice nor runs more lines.
    stopped_ = true;
    stopRequested_ = true;
    UIApplication::simulateTerminate();
}

}  // namespace uikit
