#pragma once

#include <string>

#include "CCLuaBridge.h"
#include "CCLuaValue.h"
#include "runtime/foundation/Value.h"

namespace uikit {
class UIApplication;
class UIWindow;
}  // namespace uikit

// The base of every channel adapter. The application delegate, the scripts (through
// SDKGameManager) and the in-app purchase hand-over call these hooks; each has a harmless default,
// and an adapter overrides the ones its channel needs. Dictionary arguments are the script's table
// as the bridge converted it: an empty table arrives as an array, so hooks read keys leniently.
class SDKAbstract {
public:
    SDKAbstract();
    virtual ~SDKAbstract();
    SDKAbstract(const SDKAbstract&) = delete;
    SDKAbstract& operator=(const SDKAbstract&) = delete;

    virtual int getSDKType();
    virtual void initSDKWithApplicationInfo(uikit::UIApplication* application,
                                            const foundation::Value& launchOptions);
    virtual void showChannelCenterSprite(const foundation::Value& params);
    virtual void setSDKParams(const foundation::Value& params);
    // Without a channel login the adapter answers at once with its SDK type only.
    virtual void showLoginScene(cocos2d::LuaBridgeFunctionId callback);
    virtual void showPayScene(const foundation::Value& params);
    virtual void saveUserInfoPath(const foundation::Value& params);
    virtual void upgradVersions(const foundation::Value& params);
    // Scripts pass a table here, the purchase hand-over a product identifier text.
    virtual void appStorePostBack(const foundation::Value& productIdentifier);
    virtual void chooseServer(const foundation::Value& params);
    virtual void loginServer(const foundation::Value& params);
    virtual void switchAccount();
    virtual void loginGame(const foundation::Value& params);
    virtual void enterChannelAccountCenter();
    virtual void enterChannelCenter(const foundation::Value& params);
    virtual void enterChannelHomePage();
    virtual void enterChannelBBSUrl();
    virtual void showSharePage();
    virtual void notifyRoleCreate(const foundation::Value& params);
    virtual void addAlipayCallback(uikit::UIApplication* application, const std::string& url);
    // event: 1 the application became active, 2 it entered the background.
    virtual void raiseApplicationEvent(int event);
    virtual void applicationDidBecomeActive(uikit::UIApplication* application);
    virtual void appWillTerminate(uikit::UIApplication* application);
    virtual void applicationRemoteNotificationsWithDeviceToken(uikit::UIApplication* application,
                                                               const std::string& deviceToken);
    virtual std::string getIDFA();
    virtual bool handleOpenURL(const std::string& url, const std::string& sourceApplication);
    virtual void notifyLoginGame(const foundation::Value& params);
    virtual bool applicationOpenURLSourceApplicationAnnotation(uikit::UIApplication* application,
                                                               const std::string& url,
                                                               const std::string& sourceApplication,
                                                               const foundation::Value& annotation);
    // The older URL entry, routed here for SDK type 10. Answers yes like the other URL hooks, so
    // an adapter of that type that does not take it still answers.
    virtual bool applicationHandleOpenURL(uikit::UIApplication* application, const std::string& url);
    virtual void showSDKManagerIcon();
    virtual void setSwitchAccountCallback(const foundation::Value& params);
    virtual void initWithBefor(uikit::UIApplication* application, const foundation::Value& launchOptions);
    virtual void notifySdkByGameLogic(const foundation::Value& params);
    virtual void applicationSupportedInterfaceOrientationsForWindow(uikit::UIApplication* application,
                                                                    uikit::UIWindow* window);
    virtual void notifyFacebookShare();
    virtual void applicationDidReceiveRemoteNotification(uikit::UIApplication* application,
                                                         const foundation::Value& notification);
    virtual void applicationWillEnterForeground(uikit::UIApplication* application);
    virtual void applicationWillResignActive(uikit::UIApplication* application);
    virtual void applicationDidEnterBackground(uikit::UIApplication* application);

    // The one way an adapter calls a script function back, on the main thread: the function
    // receives result as one table, and the bridge's id is released once.
    void ocCallLuaCallback(const cocos2d::CCLuaValueDict& result, cocos2d::LuaBridgeFunctionId callback);
    // The same; releases the id only when isReleaseLuaCallBack is set, for a function the adapter
    // calls again later.
    void ocCallLuaCallbackIsReleaseLuaCallBack(const cocos2d::CCLuaValueDict& result,
                                               cocos2d::LuaBridgeFunctionId callback,
                                               bool isReleaseLuaCallBack);

protected:
    // For subclasses; the base class never sets the first two.
    uikit::UIApplication* _application = nullptr;
    foundation::Value _launchOptions;
    cocos2d::LuaBridgeFunctionId _loginCallback;
    cocos2d::LuaBridgeFunctionId _payCallback;
    cocos2d::LuaBridgeFunctionId _usercenterCallback;
};
