/*
 * Calls the LuaOc methods from Lua through CCLuaObjcBridge and compares what the script receives
 * with a device state set up beforehand. Network status, interface listing and machine name come
 * from process-wide test overrides, which a test sets before its call and TearDown clears. The
 * script leaves its results in two Lua globals, and the fixture reads them back as foundation
 * values. Most answers are dictionaries with one entry, while the network state is a bare boolean.
 */
#include "extensions/ios/Lua2Oc/LuaOc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EAGLView.h"
#include "extensions/ios/device/DeviceIdentifier.h"
#include "runtime/foundation/Value.h"
#include "runtime/services/NetworkInterfaces.h"
#include "runtime/services/Reachability.h"
#include "runtime/services/Uname.h"
#include "runtime/uikit/UIDevice.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/ScriptGlobals.h"

namespace {

using foundation::Dictionary;
using foundation::Value;
using services::NetworkInterfaceAddress;
using Family = services::NetworkInterfaceAddress::Family;

class LuaOcTest : public DeviceFixture {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        // Registration has to come before the first script call, which finds the class and its
        // methods by name.
        LuaOc::registerBridgeMethods();
        // The identifier outlives a single call, so it is reset here and again in TearDown to keep
        // tests from sharing one.
        resetDeviceIdentifierForTesting();
    }
    void TearDown() override {
        services::Reachability::setStatusForTesting(std::nullopt);
        services::NetworkInterfaces::setListingForTesting(nullptr);
        services::Uname::setMachineForTesting(std::nullopt);
        resetDeviceIdentifierForTesting();
        DeviceFixture::TearDown();
    }

    // Calls a LuaOc method from a script, as the game does, and gives back what the script got.
    static Value callFromScript(const std::string& method, const std::string& argument = "{}") {
        // For "getNetworkType" the script reads: callOk, callResult =
        // CCLuaObjcBridge.callStaticMethod("LuaOc", "getNetworkType", {}). The results are globals
        // because a local would be gone once the chunk ends. The checks are EXPECT, since ASSERT
        // can't be used in a function that returns a value.
        EXPECT_TRUE(
            script_globals::run("callOk, callResult = CCLuaObjcBridge.callStaticMethod(\"LuaOc\", \"" +
                                method + "\", " + argument + ")"))
            << method;
        EXPECT_EQ(script_globals::read("callOk"), Value(true))
            << method << ": " << testing::PrintToString(script_globals::read("callResult"));
        return script_globals::read("callResult");
    }
    static Value oneEntry(const char* key, const char* text) { return Value(Dictionary{{key, Value(text)}}); }
};

TEST_F(LuaOcTest, NetworkAnswersFollowTheReachabilityStatus) {
    struct Case {
        services::NetworkStatus status;
        bool expectedState;
        const char* expectedType;
    };
    // Every reachable route reads as "WWAN(2G)", Wi-Fi too: the scripts only tell reachable from not.
    const Case cases[] = {
        {services::NotReachable, false, ""},
        {services::ReachableViaWiFi, true, "WWAN(2G)"},
        {services::ReachableViaWWAN, true, "WWAN(2G)"},
        {services::ReachableViaWWANOnDemand, true, "WWAN(2G)"},
    };
    for (const Case& c : cases) {
        services::Reachability::setStatusForTesting(c.status);
        // The argument here is nil instead of the usual empty table, so this call also shows that
        // the method gets by without a table.
        EXPECT_EQ(callFromScript("getNetWorkState", "nil"), Value(c.expectedState)) << "status " << c.status;
        EXPECT_EQ(callFromScript("getNetworkType"), oneEntry("networkType", c.expectedType))
            << "status " << c.status;
    }
}

TEST_F(LuaOcTest, LocalIpIsTheLastIPv4AddressOfEn0) {
    struct Case {
        const char* name;
        services::NetworkInterfaces::Listing listing;
        const char* expectedIp;
    };
    const Case cases[] = {
        {"listing failed", std::nullopt, "error"},
        {"no en0",
         std::vector<NetworkInterfaceAddress>{{"lo0", Family::IPv4, "127.0.0.1"},
                                              {"pdp_ip0", Family::IPv4, "10.64.3.2"}},
         "error"},
        {"en0 with IPv6 only", std::vector<NetworkInterfaceAddress>{{"en0", Family::IPv6, "fe80::1"}},
         "error"},
        {"two IPv4 addresses on en0",
         std::vector<NetworkInterfaceAddress>{{"en0", Family::IPv4, "192.168.1.20"},
                                              {"en0", Family::IPv6, "fe80::1"},
                                              {"en0", Family::IPv4, "192.168.1.21"},
                                              {"en1", Family::IPv4, "172.16.0.9"}},
         "192.168.1.21"},
    };
    for (const Case& c : cases) {
        // The lambda refers to c and so must not be called once the table of cases is gone: each
        // round replaces it, and TearDown removes the last one.
        services::NetworkInterfaces::setListingForTesting([&c] { return c.listing; });
        EXPECT_EQ(callFromScript("getDeviceIPAddress"), oneEntry("localIp", c.expectedIp)) << c.name;
    }
}

TEST_F(LuaOcTest, DeviceFactsAndIdentifierReachTheScript) {
    services::Uname::setMachineForTesting("iPhone5,2");
    uikit::UIDevice::currentDevice().setSystemVersionForTesting("6.1.4");
    EXPECT_EQ(callFromScript("getDeveiceName"), oneEntry("deviceModel", "iPhone5,2"));
    EXPECT_EQ(callFromScript("getDeveiceSystemVersion"), oneEntry("systemVersion", "6.1.4"));

    // The entry is called "macAddress", but what is checked is a text of 36 characters. The second
    // call comes without a reset in between and must give the same answer.
    const Value identifier = callFromScript("getDeveiceIdentifier");
    EXPECT_EQ(identifier["macAddress"].stringValue().size(), 36u) << testing::PrintToString(identifier);
    EXPECT_EQ(callFromScript("getDeveiceIdentifier"), identifier);
}

TEST_F(LuaOcTest, MultipleTouchOfTheGLViewIsSwitchedByTheScript) {
    // The script passes no view, so the bridge method has to find this one by itself; holding the
    // pointer keeps the view alive until the last check.
    std::shared_ptr<cocos2d::EAGLView> glView = cocos2d::EAGLView::viewWithFrame(
        uikit::CGRectMake(0, 0, 480, 320), cocos2d::kEAGLColorFormatRGBA8, 0, false, nullptr, false, 0);
    // Switching on first and then off shows a change in each direction, whichever state a new view
    // starts in.
    callFromScript("setOpenMultipleTouch", "{isOpen = true}");
    EXPECT_TRUE(glView->isMultipleTouchEnabled());
    callFromScript("setOpenMultipleTouch", "{isOpen = false}");
    EXPECT_FALSE(glView->isMultipleTouchEnabled());
}

}  // namespace
