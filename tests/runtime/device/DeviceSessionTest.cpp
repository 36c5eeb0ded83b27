/*
 * Drives a DeviceSession with text control lines and checks the application callbacks, view
 * events, payment answers and log messages that come out. The usual path is launch(), then
 * addControlLine() to queue lines, then poll() to run them; frames and wait stay pending until
 * later polls see enough frames or time. Time is a manual clock moved one frame at a time, and a
 * repeating timer counts the frames the session reads. The application, run loop, log and services
 * are shared between tests, so they are reset before use. Errors in the log carry the number of
 * the control line.
 */
#include "runtime/device/DeviceSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SKPaymentQueue.h"
#include "runtime/foundation/Clock.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/NotificationCenter.h"
#include "runtime/foundation/RunLoop.h"
#include "runtime/services/AlipaySDK.h"
#include "runtime/services/Tenpay.h"
#include "runtime/services/UPPayPlugin.h"
#include "runtime/services/WXApi.h"
#include "runtime/uikit/UIAlertView.h"
#include "runtime/uikit/UIButton.h"
#include "runtime/uikit/UIGestureRecognizer.h"
#include "runtime/uikit/UIImagePickerController.h"
#include "runtime/uikit/UIKeyboard.h"
#include "runtime/uikit/UILabel.h"
#include "runtime/uikit/UIPickerView.h"
#include "runtime/uikit/UIScreen.h"
#include "runtime/uikit/UITextField.h"
#include "runtime/uikit/UIToolbar.h"
#include "runtime/uikit/UIWebView.h"
#include "runtime/uikit/UIWindow.h"
#include "runtime/uikit/WKWebView.h"
#include "tests/runtime/device/RecordingDelegate.h"

namespace uikit {
namespace {

constexpr double kFrame = 1.0 / 60;

class DeviceSessionTest : public ::testing::Test {
protected:
    // The manual clock goes in before the loop is reset and the timer added, so the display link
    // runs on the time the tests control. The log is cleared because tests search it for messages
    // that an earlier test could have left.
    void SetUp() override {
        foundation::Clock::install(&clock);
        loop.resetForTesting();
        foundation::Log::clear();
        UIApplication::sharedApplication().resetForTesting();
        UIApplication::sharedApplication().setDelegate(delegate);
        // Stands in for the director's display link.
        displayLink = loop.addRepeatingTimer(kFrame, [this] { ++framesDrawn; });
    }
    // The loop is reset first, since its timer captures this fixture. The manual clock is a member
    // and dies with the fixture, so the global pointer to it has to be taken back here.
    void TearDown() override {
        loop.resetForTesting();
        UIApplication::sharedApplication().resetForTesting();
        foundation::Clock::install(nullptr);
    }

    // One turn of the run loop a frame, as the client's loop turns.
    void runFrames(int count) {
        // The loop advances before the poll, so a frame drawn in this turn is already counted when
        // the session looks. A requested stop ends the run early, whatever count is left.
        for (int i = 0; i < count && !session.stopRequested(); ++i) {
            loop.advanceBy(kFrame);
            session.poll();
        }
    }
    // Adding 0.5 rounds to the nearest frame instead of truncating: 1.4 s is 84 frames even if the
    // product falls just under 84.
    void runSeconds(double seconds) { runFrames(static_cast<int>(seconds * 60 + 0.5)); }
    // Hands back the calls recorded since the last take and leaves the record empty, so an
    // expectation covers just the steps since then.
    std::vector<std::string> takeCalls() { return std::exchange(*delegate->record, {}); }
    // The keyboard's will-show (with its height) and will-hide, in order.
    static void recordKeyboard(std::vector<std::string>& keyboard) {
        // The observers hold a reference to the vector and are registered under its address, so
        // the caller has to remove that observer before the vector goes out of scope.
        auto& center = foundation::NotificationCenter::defaultCenter();
        center.addObserver(
            &keyboard, UIKeyboardWillShowNotification, nullptr,
            [&keyboard](const foundation::Notification& note) {
                keyboard.push_back("show " +
                                   std::to_string(static_cast<int>(
                                       UIKeyboard::beginFrameFromUserInfo(note.userInfo).size.height)));
            });
        center.addObserver(&keyboard, UIKeyboardWillHideNotification, nullptr,
                           [&keyboard](const foundation::Notification&) { keyboard.push_back("hide"); });
    }

