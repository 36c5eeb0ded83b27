#include "runtime/uikit/UIApplication.h"

#include <algorithm>

#include "runtime/foundation/Log.h"
#include "runtime/foundation/NotificationCenter.h"
#include "runtime/foundation/RecentRecord.h"
#include "runtime/foundation/Trace.h"
#include "runtime/foundation/Url.h"
#include "runtime/uikit/UIInterfaceOrientation.h"
#include "runtime/uikit/UIWindow.h"

namespace uikit {

UIApplication& UIApplication::sharedApplication() {
    // Never destroyed: windows and the delegate may reach the application while statics are
    // torn down at exit.
    static UIApplication* application = new UIApplication();
    return *application;
}

// Traced on every call, even when the number stays the same: setting 3 twice leaves two
// "Application.badge=3" lines.
void UIApplication::setApplicationIconBadgeNumber(int number) {
    badgeNumber_ = number;
    foundation::Trace::record("Application.badge=" + std::to_string(number));
}

void UIApplication::setStatusBarHidden(bool hidden) {
    statusBarHidden_ = hidden;
    foundation::Trace::record(std::string("Application.statusBarHidden=") + (hidden ? "1" : "0"));
}

void UIApplication::setIdleTimerDisabled(bool disabled) {
    idleTimerDisabled_ = disabled;
    foundation::Trace::record(std::string("Application.idleTimerDisabled=") + (disabled ? "1" : "0"));
}

bool UIApplication::openURL(const std::string& url) {
    // NSURL gives nil for such a text, and the system is never asked.
    if (!foundation::Url::isValid(url)) {
        foundation::Log::line("UIApplication: openURL refused a text that is not a URL");
        return false;
    }
    foundation::rememberRecent(openedURLs_, url);
    foundation::Trace::record("Application.openURL");
    return openURLAnswer_;
}

// Gives the answer openURL would give, but leaves no record and no trace.
bool UIApplication::canOpenURL(const std::string& url) const {
    return foundation::Url::isValid(url) && openURLAnswer_;
}

void UIApplication::scheduleLocalNotification(UILocalNotification notification) {
    foundation::rememberRecent(localNotifications_, std::move(notification));
    foundation::Trace::record("Application.scheduleLocalNotification");
}

// The trace line is written whether or not a match is found. Of two equal notifications, one call
// removes the earlier and leaves the other scheduled.
void UIApplication::cancelLocalNotification(const UILocalNotification& notification) {
    foundation::Trace::record("Application.cancelLocalNotification");
    auto found = std::find(localNotifications_.begin(), localNotifications_.end(), notification);
    if (found != localNotifications_.end()) {
        localNotifications_.erase(found);
    }
}

void UIApplication::cancelAllLocalNotifications() {
    localNotifications_.clear();
    foundation::Trace::record("Application.cancelAllLocalNotifications");
}

// Without a delegate the answer is the same mask that UIApplicationDelegate gives by default, so a
// delegate that does not override the method changes nothing here.
unsigned UIApplication::supportedInterfaceOrientationsForWindow(UIWindow* window) {
    if (delegate_ == nullptr) {
        return UIInterfaceOrientationMaskAllButUpsideDown;
    }
    return delegate_->applicationSupportedInterfaceOrientationsForWindow(this, window);
}

UIBackgroundTaskIdentifier UIApplication::beginBackgroundTaskWithExpirationHandler(
    std::function<void()> handler) {
    // A refusal uses up no identifier, writes no trace and drops the handler, which will then
    // never run.
    if (refusesBackgroundTasks_) {
        return UIBackgroundTaskInvalid;
    }
    // Counting starts at 1, so an identifier handed out is not mistaken for
    // UIBackgroundTaskInvalid, which is 0. The first two tasks get 1 and 2, and ending task 1 does
    // not free its number for reuse.
    const UIBackgroundTaskIdentifier identifier = nextBackgroundTask_++;
    backgroundTasks_.emplace_back(identifier, std::move(handler));
    foundation::Trace::record("Application.beginBackgroundTask:" + std::to_string(identifier));
    return identifier;
}

void UIApplication::endBackgroundTask(UIBackgroundTaskIdentifier identifier) {
    foundation::rememberRecent(endedBackgroundTasks_, identifier);
    foundation::Trace::record("Application.endBackgroundTask:" + std::to_string(identifier));
    std::erase_if(backgroundTasks_, [identifier](const auto& task) { return task.first == identifier; });
}

void UIApplication::expireBackgroundTasksForTesting() {
    // Works on a copy because a handler usually calls endBackgroundTask, which erases from
    // backgroundTasks_ and would invalidate the loop. Expiry itself removes nothing: a task whose
    // handler does not end it stays active, and its handler runs again at the next expiry.
    const auto tasks = backgroundTasks_;
    for (const auto& [identifier, handler] : tasks) {
        if (handler) {
            handler();
        }
    }
}

void UIApplication::setStatusBarOrientation(int orientation) {
    // Only a real change is posted: from the initial 1, setting 1 is silent and setting 3 posts
    // once.
    if (orientation == statusBarOrientation_) {
        return;
    }
    // Stored before posting, so an observer that asks for statusBarOrientation() reads the new
    // value.
    statusBarOrientation_ = orientation;
    foundation::NotificationCenter::defaultCenter().postNotification(
        UIApplicationDidChangeStatusBarOrientationNotification);
}

// Overwrites the shared object in place, so references from sharedApplication() stay valid. The
// delegate and key window are let go, the recorded lists are emptied, task identifiers start at 1
// again, and the application may be launched once more.
void UIApplication::resetForTesting() {
    *this = UIApplication();
}

// The life cycle as the device drives it. The delegate is looked up for every call, and is kept
// alive across it: a delegate call may replace the delegate.

bool UIApplication::simulateLaunch(const foundation::Value& launchOptions) {
    UIApplication& application = sharedApplication();
    if (application.launched_) {
        return false;
    }
    // Set before the delegate is called: a nested launch is refused, and simulateBecomeActive
    // below requires it.
    application.launched_ = true;
    application.state_ = UIApplicationState::Inactive;
    if (std::shared_ptr<UIApplicationDelegate> delegate = application.delegate_) {
        delegate->applicationDidFinishLaunchingWithOptions(&application, launchOptions);
    }
    // The delegate's own launch answer is not used. The result is false if the delegate moved the
    // application out of Inactive during the call, for instance into the background.
    return simulateBecomeActive();
}

bool UIApplication::simulateResignActive() {
    UIApplication& application = sharedApplication();
    // No check of launched_ is needed, because Active is only reached through
    // simulateBecomeActive, which demands it.
    if (application.terminated_ || application.state_ != UIApplicationState::Active) {
        return false;
    }
    application.state_ = UIApplicationState::Inactive;
    if (std::shared_ptr<UIApplicationDelegate> delegate = application.delegate_) {
        delegate->applicationWillResignActive(&application);
    }
    return true;
}

bool UIApplication::simulateBecomeActive() {
    UIApplication& application = sharedApplication();
    if (application.terminated_ || !application.launched_ ||
        application.state_ != UIApplicationState::Inactive) {
        return false;
    }
    application.state_ = UIApplicationState::Active;
    if (std::shared_ptr<UIApplicationDelegate> delegate = application.delegate_) {
        delegate->applicationDidBecomeActive(&application);
    }
    return true;
}

bool UIApplication::simulateEnterBackground() {
    UIApplication& application = sharedApplication();
    if (application.terminated_ || !application.launched_ ||
        application.state_ == UIApplicationState::Background) {
        return false;
    }
    // Does nothing when the application is already inactive, so the delegate hears of resigning
    // only when coming from Active.
    simulateResignActive();
    application.state_ = UIApplicationState::Background;
    if (std::shared_ptr<UIApplicationDelegate> delegate = application.delegate_) {
        delegate->applicationDidEnterBackground(&application);
    }
    // Posted after the delegate call, so observers run once the delegate has finished its own
    // background work.
    foundation::NotificationCenter::defaultCenter().postNotification(
        UIApplicationDidEnterBackgroundNotification, &application);
    return true;
}

// The shared first half of coming back, used by simulateEnterForeground and canReceiveURL. It
// checks nothing itself: callers make sure the application is in the background and not
// terminated.
void UIApplication::enterForegroundInactive() {
    state_ = UIApplicationState::Inactive;
    if (std::shared_ptr<UIApplicationDelegate> delegate = delegate_) {
        delegate->applicationWillEnterForeground(this);
    }
}

bool UIApplication::simulateEnterForeground() {
    UIApplication& application = sharedApplication();
    if (application.terminated_ || application.state_ != UIApplicationState::Background) {
        return false;
    }
    application.enterForegroundInactive();
    return simulateBecomeActive();
}

bool UIApplication::simulateTerminate() {
    UIApplication& application = sharedApplication();
    if (application.terminated_ || !application.launched_) {
        return false;
    }
    // Refused without effect when already in the background, in which case the delegate only hears
    // of the termination.
    simulateEnterBackground();
    // Set after the background step, which would be refused otherwise, and before the delegate
    // call, so a transition tried from applicationWillTerminate is turned down.
    application.terminated_ = true;
    if (std::shared_ptr<UIApplicationDelegate> delegate = application.delegate_) {
        delegate->applicationWillTerminate(&application);
    }
    return true;
}

bool UIApplication::simulateOpenURL(const std::string& url, const std::string& sourceApplication,
                                    const foundation::Value& annotation) {
    UIApplication& application = sharedApplication();
    if (!application.canReceiveURL()) {
        return false;
    }
    // Stands as the answer when there is no delegate, matching the delegate's default.
    bool answer = true;
    if (std::shared_ptr<UIApplicationDelegate> delegate = application.delegate_) {
        answer = delegate->applicationOpenURLSourceApplicationAnnotation(&application, url, sourceApplication,
                                                                         annotation);
    }
    // Completes the return from the background or an inactive state. If the application was active
    // all along this is refused, and the delegate gets no second applicationDidBecomeActive.
    simulateBecomeActive();
    return answer;
}

bool UIApplication::simulateHandleOpenURL(const std::string& url) {
    UIApplication& application = sharedApplication();
    if (!application.canReceiveURL()) {
        return false;
    }
    bool answer = true;
    if (std::shared_ptr<UIApplicationDelegate> delegate = application.delegate_) {
        answer = delegate->applicationHandleOpenURL(&application, url);
    }
    simulateBecomeActive();
    return answer;
}

// A URL from another application arrives while this one comes back: from the background it
// enters the foreground first, and it becomes active after the URL was delivered.
bool UIApplication::canReceiveURL() {
    // Checked before any state change, so a refused URL does not bring the application to the
    // foreground.
    if (terminated_ || !launched_) {
        return false;
    }
    if (state_ == UIApplicationState::Background) {
        enterForegroundInactive();
    }
    return true;
}

// Delivered in any state, even before launch: first to the delegate, then to the root view
// controller of whatever window is key after the delegate returns.
void UIApplication::simulateMemoryWarning() {
    UIApplication& application = sharedApplication();
    if (std::shared_ptr<UIApplicationDelegate> delegate = application.delegate_) {
        delegate->applicationDidReceiveMemoryWarning(&application);
    }
    if (application.keyWindow_ != nullptr) {
        if (std::shared_ptr<UIViewController> root = application.keyWindow_->rootViewController()) {
            root->didReceiveMemoryWarning();
        }
    }
}

void UIApplication::simulateRegisterForRemoteNotifications(const std::string& deviceToken) {
    UIApplication& application = sharedApplication();
    if (std::shared_ptr<UIApplicationDelegate> delegate = application.delegate_) {
        delegate->applicationDidRegisterForRemoteNotificationsWithDeviceToken(&application, deviceToken);
    }
}

}  // namespace uikit
