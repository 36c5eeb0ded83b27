/*
 * Forwards script calls to the channel adapter currently in use. The static methods share one
 * pattern: fetch the adapter from the shared manager, call the matching hook if there is one, and
 * otherwise do nothing or return an empty default. The clipboard and vibration methods go straight
 * to system services and work without an adapter. Registration wraps the methods in a common
 * signature and files them under the class name "SDKGameManager", the name by which scripts
 * address them.
 */
#include "extensions/ios/channel/SDKGameManager.h"

#include <string>
#include <utility>
#include <vector>

#include "CCLuaObjcBridge.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/Pasteboard.h"
#include "runtime/services/SystemSound.h"

using foundation::Value;

namespace {

// Owned here: created by the first sharedManager call and destroyed only by purgeSharedManager.
SDKGameManager* s_sharedManager = nullptr;

}  // namespace

SDKGameManager* SDKGameManager::sharedManager() {
    if (s_sharedManager == nullptr) {
        s_sharedManager = new SDKGameManager();
    }
    return s_sharedManager;
}

void SDKGameManager::purgeSharedManager() {
    // Deleting null is harmless, so purging twice or before first use is fine. Pointers obtained
    // earlier are dead afterwards, and the next sharedManager call builds a fresh manager without
    // the old one's state.
    delete s_sharedManager;
    s_sharedManager = nullptr;
}

std::shared_ptr<SDKAbstract> SDKGameManager::currentAdapter() {
    // Returned as a shared_ptr by value: the caller's local copy keeps the adapter alive until its
    // hook returns, even if the manager lets go of it or is purged during that hook.
    return sharedManager()->crtSDKObject();
}

void SDKGameManager::setSDKParams(const Value& params) {
    if (auto adapter = currentAdapter()) {
        adapter->setSDKParams(params);
    }
}

Value SDKGameManager::getIDFA() {
    if (auto adapter = currentAdapter()) {
        return Value(adapter->getIDFA());
    }
    // Without an adapter the script gets an empty Value rather than an empty text.
    return Value();
}

void SDKGameManager::notifyLoginGame(const Value& params) {
    if (auto adapter = currentAdapter()) {
        adapter->notifyLoginGame(params);
    }
}

void SDKGameManager::upgradVersions(const Value& params) {
    if (auto adapter = currentAdapter()) {
        adapter->upgradVersions(params);
    }
}

// Starts the login round trip: the script puts its function id into the table, the adapter
// receives it as a LuaBridgeFunctionId and later answers through ocCallLuaCallback. An id of 0
// still starts the login, but the answer is then dropped there.
void SDKGameManager::showLoginSDK(const Value& params) {
    if (auto adapter = currentAdapter()) {
        // A table without the entry gives 0, which names no function.
        adapter->showLoginScene(cocos2d::LuaBridgeFunctionId(params["luaCallbackFunction"].intValue()));
    }
}

void SDKGameManager::showPaySDK(const Value& params) {
    if (auto adapter = currentAdapter()) {
        adapter->showPayScene(params);
    }
}

void SDKGameManager::switchAccount() {
    if (auto adapter = currentAdapter()) {
        adapter->switchAccount();
    }
}

void SDKGameManager::showAccountCenter() {
    if (auto adapter = currentAdapter()) {
        // Account centre and user centre are two separate hooks with similar names: this one takes
        // no table, while showUserCenter passes its table to enterChannelCenter.
        adapter->enterChannelAccountCenter();
    }
}

void SDKGameManager::showUserCenter(const Value& params) {
    if (auto adapter = currentAdapter()) {
        adapter->enterChannelCenter(params);
    }
}

void SDKGameManager::saveUserInfoPath(const Value& params) {
    if (auto adapter = currentAdapter()) {
        adapter->saveUserInfoPath(params);
    }
}

void SDKGameManager::showHomePage() {
    if (auto adapter = currentAdapter()) {
        adapter->enterChannelHomePage();
    }
}

void SDKGameManager::showBBSPage() {
    if (auto adapter = currentAdapter()) {
        adapter->enterChannelBBSUrl();
    }
}

void SDKGameManager::showSharePage() {
    if (auto adapter = currentAdapter()) {
        adapter->showSharePage();
    }
}

int SDKGameManager::getPlatformType() {
    if (auto adapter = currentAdapter()) {
        return adapter->getSDKType();
    }
    // The same value as the base adapter's type, so a script cannot tell a missing adapter from
    // one that keeps the default.
    return 0;
}

void SDKGameManager::loginServer(const Value& params) {
    if (auto adapter = currentAdapter()) {
        adapter->loginServer(params);
    }
}

void SDKGameManager::notifyRoleCreate(const Value& params) {
    if (auto adapter = currentAdapter()) {
        adapter->notifyRoleCreate(params);
    }
}

void SDKGameManager::setSwitchAccountCallback(const Value& params) {
    if (auto adapter = currentAdapter()) {
        adapter->setSwitchAccountCallback(params);
    }
}