    foundation::ManualClock clock;
    foundation::RunLoop& loop = foundation::RunLoop::main();
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    unsigned framesDrawn = 0;
    // Kept so that a test can cancel the timer and imitate a background in which no frames are
    // drawn.
    foundation::TimerId displayLink = 0;
    // Built before SetUp runs, so launching is left to the tests, once the clock and the delegate
    // are in place. It reads the frame count through the callback, which is why cancelling the
    // timer is enough to stop the frames it sees.
    DeviceSession session{[this] { return framesDrawn; }};
};

TEST_F(DeviceSessionTest, CommandsRunInOrderEachAfterThePreviousHasFinished) {
    session.launch();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"didFinishLaunching", "didBecomeActive"}));
    for (const char* line : {"frames 3", "background", "wait 1.5", "foreground", "quit", "background"}) {
        session.addControlLine(line);
    }
    // This poll starts "frames 3" from the current count. The third later frame finishes it, and
    // the same poll goes on to run "background".
    session.poll();
    runFrames(2);
    EXPECT_TRUE(takeCalls().empty()) << "two frames of three";
    runFrames(1);
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"willResignActive", "didEnterBackground"}));

    // The clock goes on in the background, where the director draws nothing.
    loop.cancel(displayLink);
    // 84 frames make 1.4 s, short of the 90 that 1.5 s needs. The next call passes that point,
    // "foreground" and "quit" run, and the requested stop ends runFrames() early.
    runSeconds(1.4);
    EXPECT_TRUE(takeCalls().empty()) << "1.4 s of 1.5";
    runSeconds(0.2);
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"willEnterForeground", "didBecomeActive"}));
    EXPECT_TRUE(session.stopRequested()) << "quit";

    // One set of shutdown calls is expected for both stops and the poll together: stop() takes an
    // active application through resigning and the background before it terminates, and a second
    // stop() adds nothing.
    session.stop();
    session.stop();
    session.poll();
    EXPECT_EQ(takeCalls(),
              (std::vector<std::string>{"willResignActive", "didEnterBackground", "willTerminate"}))
        << "the line after quit never runs";
}

TEST_F(DeviceSessionTest, BadLinesAreLoggedWithTheirNumberAndTheRunGoesOn) {
    session.launch();
    takeCalls();
    for (const char* line : {"# a comment", "", "jump high", "foreground", "frames x", "background"}) {
        session.addControlLine(line);
    }
    session.poll();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"willResignActive", "didEnterBackground"}));
    EXPECT_TRUE(foundation::Log::contains("control: line 3: unknown command 'jump'"));
    EXPECT_TRUE(
        foundation::Log::contains("control: line 4: foreground: the application is not in the background"));
    EXPECT_TRUE(foundation::Log::contains("control: line 5: frames takes"));
    EXPECT_FALSE(session.stopRequested());
}

TEST_F(DeviceSessionTest, FramesInTheBackgroundAreAnErrorAndTheNextCommandRunsAtOnce) {
    session.launch();
    session.addControlLine("background");
    session.poll();
    // The director's animation stops in the background.
    loop.cancel(displayLink);
    takeCalls();
    session.addControlLine("frames 5");
    session.addControlLine("foreground");
    session.poll();
    EXPECT_TRUE(foundation::Log::contains(
        "control: line 2: frames: the application is in the background, where no frames are drawn"));
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"willEnterForeground", "didBecomeActive"}));
    EXPECT_TRUE(session.isIdle());
}

TEST_F(DeviceSessionTest, LimitsStopTheRun) {
    struct Case {
        const char* name;
        unsigned frameLimit;
        double timeLimit;
        int framesUntilStop;
    };
    // Zero leaves a limit unset. At 60 frames a second, 30 frames are 0.5 s, still under 0.51; the
    // 31st brings the time to about 0.517 s, so the time limit stops the run there.
    const Case cases[] = {
        {"frame limit", 10, 0, 10},
        {"time limit", 0, 0.51, 31},
    };
    for (const Case& c : cases) {
        DeviceSession limited([this] { return framesDrawn; });
        if (c.frameLimit != 0) {
            limited.setFrameLimit(c.frameLimit);
        }
        if (c.timeLimit != 0) {
            limited.setTimeLimit(c.timeLimit);
        }
        // Each case launches the shared application again with a new session, so the frame count
        // and the application go back to their starting state first.
        framesDrawn = 0;
        UIApplication::sharedApplication().resetForTesting();
        UIApplication::sharedApplication().setDelegate(delegate);
        limited.launch();
        int frames = 0;
        // The cap keeps a limit that never fires from hanging the test; a count of 1000 then fails
        // the comparison below.
        while (!limited.stopRequested() && frames < 1000) {
            loop.advanceBy(kFrame);
            limited.poll();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesUntilStop) << c.name;
    }
}

// Writes each touch as "phase identifier x,y", with the coordinates cut to whole points. Moves are
// not overridden here, so they leave no entry.
class TouchRecordingView : public UIView {
public:
    std::vector<std::string> touches;
    void touchesBegan(const std::vector<UITouch>& t) override { record("began", t); }
    void touchesEnded(const std::vector<UITouch>& t) override { record("ended", t); }

private:
    void record(const char* phase, const std::vector<UITouch>& t) {
        for (const UITouch& touch : t) {
            touches.push_back(std::string(phase) + " " + std::to_string(touch.identifier) + " " +
                              std::to_string(static_cast<int>(touch.location.x)) + "," +
                              std::to_string(static_cast<int>(touch.location.y)));
        }
    }
};

