#include "runtime/device/ControlCommand.h"

#include <gtest/gtest.h>

namespace uikit {
namespace {

using Kind = ControlCommand::Kind;

TEST(ControlCommand, ParsesEveryCommandAndItsArguments) {
    // The defaults double as expectations: a row that names no url still demands an empty one, so
    // a command must leave the fields it doesn't use at zero or empty.
    struct Case {
        const char* line;
        Kind kind;
        unsigned frames = 0;
        double seconds = 0;
        const char* url = "";
        const char* sourceApplication = "";
    };
    // Blank covers empty lines, whitespace and comments, even a comment that holds a command.
    // Spaces and tabs separate words, and a carriage return at the end is dropped, so "
    // frames\t5\r" is five frames. Zero frames is a valid count.
    const Case cases[] = {
        {"", Kind::Blank},
        {"   \t ", Kind::Blank},
        {"# frames 10", Kind::Blank},
        {"  #comment", Kind::Blank},
        {"frames 30", Kind::Frames, 30},
        {"frames 0", Kind::Frames, 0},
        {"  frames\t5\r", Kind::Frames, 5},
        {"wait 2", Kind::Wait, 0, 2.0},
        {"wait 0.25", Kind::Wait, 0, 0.25},
        {"background", Kind::Background},
        {"foreground", Kind::Foreground},
        {"quit", Kind::Quit},
        {"open-url qelpay://result?code=9000", Kind::OpenUrl, 0, 0, "qelpay://result?code=9000"},
        {"open-url wx123://pay com.tencent.xin", Kind::OpenUrl, 0, 0, "wx123://pay", "com.tencent.xin"},
        {"handle-url alipay://back", Kind::HandleUrl, 0, 0, "alipay://back"},
        {"web finish", Kind::WebFinish},
        {" web\tfail", Kind::WebFail},
    };
    for (const Case& c : cases) {
        ControlCommand command = parseControlLine(c.line);
        EXPECT_EQ(command.kind, c.kind) << c.line << ": " << command.error;
        EXPECT_EQ(command.frames, c.frames) << c.line;
        EXPECT_EQ(command.seconds, c.seconds) << c.line;
        EXPECT_EQ(command.url, c.url) << c.line;
        EXPECT_EQ(command.sourceApplication, c.sourceApplication) << c.line;
    }
}

TEST(ControlCommand, ATapIsOneFingerOutOfTheWayOfTheFileOwnIds) {
    // A tap line names no finger, so the parser fills in the reserved identifier itself; a touch
    // line gives its own number.
    ControlCommand command = parseControlLine("tap 12.5 300");
    EXPECT_EQ(command.kind, Kind::Tap) << command.error;
    EXPECT_EQ(command.touch.identifier, kTapTouchIdentifier);
    EXPECT_EQ(command.touch.location, (CGPoint{12.5, 300}));
}

TEST(ControlCommand, TypeTakesTheRestOfTheLineAndKeyItsKey) {
    // Just one separator goes after the word type: "type  two spaces kept " yields a text that
    // begins and ends with a space. The carriage return is still cut, and a # inside the text is
    // typed, not read as a comment.
    struct Case {
        const char* line;
        const char* text;
    } texts[] = {
        {"type hello", "hello"},
        {"type  two spaces kept ", " two spaces kept "},
        {"type\tuser01\r", "user01"},
        {"type \xE4\xB8\xAD#1", "\xE4\xB8\xAD#1"},
    };
    for (const Case& c : texts) {
        ControlCommand command = parseControlLine(c.line);
        EXPECT_EQ(command.kind, Kind::Type) << c.line << ": " << command.error;
        EXPECT_EQ(command.text, c.text) << c.line;
    }
    using Key = ControlCommand::KeyboardKey;
    EXPECT_EQ(parseControlLine("key return").key, Key::Return);
    EXPECT_EQ(parseControlLine("key backspace").key, Key::Backspace);
    EXPECT_EQ(parseControlLine(" key dismiss").key, Key::Dismiss);
    EXPECT_EQ(parseControlLine("screen").kind, Kind::Screen);
    EXPECT_EQ(parseControlLine("alert 1").buttonIndex, 1);
}

TEST(ControlCommand, ParsesTouches) {
    struct Case {
        const char* line;
        UITouchPhase phase;
        std::intptr_t identifier;
        CGPoint location;
    };
    // Coordinates may be fractional or negative. The finger's identifier has to be a number: the
    // reject table refuses "one".
    const Case cases[] = {
        {"touch began 1 10 20", UITouchPhase::Began, 1, {10, 20}},
        {"touch moved 1 10.5 -3", UITouchPhase::Moved, 1, {10.5, -3}},
        {"touch ended 2 0 0", UITouchPhase::Ended, 2, {0, 0}},
        {"touch cancelled 7 479 319", UITouchPhase::Cancelled, 7, {479, 319}},
    };
    for (const Case& c : cases) {
        ControlCommand command = parseControlLine(c.line);
        // ASSERT rather than EXPECT: after a wrong kind the other fields mean nothing, and the
        // parser's error text tells more than their mismatches.
        ASSERT_EQ(command.kind, Kind::Touch) << c.line << ": " << command.error;
        EXPECT_EQ(command.touchPhase, c.phase) << c.line;
        EXPECT_EQ(command.touch.identifier, c.identifier) << c.line;
        EXPECT_EQ(command.touch.location, c.location) << c.line;
    }
}

TEST(ControlCommand, ParsesPurchases) {
    using Outcome = ControlCommand::PurchaseOutcome;
    struct Case {
        const char* line;
        Outcome outcome;
        const char* product;
    };
    const Case cases[] = {
        {"purchase complete com.duskmere.gold60", Outcome::Complete, "com.duskmere.gold60"},
        {"purchase fail gold", Outcome::Fail, "gold"},
        {"purchase\trestore vip", Outcome::Restore, "vip"},
    };
    for (const Case& c : cases) {
        ControlCommand command = parseControlLine(c.line);
        ASSERT_EQ(command.kind, Kind::Purchase) << c.line << ": " << command.error;
        EXPECT_EQ(command.purchaseOutcome, c.outcome) << c.line;
        EXPECT_EQ(command.productIdentifier, c.product) << c.line;
    }
}

TEST(ControlCommand, PhotoTakesAFileOrCancel) {
    const struct {
        const char* line;
        const char* path;
    } cases[] = {
        {"photo cancel", ""},
        {"photo pictures/face.png", "pictures/face.png"},
        {"photo  /tmp/my face.jpg \t", "/tmp/my face.jpg"},
        {"photo ./cancel", "./cancel"},
    };
    for (const auto& c : cases) {
        ControlCommand command = parseControlLine(c.line);
        ASSERT_EQ(command.kind, Kind::Photo) << c.line << ": " << command.error;
        EXPECT_EQ(command.picturePath, c.path) << c.line;
    }
}

TEST(ControlCommand, ParsesPaymentResultsInEachLibrarysTerms) {
    using Service = ControlCommand::PaymentService;
    struct Case {
        const char* line;
        Service service;
        const char* code;
        const char* detail;
    };
    // The code stays text because the services differ: numbers for three of them, a word for
    // UnionPay. The optional detail is a single word kept as written, quotes and = signs included,
    // and empty when left out.
    const Case cases[] = {
        {"pay-result alipay 9000 partner=\"2088\"&sign=\"abc==\"", Service::Alipay, "9000",
         "partner=\"2088\"&sign=\"abc==\""},
        {"pay-result alipay 6001", Service::Alipay, "6001", ""},
        {"pay-result wechat -2", Service::WeChat, "-2", ""},
        {"pay-result\tunionpay cancel", Service::UnionPay, "cancel", ""},
        {"pay-result tenpay 1 余额不足", Service::Tenpay, "1", "余额不足"},
    };
    for (const Case& c : cases) {
        ControlCommand command = parseControlLine(c.line);
        ASSERT_EQ(command.kind, Kind::PayResult) << c.line << ": " << command.error;
        EXPECT_EQ(command.paymentService, c.service) << c.line;
        EXPECT_EQ(command.paymentCode, c.code) << c.line;
        EXPECT_EQ(command.paymentDetail, c.detail) << c.line;
    }
}

TEST(ControlCommand, PickTakesARowAndAComponentAndBarATitle) {
    struct Case {
        const char* line;
        Kind kind;
        int row = 0;
        int component = 0;
        const char* title = "";
    };
    // The component falls back to 0 when left out. A bar title is trimmed at both ends, unlike
    // typed text, but keeps its inner space: "bar  Next field \r" gives "Next field".
    const Case cases[] = {
        {"pick 3", Kind::Pick, 3, 0},
        {"pick\t0 2\r", Kind::Pick, 0, 2},
        {"bar \xE7\xA1\xAE\xE5\xAE\x9A", Kind::Bar, 0, 0, "\xE7\xA1\xAE\xE5\xAE\x9A"},
        {"bar  Next field \r", Kind::Bar, 0, 0, "Next field"},
    };
    for (const Case& c : cases) {
        ControlCommand command = parseControlLine(c.line);
        ASSERT_EQ(command.kind, c.kind) << c.line << ": " << command.error;
        EXPECT_EQ(command.pickerRow, c.row) << c.line;
        EXPECT_EQ(command.pickerComponent, c.component) << c.line;
        EXPECT_EQ(command.itemTitle, c.title) << c.line;
    }
}

TEST(ControlCommand, RejectsWhatItCantRun) {
    const char* lines[] = {
        "jump",
        "Frames 3",
        "frames",
        "frames -1",
        "frames 2.5",
        "frames 3 4",
        "frames 99999999999",
        "wait",
        "wait -1",
        "wait soon",
        "wait nan",
        "wait inf",
        "background now",
        "quit please",
        "open-url",
        "open-url a b c",
        "handle-url",
        "handle-url a b",
        "touch began 1 10",
        "touch pressed 1 10 20",
        "touch began one 10 20",
        "touch began 1 x 20",
        "touch began 1 10 20 30",
        "type",
        "type ",
        "type\r",
        "key",
        "key enter",
        "key return now",
        "screen now",
        "alert",
        "alert -1",
        "alert ok",
        "alert 1 2",
        "tap",
        "tap 10",
        "tap 10 20 30",
        "tap x 20",
        "web",
        "web done",
        "web finish now",
        "purchase",
        "purchase complete",
        "purchase refund gold",
        "purchase complete gold extra",
        "photo",
        "pay-result",
        "pay-result alipay",
        "pay-result paypal 0",
        "pay-result alipay ok",
        "pay-result alipay 9000 result extra",
        "pay-result wechat 0 detail",
        "pay-result wechat 99999999999",
        "pay-result unionpay 0",
        "pay-result unionpay success detail",
        "pay-result tenpay 1.5",
        "pick",
        "pick -1",
        "pick 1 -1",
        "pick 1.5",
        "pick one",
        "pick 1 2 3",
        "bar",
        "bar  \t",
    };
    for (const char* line : lines) {
        ControlCommand command = parseControlLine(line);
        EXPECT_EQ(command.kind, Kind::Malformed) << line;
        EXPECT_FALSE(command.error.empty()) << line;
    }
}

TEST(ControlCommand, AnErrorLineSaysHowTheCommandIsWritten) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"frames", "frames takes one whole number of frames"},
        {"wait -1", "wait takes one number of seconds, not negative"},
        {"background now", "background takes no arguments"},
        {"foreground now", "foreground takes no arguments"},
        {"open-url", "open-url takes a URL and, optionally, the source application"},
        {"handle-url a b", "handle-url takes one URL"},
        {"touch began 1", "touch takes began|moved|ended|cancelled, an id and the points X Y"},
        {"touch pressed 1 10 20", "touch phase must be began, moved, ended or cancelled"},
        {"touch began one 10 20", "touch takes a whole-number id and two numbers X Y"},
        {"tap 10", "tap takes the points X Y"},
        {"type", "type takes the text to type"},
        {"key enter", "key takes return, backspace or dismiss"},
        {"pick -1", "pick takes a row and, optionally, a component, each from 0"},
        {"bar \t", "bar takes the title of an item"},
        {"screen now", "screen takes no arguments"},
        {"alert ok", "alert takes the index of a button, from 0"},
        {"web done", "web takes finish or fail"},
        {"purchase refund gold", "purchase takes complete|fail|restore and a product id"},
        {"photo", "photo takes a picture file or cancel"},
        {"pay-result paypal 0",
         "pay-result takes alipay|wechat|unionpay|tenpay and the library's result code"},
        {"pay-result alipay 9000 a b", "pay-result alipay takes a code and one detail"},
        {"pay-result wechat 0 detail", "pay-result wechat takes only a code"},
        {"pay-result unionpay 0", "pay-result unionpay takes success, fail or cancel"},
        {"pay-result tenpay 1.5", "pay-result tenpay takes a whole-number code"},
        {"quit please", "quit takes no arguments"},
    };
    for (const Case& c : cases) {
        ControlCommand command = parseControlLine(c.line);
        EXPECT_EQ(command.kind, Kind::Malformed) << c.line;
        EXPECT_EQ(command.error, c.error) << c.line;
    }
}

}  // namespace
}  // namespace uikit
