#pragma once

#include <memory>
#include <utility>

#include "extensions/ios/channel/SDKAbstract.h"
#include "runtime/foundation/Value.h"

// Holds the current channel adapter for the whole process and offers the scripts' channel calls.
// Scripts reach the class methods through the bridge (class "SDKGameManager"); each looks the
// adapter up again and forwards to it. Without an adapter every forward does nothing and every
// query answers 0 or nil.
class SDKGameManager {
public:
    // Creates the shared instance on first use; nothing else can create one.
    static SDKGameManager* sharedManager();
    // Releases the shared instance and with it the adapter.
    static void purgeSharedManager();

    const std::shared_ptr<SDKAbstract>& crtSDKObject() const { return crtSDKObject_; }
    void setCrtSDKObject(std::shared_ptr<SDKAbstract> adapter) { crtSDKObject_ = std::move(adapter); }

    // The script-facing class methods; a dictionary argument is the script's table, passed on as
    // it came.
    static void setSDKParams(const foundation::Value& params);
    static foundation::Value getIDFA();
    static void notifyLoginGame(const foundation::Value& params);
    static void upgradVersions(const foundation::Value& params);
    // Reads the script function under "luaCallbackFunction" (its bridge id).
    static void showLoginSDK(const foundation::Value& params);
    static void showPaySDK(const foundation::Value& params);
    static void switchAccount();
    static void showAccountCenter();
    static void showUserCenter(const foundation::Value& params);
    static void saveUserInfoPath(const foundation::Value& params);
    static void showHomePage();
    static void showBBSPage();
    static void showSharePage();
    static int getPlatformType();
    static void loginServer(const foundation::Value& params);
    static void notifyRoleCreate(const foundation::Value& params);
    static void setSwitchAccountCallback(const foundation::Value& params);
    static void notifyFacebookShare();
    // Puts the text under "clipData" on the general pasteboard.
    static void setClipboardData(const foundation::Value& params);
    static void notifyVibrate();
    static void appStorePostBack(const foundation::Value& productIdentifier);
    static void notifySdkByGameLogic(const foundation::Value& params);
    static void showChannelCenterSprite(const foundation::Value& params);

    // Makes the class methods callable from scripts under the names the scripts use.
    static void registerBridgeMethods();

private:
    SDKGameManager() = default;
    ~SDKGameManager() = default;
    SDKGameManager(const SDKGameManager&) = delete;
    SDKGameManager& operator=(const SDKGameManager&) = delete;

    // A copy, so that an adapter replaced while it runs stays alive until its hook returns.
    static std::shared_ptr<SDKAbstract> currentAdapter();

    std::shared_ptr<SDKAbstract> crtSDKObject_;
};