// The first touch is sent before a window exists and just logs an error. In the second batch
// finger 6 goes down while finger 5 is still held, so it leaves no entry, and finger 5 keeps its
// sequence to the end.
TEST_F(DeviceSessionTest, TouchesReachTheGLViewOfTheKeyWindow) {
    session.launch();
    session.addControlLine("touch began 1 10 20");
    session.poll();
    EXPECT_TRUE(foundation::Log::contains("control: line 1: touch: there is no GL view to touch"));

    auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 480, 320));
    auto controller = std::make_shared<UIViewController>();
    auto glView = std::make_shared<TouchRecordingView>();
    controller->setView(glView);
    window->setRootViewController(controller);
    window->makeKeyAndVisible();
    session.addControlLine("touch began 5 100 200");
    session.addControlLine("touch began 6 1 1");
    session.addControlLine("touch ended 5 110 210");
    session.poll();
    EXPECT_EQ(glView->touches, (std::vector<std::string>{"began 5 100,200", "ended 5 110,210"}))
        << "one finger at a time: the GL view has multiple touch off";
}

TEST_F(DeviceSessionTest, TouchesGoToTheFrontmostUIKitViewAndFallThroughToTheGLView) {
    session.launch();
    auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 480, 320));
    auto controller = std::make_shared<UIViewController>();
    auto glView = std::make_shared<TouchRecordingView>();
    glView->setFrame(CGRectMake(0, 0, 480, 320));
    controller->setView(glView);
    window->setRootViewController(controller);
    window->makeKeyAndVisible();
    // A dialog over the game, as the SDK's screens are: a panel with a button and a tap area.
    auto panel = std::make_shared<TouchRecordingView>();
    // In window points the panel covers 100,50 to 300,150, and the button, placed at 20,20 inside
    // it, covers 120,70 to 200,100. The touches below depend on those bounds, so moving either
    // view changes who receives them.
    panel->setFrame(CGRectMake(100, 50, 200, 100));
    auto button = std::make_shared<UIButton>(CGRectMake(20, 20, 80, 30));
    std::vector<std::string> events;
    button->addAction(UIControlEvents::TouchDown, [&](UIButton&) { events.push_back("down"); });
    button->addTouchUpInsideAction([&](UIButton&) { events.push_back("up inside"); });
    button->addAction(UIControlEvents::TouchUpOutside, [&](UIButton&) { events.push_back("up outside"); });
    panel->addSubview(button);
    auto tap = std::make_shared<UITapGestureRecognizer>(
        [&](UIGestureRecognizer&) { events.push_back("panel tap"); });
    panel->addGestureRecognizer(tap);
    window->addSubview(panel);

    // A touch stays with the view it began on: finger 2 lifts at 400,300, and the button still
    // hears of it as a release outside. Finger 3 moves by 2,1 and counts as a tap; finger 4 moves
    // by 40,20 and does not.
    for (const char* line : {"touch began 1 130 80", "touch ended 1 135 85",  // on the button
                             "touch began 2 130 80", "touch moved 2 400 300",
                             "touch ended 2 400 300",  // began on the button, lifted far away
                             "touch began 3 250 120", "touch ended 3 252 121",  // the panel, a tap
                             "touch began 4 250 120", "touch ended 4 290 140",  // the panel, a drag
                             "touch began 5 10 10", "touch ended 5 12 12",      // outside the panel
                             "tap 140 85", "tap 20 30"}) {
        session.addControlLine(line);
    }
    session.poll();
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up inside", "down", "up outside", "panel tap",
                                                "down", "up inside"}));
    // Fingers that landed on the button leave no entry in the panel and do not set off its tap
    // recogniser. Window point 250,120 less the panel's origin 100,50 gives 150,70.
    EXPECT_EQ(panel->touches, (std::vector<std::string>{"began 3 150,70", "ended 3 152,71", "began 4 150,70",
                                                        "ended 4 190,90"}))
        << "in the panel's own points";
    // A "tap" line names no finger, so its touches carry this constant identifier. One tap gives a
    // began and an ended at the same point.
    const std::string tapFinger = std::to_string(kTapTouchIdentifier);
    EXPECT_EQ(glView->touches,
              (std::vector<std::string>{"began 5 10,10", "ended 5 12,12", "began " + tapFinger + " 20,30",
                                        "ended " + tapFinger + " 20,30"}));
}

TEST_F(DeviceSessionTest, DragsReachThePanRecognisersOfTheTouchedViewAndItsSuperviews) {
    session.launch();
    auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 480, 320));
    window->makeKeyAndVisible();
    auto holder = std::make_shared<UIView>(CGRectMake(100, 50, 200, 100));
    auto handle = std::make_shared<TouchRecordingView>();
    // In the window the handle covers 110,60 to 150,100, so the finger at 120,70 lands on it,
    // while the recogniser sits on its superview.
    handle->setFrame(CGRectMake(10, 10, 40, 40));
    holder->addSubview(handle);
    window->addSubview(holder);
    std::vector<std::string> pans;
    auto pan = std::make_shared<UIPanGestureRecognizer>([&](UIGestureRecognizer& recognizer) {
        const CGPoint at = static_cast<UIPanGestureRecognizer&>(recognizer).locationInView(holder.get());
        pans.push_back(std::to_string(static_cast<int>(recognizer.state())) + " " +
                       std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y)));
    });
    holder->addGestureRecognizer(pan);

    // The first move, to 150,80, is 50,30 from the holder's origin at 100,50. The later points lie
    // outside the holder and are still reported, because the drag began inside it. The closing tap
    // does not move, so it adds no pan entry.
    for (const char* line : {"touch began 1 120 70", "touch moved 1 150 80", "touch moved 1 400 300",
                             "touch ended 1 410 310", "tap 130 75"}) {
        session.addControlLine(line);
    }
    session.poll();
    EXPECT_EQ(pans, (std::vector<std::string>{"1 50,30", "2 300,250", "3 310,260"}))
        << "began on the first move, then changed, ended where the finger lifted, in the holder's points";
    // A began and an ended for the drag, and the same pair for the tap; the two moves are not
    // recorded by this view.
    EXPECT_EQ(handle->touches.size(), 4u) << "the view still gets its own touches";
}

