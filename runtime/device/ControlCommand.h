#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/uikit/UITouch.h"

namespace uikit {

class DeviceSession;
struct ControlCommand;

// What a command does: the step of the session that runs the control file.
using ControlAction = void (DeviceSession::*)(std::size_t lineNumber, const ControlCommand& command);

// One line of the runner's control file.
struct ControlCommand {
    enum class Kind {
        Blank,       // empty line or # comment
        Frames,      // frames N: wait until the director has drawn N more frames
        Wait,        // wait SECONDS: wait on the clock
        Background,  // leave the foreground
        Foreground,  // come back to the foreground
        OpenUrl,     // open-url URL [SOURCE_APP]: another application opens a URL here
        HandleUrl,   // handle-url URL: the same through the older entry
        Touch,       // touch began|moved|ended|cancelled ID X Y: a finger on the screen, in window points
        Tap,         // tap X Y: a finger that begins and ends at one point, in window points
        Type,        // type TEXT: the keyboard types the rest of the line into the editing field
        Key,         // key return|backspace|dismiss: a key of the keyboard
        Pick,        // pick ROW [COMPONENT]: turn the editing field's picker to a row
        Bar,         // bar TITLE: tap the item of the editing field's bar above the keyboard
        Screen,      // screen: write the views and alerts on screen to the log
        Alert,       // alert BUTTON_INDEX: press a button of the newest alert on screen
        WebFinish,   // web finish: the page of the newest web view has loaded
        WebFail,     // web fail: the load of the newest web view has failed
        Purchase,    // purchase complete|fail|restore PRODUCT_ID: the store answers a payment
        PayResult,   // pay-result SERVICE CODE [DETAIL]: a payment library answers its waiting payment
        Photo,       // photo FILE | photo cancel: the user answers the photo picker on screen
        Quit,        // stop, as on SIGTERM
        Malformed,   // unknown or badly formed; error says why
    };

    Kind kind = Kind::Blank;
    // Null for a blank or malformed line.
    ControlAction action = nullptr;
    unsigned frames = 0;
    double seconds = 0;
    std::string url;
    std::string sourceApplication;
    UITouchPhase touchPhase = UITouchPhase::Began;
    UITouch touch;
    enum class PurchaseOutcome { Complete, Fail, Restore };
    PurchaseOutcome purchaseOutcome = PurchaseOutcome::Complete;
    std::string productIdentifier;
    enum class PaymentService { Alipay, WeChat, UnionPay, Tenpay };
    PaymentService paymentService = PaymentService::Alipay;
    // In the library's own terms: Alipay's resultStatus, WeChat's errCode, Tenpay's retcode (whole
    // numbers), UnionPay's success|fail|cancel.
    std::string paymentCode;
    // Alipay: the signed result text; Tenpay: the return message.
    std::string paymentDetail;
    std::string text;
    enum class KeyboardKey { Return, Backspace, Dismiss };
    KeyboardKey key = KeyboardKey::Return;
    int pickerRow = 0;
    int pickerComponent = 0;
    // The rest of the line: a title may have spaces ("确 定").
    std::string itemTitle;
    int buttonIndex = 0;
    // photo: the picture file picked (the rest of the line), empty for cancel.
    std::string picturePath;
    std::string error;
};

// The finger a tap uses, out of the way of the ids control files give their touches.
inline constexpr std::intptr_t kTapTouchIdentifier = 2147483647;

// Words are separated by spaces or tabs; a URL is one word.
ControlCommand parseControlLine(std::string_view line);

}  // namespace uikit
