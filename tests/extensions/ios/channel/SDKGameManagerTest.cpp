/*
 * Calls SDKGameManager's class methods from Lua through CCLuaObjcBridge and checks what reaches
 * the installed adapter and what the script gets back. One table of calls serves two tests: with a
 * RecordingAdapter in place a row must give its trace entry, argument and result, and without one
 * the same row must still succeed but answer nothing. callFromScript leaves the answers in the Lua
 * globals ok and result, which have to be read before the next call overwrites them. Platform
 * type, clipboard and vibration are checked outside the table.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "extensions/ios/channel/SDKAbstract.h"
#include "extensions/ios/channel/SDKGameManager.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/Pasteboard.h"
#include "runtime/foundation/Trace.h"
#include "runtime/services/SystemSound.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/RecordingAdapter.h"
#include "tests/support/ScriptGlobals.h"

namespace {

using foundation::Dictionary;
using foundation::Value;

class SDKGameManagerTest : public DeviceFixture {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        SDKGameManager::registerBridgeMethods();
    }

    // Calls a class method from a script; the bridge's two answers land in ok and result. The
    // bridge takes exactly three values: a call without a table passes nil.
    static void callFromScript(const std::string& method, const char* argument) {
        // The argument is pasted in as Lua source, so it has to be a valid expression. For getIDFA
        // with nullptr the call ends in "getIDFA", nil).
        const std::string call = "ok, result = CCLuaObjcBridge.callStaticMethod(\"SDKGameManager\", \"" +
                                 method + "\", " + (argument != nullptr ? argument : "nil") + ")";
        // A failed assertion returns from this helper but not from the test, which then goes on
        // with whatever ok and result held before.
        ASSERT_TRUE(script_globals::run(call)) << call;
    }
};

struct Forwarder {
    const char* method;
    const char* argument;  // script text of the table, or nullptr for a call without one
    // What follows "Adapter." in the trace. It can differ from the script's method name and can
    // carry a value: showLoginSDK with luaCallbackFunction = 5 is traced as showLoginScene:5.
    const char* hook;
    // An empty Value stands for a call that hands the hook no argument.
    Value expectedArgument;
    Value expectedResult;
};

const Value kProbeTable = Value(Dictionary{{"probe", "p1"}});

const std::vector<Forwarder>& forwarders() {
    // Built on the first call, when kProbeTable, which the rows copy, has already been
    // initialised.
    static const std::vector<Forwarder> table = {
        {"setSDKParams", "{probe = 'p1'}", "setSDKParams", kProbeTable, {}},
        {"getIDFA", nullptr, "getIDFA", {}, "RECORDED-IDFA"},
        {"notifyLoginGame", "{probe = 'p1'}", "notifyLoginGame", kProbeTable, {}},
        {"upgradVersions", "{probe = 'p1'}", "upgradVersions", kProbeTable, {}},
        {"showLoginSDK", "{luaCallbackFunction = 5}", "showLoginScene:5", 5, {}},
        {"showPaySDK", "{probe = 'p1'}", "showPayScene", kProbeTable, {}},
        {"switchAccount", nullptr, "switchAccount", {}, {}},
        {"showAccountCenter", nullptr, "enterChannelAccountCenter", {}, {}},
        {"showUserCenter", "{probe = 'p1'}", "enterChannelCenter", kProbeTable, {}},
        {"saveUserInfoPath", "{probe = 'p1'}", "saveUserInfoPath", kProbeTable, {}},
        {"showHomePage", nullptr, "enterChannelHomePage", {}, {}},
        {"showBBSPage", nullptr, "enterChannelBBSUrl", {}, {}},
        {"showSharePage", nullptr, "showSharePage", {}, {}},
        {"loginServer", "{probe = 'p1'}", "loginServer", kProbeTable, {}},
        {"notifyRoleCreate", "{probe = 'p1'}", "notifyRoleCreate", kProbeTable, {}},
        {"setSwitchAccountCallback", "{probe = 'p1'}", "setSwitchAccountCallback", kProbeTable, {}},
        {"notifyFacebookShare", nullptr, "notifyFacebookShare", {}, {}},
        {"appStorePostBack", "{probe = 'p1'}", "appStorePostBack", kProbeTable, {}},
        {"notifySdkByGameLogic", "{probe = 'p1'}", "notifySdkByGameLogic", kProbeTable, {}},
        {"showChannelCenterSprite", "{probe = 'p1'}", "showChannelCenterSprite", kProbeTable, {}},
        // A table that is not a dictionary reaches the hook as it came.
        {"setSDKParams", "{10, 20}", "setSDKParams", Value(foundation::Array{10, 20}), {}},
    };
    return table;
}

TEST_F(SDKGameManagerTest, EachScriptCallReachesItsAdapterHookWithTheTableUnchanged) {
    // One adapter serves all the rows, so a hook without an argument has to leave lastArgument
    // empty: switchAccount runs right after showPaySDK, whose table would otherwise still be
    // there.
    auto adapter = std::make_shared<RecordingAdapter>(28);
    SDKGameManager::sharedManager()->setCrtSDKObject(adapter);

    for (const Forwarder& forwarder : forwarders()) {
        // Without this the entries of earlier rows would still be in the trace and the exact
        // comparison below would fail.
        foundation::Trace::clear();
        callFromScript(forwarder.method, forwarder.argument);
        EXPECT_EQ(script_globals::read("ok"), Value(true)) << forwarder.method;
        // The whole filtered list is compared with a single entry, so a hook called twice, or a
        // second hook called along with it, fails the row.
        EXPECT_EQ(foundation::Trace::entriesWithPrefix("Adapter."),
                  std::vector<std::string>{std::string("Adapter.") + forwarder.hook})
            << forwarder.method;
        EXPECT_EQ(adapter->lastArgument, forwarder.expectedArgument) << forwarder.method;
        EXPECT_EQ(script_globals::read("result"), forwarder.expectedResult) << forwarder.method;
    }
}

TEST_F(SDKGameManagerTest, WithoutAnAdapterEveryScriptCallAnswersNothing) {
    // No adapter is installed here, so the manager must not carry one over from an earlier test.
    // The getIDFA row shows the difference: its recorded text must now be an empty Value.
    for (const Forwarder& forwarder : forwarders()) {
        callFromScript(forwarder.method, forwarder.argument);
        EXPECT_EQ(script_globals::read("ok"), Value(true)) << forwarder.method;
        EXPECT_EQ(script_globals::read("result"), Value()) << forwarder.method;
    }
    callFromScript("getPlatformType", nullptr);
    // Platform type is the exception to the empty answer: the script gets the number 0, not nil.
    EXPECT_EQ(script_globals::read("result"), Value(0));
}

TEST_F(SDKGameManagerTest, PlatformTypeIsTheAdaptersSDKType) {
    struct Case {
        const char* name;
        // Makes the adapter when its row runs. The first row's nullptr becomes an empty
        // shared_ptr, so setCrtSDKObject is also exercised with no adapter.
        std::function<std::shared_ptr<SDKAbstract>()> adapter;
        int expectedType;
    };
    const Case cases[] = {
        {"no adapter", [] { return nullptr; }, 0},
        {"base adapter", [] { return std::make_shared<SDKAbstract>(); }, 0},
        {"type-28 adapter", [] { return std::make_shared<RecordingAdapter>(28); }, 28},
    };
    for (const Case& testCase : cases) {
        SDKGameManager::sharedManager()->setCrtSDKObject(testCase.adapter());
        callFromScript("getPlatformType", nullptr);
        EXPECT_EQ(script_globals::read("ok"), Value(true)) << testCase.name;
        EXPECT_EQ(script_globals::read("result"), Value(testCase.expectedType)) << testCase.name;
    }
}

TEST_F(SDKGameManagerTest, ClipboardTakesTextWithoutLoggingItAndVibrationPlaysTheVibrateSound) {
    callFromScript("setClipboardData", "{clipData = 'GIFT-8842-QX'}");
    EXPECT_EQ(foundation::Pasteboard::general().string(), "GIFT-8842-QX");
    EXPECT_FALSE(foundation::Log::contains("GIFT-8842-QX"));

    // A Lua number is copied as its plain digits, with no fraction or exponent.
    callFromScript("setClipboardData", "{clipData = 20240601}");
    EXPECT_EQ(foundation::Pasteboard::general().string(), "20240601");
    // Nothing to copy leaves the pasteboard as it was.
    callFromScript("setClipboardData", "{}");
    callFromScript("setClipboardData", "{clipData = true}");
    // The number copied above acts as the marker: an empty text for the missing key, or a text
    // made from true, would have replaced it.
    EXPECT_EQ(foundation::Pasteboard::general().string(), "20240601");

    callFromScript("notifyVibrate", nullptr);
    // Comparing the whole list also proves that the sound was played once and that no other sound
    // was.
    EXPECT_EQ(services::SystemSound::playedSounds(), std::vector<unsigned>{4095});
}

}  // namespace