// The screens' account field rules: single-byte characters only, at most 6 of them; the return
// key ends editing.
class AccountFieldDelegate : public UITextFieldDelegate {
public:
    std::vector<std::string> calls;
    bool textFieldShouldChangeCharactersInRange(UITextField& field, NSRange range,
                                                const std::string& replacement) override {
        // Recorded before the rules are applied, so refused changes appear in the list as well.
        calls.push_back("change " + std::to_string(range.location) + "," + std::to_string(range.length) +
                        " '" + replacement + "'");
        // In UTF-8, bytes of 0x80 and above occur only inside multi-byte characters, so a single
        // one refuses the whole replacement.
        for (unsigned char byte : replacement) {
            if (byte >= 0x80) {
                return false;
            }
        }
        // Location plus replacement is the new length when the range reaches the end of the text,
        // as it does for the keys typed here. At location 5 one byte gives 6 and passes; at 6 it
        // gives 7 and is refused; a backspace over 5,1 gives 5.
        return range.location + replacement.size() <= 6;
    }
    bool textFieldShouldReturn(UITextField& field) override {
        calls.push_back("return");
        // Ending the edit here is what makes the second "key return" of the test find no editing
        // field.
        field.resignFirstResponder();
        return true;
    }
};

TEST_F(DeviceSessionTest, TheKeyboardTypesThroughTheEditingFieldsDelegate) {
    session.launch();
    UIScreen::mainScreen().setBoundsForTesting(CGRectMake(0, 0, 480, 320));
    auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 480, 320));
    window->makeKeyAndVisible();
    auto field = std::make_shared<UITextField>(CGRectMake(100, 100, 200, 30));
    AccountFieldDelegate fieldDelegate;
    field->setDelegate(&fieldDelegate);
    window->addSubview(field);
    std::vector<std::string> keyboard;
    recordKeyboard(keyboard);

    // The field takes "ab", refuses the multi-byte character as one change, takes " cde" up to the
    // limit of 6, and refuses "f" and "g": 3 refusals in all. Backspace then turns "ab cde" into
    // "ab cd", and "z" makes "ab cdz".
    for (const char* line : {"type early", "tap 150 115", "type ab\xE4\xB8\xAD cdefg", "key backspace",
                             "type z", "key return", "key return"}) {
        session.addControlLine(line);
    }
    session.poll();
    // The observers and the field both refer to locals. The notification centre is shared and
    // would keep a dangling reference, and fieldDelegate is destroyed before the field declared
    // above it.
    foundation::NotificationCenter::defaultCenter().removeObserver(&keyboard);
    field->setDelegate(nullptr);

    EXPECT_TRUE(foundation::Log::contains("control: line 1: type: no text field is editing"));
    EXPECT_EQ(field->text(), "ab cdz");
    EXPECT_EQ(fieldDelegate.calls,
              (std::vector<std::string>{"change 0,0 'a'", "change 1,0 'b'", "change 2,0 '\xE4\xB8\xAD'",
                                        "change 2,0 ' '", "change 3,0 'c'", "change 4,0 'd'",
                                        "change 5,0 'e'", "change 6,0 'f'", "change 6,0 'g'", "change 5,1 ''",
                                        "change 5,0 'z'", "return"}))
        << "one key a character, the refused ones leaving the text as it was";
    EXPECT_TRUE(foundation::Log::contains("control: line 3: type: the field refused 3 character(s)"));
    EXPECT_EQ(keyboard, (std::vector<std::string>{"show 162", "hide"}))
        << "a landscape keyboard, rolled down on return";
    EXPECT_TRUE(foundation::Log::contains("control: line 7: key: no text field is editing"));
}

// A form's field whose keyboard is a picker of rows with a bar of items above it.
class PickerFormDelegate : public UIPickerViewDataSource, public UIPickerViewDelegate {
public:
    std::vector<std::string> calls;
    int numberOfComponentsInPickerView(UIPickerView&) override { return 1; }
    int pickerViewNumberOfRowsInComponent(UIPickerView&, int) override { return 3; }
    std::optional<std::string> pickerViewTitleForRowForComponent(UIPickerView&, int row, int) override {
        // Row 0 is titled "10" and row 2 is titled "30", so an index and a title cannot be taken
        // for each other in the expectations.
        return std::to_string((row + 1) * 10);
    }
    void pickerViewDidSelectRowInComponent(UIPickerView&, int row, int component) override {
        calls.push_back("select " + std::to_string(row) + "," + std::to_string(component));
    }
};