void SDKGameManager::notifyFacebookShare() {
    if (auto adapter = currentAdapter()) {
        adapter->notifyFacebookShare();
    }
}

void SDKGameManager::setClipboardData(const Value& params) {
    // A text such as "abc" or a number such as 42 passes the test below. Booleans are excluded by
    // name, so that a value which counts as both number and bool is refused too.
    const Value& clipData = params["clipData"];
    // The pasteboard takes text only; a number is taken as its text, anything else is refused
    // rather than putting a made-up string where the player will paste it.
    if (!clipData.isString() && !(clipData.isNumber() && !clipData.isBool())) {
        foundation::Log::line(
            "setClipboardData: no text under \"clipData\"; the pasteboard is left as it was");
        return;
    }
    // Copied once, so the size in the log and the text on the pasteboard come from the same value.
    const std::string text = clipData.stringValue();
    // Gift codes and account texts pass through here: the log says that the pasteboard was set,
    // never what it holds.
    foundation::Log::format("*******************存放到粘贴板的值:(%zu bytes)******************", text.size());
    foundation::Pasteboard::general().setString(text);
}

void SDKGameManager::notifyVibrate() {
    // No adapter is involved, so this works on every channel and before one is chosen.
    services::AudioServicesPlaySystemSound(services::kSystemSoundID_Vibrate);
}

void SDKGameManager::appStorePostBack(const Value& productIdentifier) {
    if (auto adapter = currentAdapter()) {
        // The value is handed on unchanged, whether it is a table or a text; telling the two apart
        // is left to the adapter.
        adapter->appStorePostBack(productIdentifier);
    }
}

void SDKGameManager::notifySdkByGameLogic(const Value& params) {
    if (auto adapter = currentAdapter()) {
        adapter->notifySdkByGameLogic(params);
    }
}

void SDKGameManager::showChannelCenterSprite(const Value& params) {
    if (auto adapter = currentAdapter()) {
        adapter->showChannelCenterSprite(params);
    }
}

void SDKGameManager::registerBridgeMethods() {
    using Method = cocos2d::LuaObjcBridgeRegistry::Method;
    // Adapts a method that takes the table but returns nothing: the wrapper passes the argument on
    // and answers an empty Value. The method pointer is captured by value, because the wrapper is
    // kept in the registry after this function has returned.
    auto taking = [](void (*method)(const Value&)) -> Method {
        return [method](const Value& argument) {
            method(argument);
            return Value();
        };
    };
    // The counterpart for methods without a parameter: the bridge still supplies an argument,
    // which is ignored. The two methods that return something, getIDFA and getPlatformType, fit
    // neither wrapper and have their own lambdas in the table, since a wrapper would lose their
    // result.
    auto plain = [](void (*method)()) -> Method {
        return [method](const Value&) {
            method();
            return Value();
        };
    };
    // The names scripts call: a trailing ':' marks the methods that take the script's table.
    const std::vector<std::pair<const char*, Method>> methods = {
        {"setSDKParams:", taking(&setSDKParams)},
        {"getIDFA", [](const Value&) { return getIDFA(); }},
        {"notifyLoginGame:", taking(&notifyLoginGame)},
        {"upgradVersions:", taking(&upgradVersions)},
        {"showLoginSDK:", taking(&showLoginSDK)},
        {"showPaySDK:", taking(&showPaySDK)},
        {"switchAccount", plain(&switchAccount)},
        {"showAccountCenter", plain(&showAccountCenter)},
        {"showUserCenter:", taking(&showUserCenter)},
        {"saveUserInfoPath:", taking(&saveUserInfoPath)},
        {"showHomePage", plain(&showHomePage)},
        {"showBBSPage", plain(&showBBSPage)},
        {"showSharePage", plain(&showSharePage)},
        {"getPlatformType", [](const Value&) { return Value(getPlatformType()); }},
        {"loginServer:", taking(&loginServer)},
        {"notifyRoleCreate:", taking(&notifyRoleCreate)},
        {"setSwitchAccountCallback:", taking(&setSwitchAccountCallback)},
        {"notifyFacebookShare", plain(&notifyFacebookShare)},
        {"setClipboardData:", taking(&setClipboardData)},
        {"notifyVibrate", plain(&notifyVibrate)},
        {"appStorePostBack:", taking(&appStorePostBack)},
        {"notifySdkByGameLogic:", taking(&notifySdkByGameLogic)},
        {"showChannelCenterSprite:", taking(&showChannelCenterSprite)},
    };
    auto& registry = cocos2d::LuaObjcBridgeRegistry::shared();
    for (const auto& [name, method] : methods) {
        // The name is registered with its colon, so a script has to use the exact spelling:
        // "setSDKParams:" and "setSDKParams" are different names.
        registry.addClassMethod("SDKGameManager", name, method);
    }
}
