#pragma once

#include <string>

#include "extensions/ios/channel/SDKAbstract.h"
#include "runtime/foundation/Notification.h"
#include "runtime/foundation/Value.h"

// The channel adapter the game ships with (SDK type 28): the scripts' channel calls become calls
// on the integrated facade, and the facade's final login becomes the one script callback,
// {openid, userName, sdktype}. Payments and the other results never reach the scripts.
class PlatformQelPlay : public SDKAbstract {
public:
    static constexpr int sdkType = 28;

    PlatformQelPlay();
    ~PlatformQelPlay() override;

    int getSDKType() override { return sdkType; }
    void initSDKWithApplicationInfo(uikit::UIApplication* application,
                                    const foundation::Value& launchOptions) override {}
    void setSDKParams(const foundation::Value& params) override;
    void showLoginScene(cocos2d::LuaBridgeFunctionId callback) override;
    void showPayScene(const foundation::Value& params) override;
    void switchAccount() override;
    bool handleOpenURL(const std::string& url, const std::string& sourceApplication) override;
    void notifyRoleCreate(const foundation::Value& params) override;
    void loginServer(const foundation::Value& params) override;

    void initCallBack(const foundation::Notification& notification);
    void loginCallBack(const foundation::Notification& notification);
    void logoutCallBack(const foundation::Notification& notification) {}

    bool isInitSdk() const { return isInitSdk_; }
    cocos2d::LuaBridgeFunctionId pendingLoginCallback() const { return _loginCallback; }

private:
    std::string channelProperty1_;
    bool isInitSdk_ = false;
};