TEST_F(DeviceSessionTest, TheEditingFieldsPickerAndBarShowInPlaceOfTheKeysAndTakeFingers) {
    session.launch();
    UIScreen::mainScreen().setBoundsForTesting(CGRectMake(0, 0, 320, 480));
    auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
    window->makeKeyAndVisible();
    auto plain = std::make_shared<UITextField>(CGRectMake(10, 10, 200, 30));
    auto face = std::make_shared<UITextField>(CGRectMake(10, 50, 200, 30));
    window->addSubview(plain);
    window->addSubview(face);
    PickerFormDelegate form;
    auto picker = std::make_shared<UIPickerView>(CGRectMake(0, 0, 320, 162));
    picker->setDataSource(&form);
    picker->setDelegate(&form);
    auto bar = std::make_shared<UIToolbar>(CGRectMake(0, 0, 320, 44));
    auto disabled = std::make_shared<UIBarButtonItem>(
        "Clear", UIBarButtonItemStyle::Plain, [&](UIBarButtonItem&) { form.calls.push_back("clear"); });
    // A disabled item stays in the bar and in the screen listing, but tapping it is reported as an
    // error and its action, which would record "clear", does not run.
    disabled->setEnabled(false);
    bar->setItems({std::make_shared<UIBarButtonItem>(UIBarButtonSystemItem::FlexibleSpace), disabled,
                   std::make_shared<UIBarButtonItem>("\xE7\xA1\xAE \xE5\xAE\x9A", UIBarButtonItemStyle::Done,
                                                     [&](UIBarButtonItem&) {
                                                         form.calls.push_back("done");
                                                         // Resigning from inside the item's action rolls the
                                                         // keyboard down, so the "pick 0" that follows finds
                                                         // no editing field.
                                                         face->resignFirstResponder();
                                                     })});
    face->setInputView(picker);
    face->setInputAccessoryView(bar);
    std::vector<std::string> keyboard;
    recordKeyboard(keyboard);

    // The two taps split the list into stages: at first no field is editing, from 50,25 the plain
    // field has the ordinary keys, and from 50,65 the other field has the picker and its bar.
    // "pick" takes a row and then a component, which is 0 when left out. The last bar title has a
    // space in it, so "bar" takes the rest of the line as one title.
    for (const char* line :
         {"pick 1", "bar Done", "tap 50 25", "pick 1", "bar Done", "tap 50 65", "pick 2", "pick 3",
          "pick 0 1", "bar Clear", "bar Cancel", "screen", "bar \xE7\xA1\xAE \xE5\xAE\x9A", "pick 0"}) {
        session.addControlLine(line);
    }
    session.poll();
    foundation::NotificationCenter::defaultCenter().removeObserver(&keyboard);

    // The refused picks never reach the delegate, and the selection stays on the row of the one
    // valid pick.
    EXPECT_EQ(form.calls, (std::vector<std::string>{"select 2,0", "done"}));
    EXPECT_EQ(picker->selectedRowInComponent(0), 2);
    // Moving from one field to the other gives a second show with the new height and no hide in
    // between.
    EXPECT_EQ(keyboard, (std::vector<std::string>{"show 216", "show 206", "hide"}))
        << "the keys, then the picker under its bar: 162 + 44";
    for (const char* error : {
             "control: line 1: pick: no text field is editing",
             "control: line 2: bar: no text field is editing",
             "control: line 4: pick: the editing field shows no picker",
             "control: line 5: bar: the editing field shows no bar above its keyboard",
             "control: line 8: pick: the picker has no row 3 in component 0",
             "control: line 9: pick: the picker has no row 0 in component 1",
             "control: line 10: bar: the item 'Clear' takes no tap",
             "control: line 11: bar: the bar has no item 'Cancel'",
             "control: line 14: pick: no text field is editing",
         }) {
        EXPECT_TRUE(foundation::Log::contains(error)) << error;
    }
    EXPECT_TRUE(foundation::Log::contains(
        "screen: keyboard picker component 0 selected 2 [0] \"10\" [1] \"20\" [2] \"30\""));
    // The flexible space is the bar's first item but has no title, so the listing begins with
    // "Clear".
    EXPECT_TRUE(
        foundation::Log::contains("screen: keyboard bar \"Clear\" disabled \"\xE7\xA1\xAE \xE5\xAE\x9A\""))
        << "the rows by index and the items by title, as pick and bar take them";
    EXPECT_FALSE(UIKeyboard::isShown());
    EXPECT_EQ(UIKeyboard::shownInputView(), nullptr) << "the keyboard lets go of the picker as it rolls down";
}

class AlertAnswers : public UIAlertViewDelegate {
public:
    std::vector<int> pressed;
    void alertViewDidDismissWithButtonIndex(UIAlertView&, int buttonIndex) override {
        pressed.push_back(buttonIndex);
    }
};

