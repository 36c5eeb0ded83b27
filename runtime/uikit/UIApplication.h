#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/foundation/Value.h"
#include "runtime/uikit/UIApplicationDelegate.h"
#include "runtime/uikit/UILocalNotification.h"

namespace uikit {

class UIWindow;

enum class UIApplicationState { Active, Inactive, Background };

using UIBackgroundTaskIdentifier = unsigned long;
inline constexpr UIBackgroundTaskIdentifier UIBackgroundTaskInvalid = 0;

// Posted on the default centre after the delegate was told the application entered the
// background.
inline constexpr const char* UIApplicationDidChangeStatusBarOrientationNotification =
    "UIApplicationDidChangeStatusBarOrientationNotification";
inline constexpr const char* UIApplicationDidEnterBackgroundNotification =
    "UIApplicationDidEnterBackgroundNotification";

// The application object: what the system asks of the device (badge, status bar, idle timer,
// opening URLs, local notifications) is recorded here for tests to read, and each change is a
// trace line ("Application.badge=0"). It never opens anything outside the process.
//
// The simulate* drivers play the device's side of the life cycle, in the order iOS calls the
// delegate, and ignore a transition the device would not make (entering the background twice).
// They return whether the transition happened.
class UIApplication {
public:
    static UIApplication& sharedApplication();

    UIApplicationDelegate* delegate() const { return delegate_.get(); }
    // The application keeps its delegate for the life of the process, as UIApplicationMain does.
    void setDelegate(std::shared_ptr<UIApplicationDelegate> delegate) { delegate_ = std::move(delegate); }

    int applicationIconBadgeNumber() const { return badgeNumber_; }
    void setApplicationIconBadgeNumber(int number);
    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool hidden);
    // A UIInterfaceOrientation; portrait at start. A change is posted as
    // UIApplicationDidChangeStatusBarOrientationNotification, as the device posts a rotation.
    int statusBarOrientation() const { return statusBarOrientation_; }
    void setStatusBarOrientation(int orientation);
    bool isIdleTimerDisabled() const { return idleTimerDisabled_; }
    void setIdleTimerDisabled(bool disabled);

    // The window that receives the device's events; UIWindow::makeKeyAndVisible sets it and a
    // window that dies clears it.
    UIWindow* keyWindow() const { return keyWindow_; }
    void setKeyWindow(UIWindow* window) { keyWindow_ = window; }

    // Hands a URL to the system. A text that is not a URL is refused without asking the system;
    // every URL the system was asked to open is kept in openedURLs(), whatever the answer.
    bool openURL(const std::string& url);
    bool canOpenURL(const std::string& url) const;
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }
    // What the system answers for a valid URL (default: yes).
    void setOpenURLAnswerForTesting(bool answer) { openURLAnswer_ = answer; }

    void scheduleLocalNotification(UILocalNotification notification);
    const std::vector<UILocalNotification>& scheduledLocalNotifications() const {
        return localNotifications_;
    }
    // Cancels the first scheduled notification equal to the given one.
    void cancelLocalNotification(const UILocalNotification& notification);
    void cancelAllLocalNotifications();

    // Background tasks, main thread. Begin answers a new identifier, or UIBackgroundTaskInvalid
    // when the device refuses; the expiry handler is kept until the task ends. Every end is
    // recorded (an identifier ended twice shows twice) so tests can see double ends.
    UIBackgroundTaskIdentifier beginBackgroundTaskWithExpirationHandler(std::function<void()> handler);
    void endBackgroundTask(UIBackgroundTaskIdentifier identifier);
    const std::vector<UIBackgroundTaskIdentifier>& endedBackgroundTasks() const {
        return endedBackgroundTasks_;
    }
    std::size_t activeBackgroundTaskCount() const { return backgroundTasks_.size(); }
    void setRefusesBackgroundTasksForTesting(bool refuses) { refusesBackgroundTasks_ = refuses; }
    // The system's time for the tasks ran out: runs every active task's expiry handler.
    void expireBackgroundTasksForTesting();

    UIApplicationState applicationState() const { return state_; }
    // Asks the delegate, as the device does before rotating; the iPhone default without one.
    unsigned supportedInterfaceOrientationsForWindow(UIWindow* window);

    // Launch: didFinishLaunching while inactive, then the application becomes active.
    static bool simulateLaunch(const foundation::Value& launchOptions = {});
    static bool simulateResignActive();
    static bool simulateBecomeActive();
    // Resigns active first when active, then enters the background.
    static bool simulateEnterBackground();
    // Will enter foreground, then becomes active.
    static bool simulateEnterForeground();
    // From the foreground: resign active, enter background, then will terminate. Nothing is
    // delivered after termination.
    static bool simulateTerminate();
    // Another application opens a URL in this one (the iOS 6 entry). From the background the
    // application enters the foreground first and becomes active after the URL; returns the
    // delegate's answer.
    static bool simulateOpenURL(const std::string& url, const std::string& sourceApplication,
                                const foundation::Value& annotation = {});
    // The same through the older application:handleOpenURL: entry.
    static bool simulateHandleOpenURL(const std::string& url);
    static void simulateMemoryWarning();
    static void simulateRegisterForRemoteNotifications(const std::string& deviceToken);

    bool hasLaunched() const { return launched_; }
    bool hasTerminated() const { return terminated_; }

    void resetForTesting();

private:
    UIApplication() = default;
    void enterForegroundInactive();
    bool canReceiveURL();

    std::shared_ptr<UIApplicationDelegate> delegate_;
    int badgeNumber_ = 0;
    bool statusBarHidden_ = false;
    bool idleTimerDisabled_ = false;
    int statusBarOrientation_ = 1;
    UIWindow* keyWindow_ = nullptr;
    std::vector<std::string> openedURLs_;
    bool openURLAnswer_ = true;
    std::vector<UILocalNotification> localNotifications_;
    UIApplicationState state_ = UIApplicationState::Inactive;
    bool launched_ = false;
    bool terminated_ = false;
    std::vector<std::pair<UIBackgroundTaskIdentifier, std::function<void()>>> backgroundTasks_;
    std::vector<UIBackgroundTaskIdentifier> endedBackgroundTasks_;
    UIBackgroundTaskIdentifier nextBackgroundTask_ = 1;
    bool refusesBackgroundTasks_ = false;
};

}  // namespace uikit
