/*
 * Declares a test double with public state: a test sets the answers before the code under test
 * runs, then reads lastArgument and the trace. getSDKType, getIDFA and the three URL hooks return
 * what those fields hold at the time of the call, and the other hooks return nothing and leave
 * only their record. Each hook is marked override, so a signature that no longer matches
 * SDKAbstract fails to compile instead of silently missing its calls.
 */
#pragma once

#include <string>

#include "extensions/ios/channel/SDKAbstract.h"
#include "runtime/foundation/Value.h"
#include "tests/support/ValuePrinting.h"

// A channel adapter of any SDK type that records every hook it receives as a trace line
// ("Adapter.raiseApplicationEvent:2", "Adapter.handleOpenURL:<url>|<source>") and keeps the last
// argument it was given. Its URL hooks answer urlAnswer (no, unless a test says otherwise), so
// that a routed answer can be told from the default yes.
class RecordingAdapter : public SDKAbstract {
public:
    // The parameter hides the member of the same name: the initializer sets the member from the
    // parameter. Being explicit, it does not let a plain int turn into an adapter.
    explicit RecordingAdapter(int sdkType = 0) : sdkType(sdkType) {}

    // May be changed after construction; getSDKType gives the new value from its next call on.
    int sdkType;
    bool urlAnswer = false;
    // Returned unchanged by getIDFA, which also leaves a trace line, so a test can check both the
    // answer and that it was asked for.
    std::string idfa = "RECORDED-IDFA";
    // Belongs to the latest recorded hook only, and is a default Value when that hook had nothing
    // to pass.
    foundation::Value lastArgument;

    // The one hook that is not recorded: asking for the type adds no trace line and leaves
    // lastArgument as it was.
    int getSDKType() override { return sdkType; }
    void initSDKWithApplicationInfo(uikit::UIApplication*, const foundation::Value& launchOptions) override;
    void showChannelCenterSprite(const foundation::Value& params) override;
    void setSDKParams(const foundation::Value& params) override;
    void showLoginScene(cocos2d::LuaBridgeFunctionId callback) override;
    void showPayScene(const foundation::Value& params) override;
    void saveUserInfoPath(const foundation::Value& params) override;
    void upgradVersions(const foundation::Value& params) override;
    void appStorePostBack(const foundation::Value& productIdentifier) override;
    void chooseServer(const foundation::Value& params) override;
    void loginServer(const foundation::Value& params) override;
    void switchAccount() override;
    void loginGame(const foundation::Value& params) override;
    void enterChannelAccountCenter() override;
    void enterChannelCenter(const foundation::Value& params) override;
    void enterChannelHomePage() override;
    void enterChannelBBSUrl() override;
    void showSharePage() override;
    void notifyRoleCreate(const foundation::Value& params) override;
    void addAlipayCallback(uikit::UIApplication*, const std::string& url) override;
    void raiseApplicationEvent(int event) override;
    void applicationDidBecomeActive(uikit::UIApplication*) override;
    void appWillTerminate(uikit::UIApplication*) override;
    void applicationRemoteNotificationsWithDeviceToken(uikit::UIApplication*,
                                                       const std::string& deviceToken) override;
    std::string getIDFA() override;
    bool handleOpenURL(const std::string& url, const std::string& sourceApplication) override;
    void notifyLoginGame(const foundation::Value& params) override;
    bool applicationOpenURLSourceApplicationAnnotation(uikit::UIApplication*, const std::string& url,
                                                       const std::string& sourceApplication,
                                                       const foundation::Value& annotation) override;
    bool applicationHandleOpenURL(uikit::UIApplication*, const std::string& url) override;
    void showSDKManagerIcon() override;
    void setSwitchAccountCallback(const foundation::Value& params) override;
    void initWithBefor(uikit::UIApplication*, const foundation::Value& launchOptions) override;
    void notifySdkByGameLogic(const foundation::Value& params) override;
    void applicationSupportedInterfaceOrientationsForWindow(uikit::UIApplication*, uikit::UIWindow*) override;
    void notifyFacebookShare() override;
    void applicationWillEnterForeground(uikit::UIApplication*) override;

private:
    void record(const std::string& hook, const foundation::Value& argument = {});
};