TEST_F(DeviceSessionTest, TheScreenIsWrittenToTheLogAndItsAlertAnswered) {
    session.launch();
    // Alerts are shared state: one left by another test would be listed and answered here, so they
    // are reset before and after.
    UIAlertView::resetForTesting();
    auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 480, 320));
    window->makeKeyAndVisible();
    auto dialog = std::make_shared<UIView>(CGRectMake(90, 40, 300, 240));
    dialog->setTag(7);
    auto title = std::make_shared<UILabel>(CGRectMake(0, 0, 300, 30));
    title->setText("Log in");
    auto password = std::make_shared<UITextField>(CGRectMake(20, 80, 260, 30));
    // A secure field must not put its text in the log; "abc" is listed as "***".
    password->setSecureTextEntry(true);
    password->setText("abc");
    auto login = std::make_shared<UIButton>(CGRectMake(20, 180, 120, 40.5));
    login->setTag(3);
    login->setTitle("Log \"in\"");
    login->setEnabled(false);
    auto hiddenPanel = std::make_shared<UIView>(CGRectMake(0, 0, 10, 10));
    // The hidden view is listed and marked as hidden, but the label inside it is not listed.
    hiddenPanel->setHidden(true);
    hiddenPanel->addSubview(std::make_shared<UILabel>());
    for (const auto& view : std::vector<std::shared_ptr<UIView>>{title, password, login, hiddenPanel}) {
        dialog->addSubview(view);
    }
    window->addSubview(dialog);
    auto answers = std::make_shared<AlertAnswers>();
    // The cancel button takes index 0 and "Retry" index 1, so "alert 2" is just out of range.
    UIAlertView::create("Network", "No connection", answers, "Cancel", {"Retry"})->show();

    // A bad index leaves the alert up, so "alert 1" can still answer it. That dismisses it, and
    // "alert 0" then finds none.
    for (const char* line : {"screen", "alert 2", "alert 1", "alert 0"}) {
        session.addControlLine(line);
    }
    session.poll();
    std::vector<std::string> screen;
    for (const std::string& line : foundation::Log::lines()) {
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test; it drops the control messages and other log lines.
        if (line.rfind("screen: ", 0) == 0) {
            screen.push_back(line);
        }
    }
    // Nesting shows as two more spaces a level. Frames are in window points: the field at 20,80 in
    // a dialog at 90,40 is listed at 110,120. Quotes inside a title are escaped.
    EXPECT_EQ(screen,
              (std::vector<std::string>{
                  "screen: UIWindow tag=0 frame=(0,0 480x320)",
                  "screen:   UIView tag=7 frame=(90,40 300x240)",
                  "screen:     UILabel tag=0 frame=(90,40 300x30) text=\"Log in\"",
                  "screen:     UITextField tag=0 frame=(110,120 260x30) text=\"***\"",
                  "screen:     UIButton tag=3 frame=(110,220 120x40.5) title=\"Log \\\"in\\\"\" disabled",
                  "screen:     UIView tag=0 frame=(90,40 10x10) hidden",
                  "screen: alert title=\"Network\" message=\"No connection\" [0] \"Cancel\" [1] \"Retry\"",
              }));
    EXPECT_TRUE(foundation::Log::contains("control: line 2: alert: the alert has no button 2"));
    EXPECT_EQ(answers->pressed, (std::vector<int>{1}));
    EXPECT_TRUE(foundation::Log::contains("control: line 4: alert: there is no alert on screen"));
    UIAlertView::resetForTesting();
}

// An open-url line holds the URL and then the identifier of the application it comes from. In the
// background it first brings the application forward, and the URL is delivered after
// willEnterForeground and before didBecomeActive. By the time of handle-url the application is
// active, so that line adds a single call.
TEST_F(DeviceSessionTest, URLsFromOtherApplicationsBringTheApplicationBack) {
    session.launch();
    session.addControlLine("background");
    session.addControlLine("open-url qelpay://result?code=9000 com.alipay.iphoneclient");
    session.addControlLine("handle-url alipay://old");
    session.poll();
    EXPECT_EQ(takeCalls(),
              (std::vector<std::string>{"didFinishLaunching", "didBecomeActive", "willResignActive",
                                        "didEnterBackground", "willEnterForeground",
                                        "openURL:qelpay://result?code=9000 from:com.alipay.iphoneclient",
                                        "didBecomeActive", "handleOpenURL:alipay://old"}));
    EXPECT_TRUE(foundation::Log::contains("control: line 2: open-url answered YES"));
    EXPECT_TRUE(foundation::Log::contains("control: line 3: handle-url answered NO"));
}

struct LoadRecordingDelegate : UIWebViewDelegate {
    std::vector<std::string> loads;
    void webViewDidFinishLoad(UIWebView*) override { loads.push_back("finish"); }
    void webViewDidFailLoadWithError(UIWebView*, const std::string&) override { loads.push_back("fail"); }
};

