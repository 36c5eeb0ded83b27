/*
 * Sends application lifecycle events straight to an AppController and checks which calls reach the
 * platform adapter, the director and the engine application. The adapter's SDK type decides
 * whether it hears of an event and through which method, while the engine side is notified
 * regardless. Results are read from the shared trace, filtered down to the lines that matter here.
 * No launch is performed, so an adapter is installed directly in SDKGameManager.
 */
#include <memory>
#include <string>
#include <vector>

#include "extensions/ios/channel/SDKGameManager.h"
#include "ios/AppController.h"
#include "runtime/foundation/Trace.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIWindow.h"
#include "tests/ios/RecordingEngineApplication.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/RecordingAdapter.h"

namespace {

enum class Event { ResignActive, BecomeActive, EnterBackground, EnterForeground, Terminate };

// Used only in failure messages. The return after the switch is there for a value outside the
// enumerators, so that no path ends without a string.
const char* nameOf(Event event) {
    switch (event) {
        case Event::ResignActive:
            return "resign active";
        case Event::BecomeActive:
            return "become active";
        case Event::EnterBackground:
            return "enter background";
        case Event::EnterForeground:
            return "enter foreground";
        case Event::Terminate:
            return "terminate";
    }
    return "";
}

// Calls the delegate method directly, so whatever the delegate does within that call is already in
// the trace when this returns.
void deliver(AppController& controller, Event event) {
    uikit::UIApplication* application = &uikit::UIApplication::sharedApplication();
    switch (event) {
        case Event::ResignActive:
            controller.applicationWillResignActive(application);
            break;
        case Event::BecomeActive:
            controller.applicationDidBecomeActive(application);
            break;
        case Event::EnterBackground:
            controller.applicationDidEnterBackground(application);
            break;
        case Event::EnterForeground:
            controller.applicationWillEnterForeground(application);
            break;
        case Event::Terminate:
            controller.applicationWillTerminate(application);
            break;
    }
}

// What each event leaves in the trace: the adapter, the director, the engine application and the
// application's local notifications.
bool isLifecycleLine(const std::string& line) {
    // Each prefix is compared with the start of the line only, so
    // "Application.cancelAllLocalNotifications" is not found inside an EngineApplication line.
    // Other Application lines, such as the badge, are left out on purpose, because only the full
    // name is listed.
    for (const char* prefix : {"Adapter.", "Director.pause", "Director.resume", "EngineApplication.",
                               "Application.cancelAllLocalNotifications"}) {
        if (line.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

// Keeps the trace's order, which the tests rely on to show who is told first.
std::vector<std::string> lifecycleTrace() {
    std::vector<std::string> lines;
    for (const std::string& line : foundation::Trace::entries()) {
        if (isLifecycleLine(line)) {
            lines.push_back(line);
        }
    }
    return lines;
}

using AppControllerLifecycleTest = DeviceFixture;

// When an adapter is told, it is told before the director or the engine. On becoming active, types
// 6, 107 and 140 get raiseApplicationEvent:1 while 205 gets a method of its own. On entering the
// background, 6 gets event 2 and 205 gets nothing. On return to the foreground, only 10, 54 and
// 218 of the types listed are told.
TEST_F(AppControllerLifecycleTest, EachEventReachesTheEngineAndTheAdaptersOfItsSDKTypes) {
    // The lines a return to the foreground leaves with or without an adapter. Rows with an adapter
    // call put it in front of these two.
    const std::vector<std::string> foreground = {"EngineApplication.willEnterForeground",
                                                 "Application.cancelAllLocalNotifications"};
    struct Case {
        int sdkType;
        Event event;
        std::vector<std::string> expectedTrace;
    };
    const Case cases[] = {
        {0, Event::ResignActive, {"Director.pause"}},
        {6, Event::BecomeActive, {"Adapter.raiseApplicationEvent:1", "Director.resume"}},
        {107, Event::BecomeActive, {"Adapter.raiseApplicationEvent:1", "Director.resume"}},
        {140, Event::BecomeActive, {"Adapter.raiseApplicationEvent:1", "Director.resume"}},
        {205, Event::BecomeActive, {"Adapter.applicationDidBecomeActive", "Director.resume"}},
        {0, Event::BecomeActive, {"Director.resume"}},
        {6,
         Event::EnterBackground,
         {"Adapter.raiseApplicationEvent:2", "EngineApplication.didEnterBackground"}},
        {205, Event::EnterBackground, {"EngineApplication.didEnterBackground"}},
        {0, Event::EnterBackground, {"EngineApplication.didEnterBackground"}},
        {10,
         Event::EnterForeground,
         {"Adapter.applicationWillEnterForeground", foreground[0], foreground[1]}},
        {54,
         Event::EnterForeground,
         {"Adapter.applicationWillEnterForeground", foreground[0], foreground[1]}},
        {218,
         Event::EnterForeground,
         {"Adapter.applicationWillEnterForeground", foreground[0], foreground[1]}},
        {6, Event::EnterForeground, foreground},
        {0, Event::EnterForeground, foreground},
        {28, Event::Terminate, {"Adapter.appWillTerminate"}},
    };

    RecordingEngineApplication engineApplication;
    AppController controller;
    for (const Case& testCase : cases) {
        const std::string name = "type " + std::to_string(testCase.sdkType) + ", " + nameOf(testCase.event);
        // Replaces the adapter of the previous case while the controller stays the same, so the
        // type is looked up at each event and not remembered by the controller.
        SDKGameManager::sharedManager()->setCrtSDKObject(
            std::make_shared<RecordingAdapter>(testCase.sdkType));
        // Cleared after the adapter is installed and just before the event, so that only this
        // event's lines are compared.
        foundation::Trace::clear();
        deliver(controller, testCase.event);
        EXPECT_EQ(lifecycleTrace(), testCase.expectedTrace) << name;
    }
}

// The trace is not cleared between events, so the five lines also show their order across events.
// Entering the foreground leaves two of them, and terminating leaves none, because without an
// adapter it produces no line that the filter keeps.
TEST_F(AppControllerLifecycleTest, WithoutAnAdapterEveryEventStillReachesTheEngine) {
    RecordingEngineApplication engineApplication;
    AppController controller;
    for (Event event : {Event::ResignActive, Event::BecomeActive, Event::EnterBackground,
                        Event::EnterForeground, Event::Terminate}) {
        deliver(controller, event);
    }
    EXPECT_EQ(lifecycleTrace(),
              (std::vector<std::string>{
                  "Director.pause", "Director.resume", "EngineApplication.didEnterBackground",
                  "EngineApplication.willEnterForeground", "Application.cancelAllLocalNotifications"}));
}

// Also covers the device token, which is handed on to the adapter unchanged.
TEST_F(AppControllerLifecycleTest, OrientationQueryTellsTheAdapterAndAnswersEveryOrientation) {
    auto adapter = std::make_shared<RecordingAdapter>(28);
    SDKGameManager::sharedManager()->setCrtSDKObject(adapter);
    AppController controller;
    uikit::UIWindow window;

    // 30 is 2 + 4 + 8 + 16, the platform's mask bits for portrait, upside down and both landscape
    // orientations. The adapter is told of the query, but the answer covers all four.
    EXPECT_EQ(controller.applicationSupportedInterfaceOrientationsForWindow(
                  &uikit::UIApplication::sharedApplication(), &window),
              30u);
    controller.applicationDidRegisterForRemoteNotificationsWithDeviceToken(
        &uikit::UIApplication::sharedApplication(), "a1b2c3");
    EXPECT_EQ(foundation::Trace::entriesWithPrefix("Adapter."),
              (std::vector<std::string>{"Adapter.applicationSupportedInterfaceOrientationsForWindow",
                                        "Adapter.applicationRemoteNotificationsWithDeviceToken:a1b2c3"}));
}

}  // namespace
