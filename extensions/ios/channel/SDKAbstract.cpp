/*
 * Supplies the default behaviour of a channel adapter and the shared route back into scripts. Most
 * hooks do nothing, the URL hooks answer true, and the login hook replies at once through the
 * callback route. That route looks up the script function by its id, pushes the result table, runs
 * the function and then, if asked, releases the id. An adapter that overrides a hook uses the same
 * route for its own answers.
 */
#include "extensions/ios/channel/SDKAbstract.h"

#include "CCLuaEngine.h"
#include "CCLuaStack.h"
#include "runtime/services/AdvertisingIdentifier.h"

using cocos2d::CCLuaValue;
using cocos2d::CCLuaValueDict;
using cocos2d::LuaBridgeFunctionId;
using foundation::Value;
using uikit::UIApplication;

SDKAbstract::SDKAbstract() = default;

SDKAbstract::~SDKAbstract() = default;

int SDKAbstract::getSDKType() {
    // The type of an adapter that does not override this; the game manager also reports 0 when
    // there is no adapter at all.
    return 0;
}

// The empty bodies let callers invoke a hook without first asking whether the channel supports it.
void SDKAbstract::initSDKWithApplicationInfo(UIApplication*, const Value&) {}

void SDKAbstract::showChannelCenterSprite(const Value&) {}

void SDKAbstract::setSDKParams(const Value&) {}

void SDKAbstract::showLoginScene(LuaBridgeFunctionId callback) {
    CCLuaValueDict result;
    // The call is virtual, so an adapter that overrides only getSDKType and returns 10 makes this
    // login answer {"sdktype": 10}.
    result["sdktype"] = CCLuaValue::intValue(getSDKType());
    ocCallLuaCallback(result, callback);
}

void SDKAbstract::showPayScene(const Value&) {}

void SDKAbstract::saveUserInfoPath(const Value&) {}

void SDKAbstract::upgradVersions(const Value&) {}

void SDKAbstract::appStorePostBack(const Value&) {}

void SDKAbstract::chooseServer(const Value&) {}

void SDKAbstract::loginServer(const Value&) {}

void SDKAbstract::switchAccount() {}

void SDKAbstract::loginGame(const Value&) {}

void SDKAbstract::enterChannelAccountCenter() {}

void SDKAbstract::enterChannelCenter(const Value&) {}

void SDKAbstract::enterChannelHomePage() {}

void SDKAbstract::enterChannelBBSUrl() {}

void SDKAbstract::showSharePage() {}

void SDKAbstract::notifyRoleCreate(const Value&) {}

void SDKAbstract::addAlipayCallback(UIApplication*, const std::string&) {}

void SDKAbstract::raiseApplicationEvent(int) {}

void SDKAbstract::applicationDidBecomeActive(UIApplication*) {}

void SDKAbstract::appWillTerminate(UIApplication*) {}

void SDKAbstract::applicationRemoteNotificationsWithDeviceToken(UIApplication*, const std::string&) {}

std::string SDKAbstract::getIDFA() {
    return services::ASIdentifierManager::sharedManager().advertisingIdentifierUUIDString();
}

bool SDKAbstract::handleOpenURL(const std::string&, const std::string&) {
    return true;
}

void SDKAbstract::notifyLoginGame(const Value&) {}

bool SDKAbstract::applicationOpenURLSourceApplicationAnnotation(UIApplication*, const std::string&,
                                                                const std::string&, const Value&) {
    return true;
}

bool SDKAbstract::applicationHandleOpenURL(UIApplication*, const std::string&) {
    return true;
}

void SDKAbstract::showSDKManagerIcon() {}

void SDKAbstract::setSwitchAccountCallback(const Value&) {}

void SDKAbstract::initWithBefor(UIApplication*, const Value&) {}

void SDKAbstract::notifySdkByGameLogic(const Value&) {}

void SDKAbstract::applicationSupportedInterfaceOrientationsForWindow(UIApplication*, uikit::UIWindow*) {}

void SDKAbstract::notifyFacebookShare() {}

void SDKAbstract::applicationDidReceiveRemoteNotification(UIApplication*, const Value&) {}

void SDKAbstract::applicationWillEnterForeground(UIApplication*) {}

void SDKAbstract::applicationWillResignActive(UIApplication*) {}

void SDKAbstract::applicationDidEnterBackground(UIApplication*) {}

void SDKAbstract::ocCallLuaCallback(const CCLuaValueDict& result, LuaBridgeFunctionId callback) {
    // The id is spent by this call: a second answer with the same id finds no function, so an
    // adapter that answers repeatedly has to use the variant below and keep the id.
    ocCallLuaCallbackIsReleaseLuaCallBack(result, callback, true);
}

void SDKAbstract::ocCallLuaCallbackIsReleaseLuaCallBack(const CCLuaValueDict& result,
                                                        LuaBridgeFunctionId callback,
                                                        bool isReleaseLuaCallBack) {
    // An id the bridge no longer knows (already delivered, or 0 for a table without a function)
    // must not leave the result table on the script stack for a call that cannot happen.
    if (callback.id == 0 || !cocos2d::CCLuaBridge::pushLuaFunctionById(callback)) {
        // Nothing is released on this path, whatever the flag says, since no function stands
        // behind the id.
        return;
    }
    cocos2d::CCLuaStack* stack = cocos2d::CCLuaEngine::defaultEngine()->getLuaStack();
    // The check above has already left the function on the script stack. The table must go on top
    // of it, as the single argument that the 1 below announces; pushed in the other order, the
    // call would not find its function beneath the argument.
    stack->pushCCLuaValueDict(result);
    stack->executeFunction(1);
    // Release comes after the call, so the id stays valid while the function runs. When the flag
    // is off, the adapter still owes the bridge a release once it has made its last call.
    if (isReleaseLuaCallBack) {
        cocos2d::CCLuaBridge::releaseLuaFunctionById(callback);
    }
}