TEST_F(DeviceSessionTest, WebCommandsEndTheLoadOfTheNewestWebView) {
    session.launch();
    session.addControlLine("web finish");
    session.poll();
    EXPECT_TRUE(foundation::Log::contains("control: line 1: web: there is no web view"));

    // Declared before the views that point to them, so they are destroyed after those views.
    LoadRecordingDelegate older;
    LoadRecordingDelegate newer;
    auto olderView = std::make_shared<UIWebView>();
    auto newerView = std::make_shared<UIWebView>();
    olderView->setDelegate(&older);
    newerView->setDelegate(&newer);
    // One view can be given several results: both lines go to the newer view, in order, and the
    // older one hears nothing.
    session.addControlLine("web fail");
    session.addControlLine("web finish");
    session.poll();
    EXPECT_EQ(newer.loads, (std::vector<std::string>{"fail", "finish"}));
    EXPECT_TRUE(older.loads.empty());

    newerView.reset();
    session.addControlLine("web finish");
    session.poll();
    EXPECT_EQ(older.loads, (std::vector<std::string>{"finish"})) << "a destroyed web view is not the newest";
}

struct NavigationRecordingDelegate : WKNavigationDelegate {
    std::vector<std::string> loads;
    void webViewDidFinishNavigation(WKWebView*) override { loads.push_back("finish"); }
    void webViewDidFailProvisionalNavigation(WKWebView*, const std::string&) override {
        loads.push_back("fail");
    }
};

// Age is compared across both classes, not within each. The target is first the WKWebView, then
// the UIWebView made after it, and the WKWebView again once both UIWebViews are destroyed.
TEST_F(DeviceSessionTest, WebCommandsReachTheWebViewMadeLastOfEitherKind) {
    session.launch();
    LoadRecordingDelegate older;
    NavigationRecordingDelegate newer;
    auto olderKind = std::make_shared<UIWebView>();
    olderKind->setDelegate(&older);
    auto newerKind = std::make_shared<WKWebView>();
    newerKind->setNavigationDelegate(&newer);
    session.addControlLine("web fail");
    session.poll();
    EXPECT_EQ(newer.loads, (std::vector<std::string>{"fail"}));

    auto replacement = std::make_shared<UIWebView>();
    LoadRecordingDelegate latest;
    replacement->setDelegate(&latest);
    session.addControlLine("web finish");
    session.poll();
    EXPECT_EQ(latest.loads, (std::vector<std::string>{"finish"})) << "an older view made after a newer one";

    replacement.reset();
    olderKind.reset();
    session.addControlLine("web finish");
    session.poll();
    EXPECT_EQ(newer.loads, (std::vector<std::string>{"fail", "finish"})) << "the only one left";
    EXPECT_TRUE(older.loads.empty());
}

TEST_F(DeviceSessionTest, PurchaseCommandsSettleTheOldestPaymentTheAppQueued) {
    services::SKPaymentQueue& queue = services::SKPaymentQueue::defaultQueue();
    // The queue is one shared object, and payments left in it by another test would upset the
    // indexes and the count checked below.
    queue.resetForTesting();
    session.launch();
    queue.addPayment("gold60");
    queue.addPayment("gold60");
    queue.addPayment("vip");
    queue.addPayment("noads");
    // Each command settles one payment, the oldest still waiting under exactly that name. So the
    // second gold60 stays Purchasing, "gold6" does not match "gold60", and the repeated vip finds
    // its payment already settled.
    session.addControlLine("purchase complete gold60");
    session.addControlLine("purchase fail vip");
    session.addControlLine("purchase restore noads");
    session.addControlLine("purchase complete gold6");
    session.addControlLine("purchase fail vip");
    session.poll();

    using State = services::SKPaymentTransactionState;
    const auto& transactions = queue.transactions();
    ASSERT_EQ(transactions.size(), 4u) << "nothing is delivered for a payment nobody queued";
    EXPECT_EQ(transactions[0].transactionState, State::Purchased) << "the oldest of the two";
    EXPECT_EQ(transactions[1].transactionState, State::Purchasing);
    EXPECT_EQ(transactions[2].transactionState, State::Failed);
    EXPECT_EQ(transactions[2].errorCode, 2);
    EXPECT_EQ(transactions[3].transactionState, State::Restored);
    EXPECT_TRUE(foundation::Log::contains("control: line 4: purchase: no payment for 'gold6' is queued"));
    EXPECT_TRUE(foundation::Log::contains("control: line 5: purchase: no payment for 'vip' is queued"));
    queue.resetForTesting();
}

// Neither answer closes the picker, which is why the same picker can record a cancel and then a
// picture.
struct PickerAnswers : UIImagePickerControllerDelegate {
    void imagePickerControllerDidFinishPickingImage(UIImagePickerController&,
                                                    const std::string& path) override {
        record.push_back("picked " + path);
    }
    void imagePickerControllerDidCancel(UIImagePickerController&) override { record.push_back("cancelled"); }
    std::vector<std::string> record;
};

