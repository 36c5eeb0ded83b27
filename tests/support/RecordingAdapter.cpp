/*
 * Passes each hook below to record, which replaces lastArgument and then writes one trace line, so
 * a test can check the order of calls in the trace and the data of the latest call in
 * lastArgument. Strings and numbers that tell calls apart go into the line itself, while
 * structured values go only into lastArgument. No hook calls on into an SDK, and the login
 * callback is not run. The application and window pointers are unnamed and never read, so a test
 * may pass null for them.
 */
#include "tests/support/RecordingAdapter.h"

#include "runtime/foundation/Trace.h"

using foundation::Value;
using uikit::UIApplication;

// Hooks without a value to keep leave the argument at its default, so lastArgument is overwritten
// on every call and never holds a leftover from an earlier hook. A test that wants a hook's
// argument must read it before the next hook is recorded.
void RecordingAdapter::record(const std::string& hook, const Value& argument) {
    lastArgument = argument;
    foundation::Trace::record("Adapter." + hook);
}

void RecordingAdapter::initSDKWithApplicationInfo(UIApplication*, const Value& launchOptions) {
    record("initSDKWithApplicationInfo", launchOptions);
}

void RecordingAdapter::showChannelCenterSprite(const Value& params) {
    record("showChannelCenterSprite", params);
}

void RecordingAdapter::setSDKParams(const Value& params) {
    record("setSDKParams", params);
}

// The id is kept twice, as text in the line and as the value in lastArgument: id 7 gives
// "Adapter.showLoginScene:7" and a lastArgument of 7. A test that needs the login to finish has to
// call the callback itself.
void RecordingAdapter::showLoginScene(cocos2d::LuaBridgeFunctionId callback) {
    record("showLoginScene:" + std::to_string(callback.id), Value(callback.id));
}

void RecordingAdapter::showPayScene(const Value& params) {
    record("showPayScene", params);
}

void RecordingAdapter::saveUserInfoPath(const Value& params) {
    record("saveUserInfoPath", params);
}

void RecordingAdapter::upgradVersions(const Value& params) {
    record("upgradVersions", params);
}

void RecordingAdapter::appStorePostBack(const Value& productIdentifier) {
    record("appStorePostBack", productIdentifier);
}

void RecordingAdapter::chooseServer(const Value& params) {
    record("chooseServer", params);
}

void RecordingAdapter::loginServer(const Value& params) {
    record("loginServer", params);
}

void RecordingAdapter::switchAccount() {
    record("switchAccount");
}

void RecordingAdapter::loginGame(const Value& params) {
    record("loginGame", params);
}

void RecordingAdapter::enterChannelAccountCenter() {
    record("enterChannelAccountCenter");
}

void RecordingAdapter::enterChannelCenter(const Value& params) {
    record("enterChannelCenter", params);
}

void RecordingAdapter::enterChannelHomePage() {
    record("enterChannelHomePage");
}

void RecordingAdapter::enterChannelBBSUrl() {
    record("enterChannelBBSUrl");
}

void RecordingAdapter::showSharePage() {
    record("showSharePage");
}

void RecordingAdapter::notifyRoleCreate(const Value& params) {
    record("notifyRoleCreate", params);
}

void RecordingAdapter::addAlipayCallback(UIApplication*, const std::string& url) {
    record("addAlipayCallback:" + url);
}

// The number is part of the line, so a run of events can be checked from the trace alone;
// lastArgument is reset here and does not carry the event.
void RecordingAdapter::raiseApplicationEvent(int event) {
    record("raiseApplicationEvent:" + std::to_string(event));
}

void RecordingAdapter::applicationDidBecomeActive(UIApplication*) {
    record("applicationDidBecomeActive");
}

void RecordingAdapter::appWillTerminate(UIApplication*) {
    record("appWillTerminate");
}

void RecordingAdapter::applicationRemoteNotificationsWithDeviceToken(UIApplication*,
                                                                     const std::string& deviceToken) {
    record("applicationRemoteNotificationsWithDeviceToken:" + deviceToken);
}

std::string RecordingAdapter::getIDFA() {
    record("getIDFA");
    return idfa;
}

bool RecordingAdapter::handleOpenURL(const std::string& url, const std::string& sourceApplication) {
    record("handleOpenURL:" + url + "|" + sourceApplication);
    return urlAnswer;
}

void RecordingAdapter::notifyLoginGame(const Value& params) {
    record("notifyLoginGame", params);
}

// The URL and the source application are joined with "|" in the line, and an empty source leaves
// the "|" at its end. The annotation is not in the line, so a test finds it only in lastArgument.
bool RecordingAdapter::applicationOpenURLSourceApplicationAnnotation(UIApplication*, const std::string& url,
                                                                     const std::string& sourceApplication,
                                                                     const Value& annotation) {
    record("applicationOpenURLSourceApplicationAnnotation:" + url + "|" + sourceApplication, annotation);
    return urlAnswer;
}

bool RecordingAdapter::applicationHandleOpenURL(UIApplication*, const std::string& url) {
    record("applicationHandleOpenURL:" + url);
    return urlAnswer;
}

void RecordingAdapter::showSDKManagerIcon() {
    record("showSDKManagerIcon");
}

void RecordingAdapter::setSwitchAccountCallback(const Value& params) {
    record("setSwitchAccountCallback", params);
}

void RecordingAdapter::initWithBefor(UIApplication*, const Value& launchOptions) {
    record("initWithBefor", launchOptions);
}

void RecordingAdapter::notifySdkByGameLogic(const Value& params) {
    record("notifySdkByGameLogic", params);
}

void RecordingAdapter::applicationSupportedInterfaceOrientationsForWindow(UIApplication*, uikit::UIWindow*) {
    record("applicationSupportedInterfaceOrientationsForWindow");
}

void RecordingAdapter::notifyFacebookShare() {
    record("notifyFacebookShare");
}

void RecordingAdapter::applicationWillEnterForeground(UIApplication*) {
    record("applicationWillEnterForeground");
}