TEST_F(DeviceSessionTest, PhotoCommandsAnswerThePickerOnScreen) {
    UIImagePickerController::resetForTesting();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "device-session-photo";
    std::filesystem::create_directories(folder);
    const std::filesystem::path picture = folder / "my face.png";
    // The temporary stream closes at the end of this statement, so the file is written out before
    // a command looks for it.
    std::ofstream(picture) << "png";
    session.launch();
    session.addControlLine("photo " + picture.string());
    session.poll();
    EXPECT_TRUE(foundation::Log::contains("control: line 1: photo: there is no photo picker on screen"));

    PickerAnswers answers;
    UIImagePickerController picker;
    picker.delegate = &answers;
    picker.presentModally(true);
    session.addControlLine("screen");
    session.addControlLine("photo " + (folder / "missing.png").string());
    session.addControlLine("photo cancel");
    // The path is the rest of the line: the space inside "my face.png" is kept, while the extra
    // blanks before and after it are dropped.
    session.addControlLine("photo  " + picture.string() + " ");
    session.poll();
    EXPECT_TRUE(foundation::Log::contains("screen: photo picker source=photo library"));
    EXPECT_TRUE(foundation::Log::contains("control: line 3: photo: no picture file at '" +
                                          (folder / "missing.png").string() + "'"));
    EXPECT_EQ(answers.record, (std::vector<std::string>{"cancelled", "picked " + picture.string()}))
        << "a missing file leaves the picker open; the delegate closes it";
    std::filesystem::remove_all(folder);
    UIImagePickerController::resetForTesting();
}

// Entries start with the name of the library, so one list shows both who answered and in what
// order.
struct PaymentAnswers : services::TenpayDelegate, services::UPPayPluginDelegate {
    void tenpayDidFinish(int code, const foundation::Value& details) override {
        record.push_back("tenpay " + std::to_string(code) + " " + details["retmsg"].stringValue());
    }
    void UPPayPluginResult(const std::string& result) override { record.push_back("unionpay " + result); }
    std::vector<std::string> record;
};

TEST_F(DeviceSessionTest, PayResultsAnswerTheWaitingPaymentsAsTheirLibrariesWould) {
    services::AlipaySDK& alipay = services::AlipaySDK::defaultService();
    alipay.resetForTesting();
    services::Tenpay::resetForTesting();
    services::UPPayPlugin::resetForTesting();
    services::WXApi::resetForTesting();
    const auto answers = std::make_shared<PaymentAnswers>();
    session.launch();
    // Drops the launch calls, so the comparison near the end sees just what the pay-result lines
    // caused.
    takeCalls();
    // With no payment started, each line has to log an error and leave the answers empty. The
    // check stops after "no ", so the rest of each message is left open.
    session.addControlLine("pay-result alipay 9000");
    session.addControlLine("pay-result wechat 0");
    session.addControlLine("pay-result unionpay success");
    session.addControlLine("pay-result tenpay 0");
    session.poll();
    for (int line = 1; line <= 4; ++line) {
        EXPECT_TRUE(foundation::Log::contains("control: line " + std::to_string(line) + ": pay-result: no "))
            << "nothing waits yet, line " << line;
    }

    // The callback holds its own shared pointer to the answers, so they live at least as long as
    // it does.
    alipay.payOrder("order", "qelplay-164", [answers](const foundation::Value& result) {
        answers->record.push_back("alipay " + result["resultStatus"].stringValue() + " " +
                                  result["result"].stringValue());
    });
    std::string error;
    // The results below mean nothing unless a payment is waiting, so these starts are asserted and
    // a failure ends the test here.
    ASSERT_TRUE(services::Tenpay::payWithDictionary(
        foundation::Dictionary{{"token_id", "t"},
                               {"bargainor_id", "b"},
                               {"pay_did_finish_selector", services::Tenpay::didFinishSelector}},
        answers, error));
    ASSERT_TRUE(services::UPPayPlugin::startPay("tn1", "00", {}, answers));
    ASSERT_TRUE(services::WXApi::sendReq(services::PayReq{}));
    session.addControlLine("pay-result alipay 6001 out_trade_no=\"7\"");
    session.addControlLine("pay-result tenpay 1 余额不足");
    session.addControlLine("pay-result unionpay cancel");
    session.addControlLine("pay-result wechat -2");
    session.poll();
    // WeChat has no entry here. Its result travels as a URL through the application's openURL
    // call, with the code as the ret value, and reaches the library just when the application
    // hands that URL on.
    EXPECT_EQ(answers->record, (std::vector<std::string>{"alipay 6001 out_trade_no=\"7\"",
                                                         "tenpay 1 余额不足", "unionpay cancel"}));
    // WeChat comes back to the application; this one does not hand the URL to the library.
    EXPECT_EQ(takeCalls(),
              std::vector<std::string>{"openURL:wx://pay/?returnKey=&ret=-2 from:com.tencent.xin"});
    EXPECT_TRUE(foundation::Log::contains(
        "control: line 8: pay-result: the application did not hand WeChat's return to the library"));

    alipay.resetForTesting();
    services::Tenpay::resetForTesting();
    services::UPPayPlugin::resetForTesting();
    services::WXApi::resetForTesting();
}

}  // namespace
}  // namespace uikit
