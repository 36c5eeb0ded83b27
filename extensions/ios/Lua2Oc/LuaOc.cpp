/*
 * Answers device questions that scripts ask through the bridge. A query reads its platform service
 * at the moment of the call, and nothing is cached here; text answers are wrapped in a dictionary,
 * while the reachability flag goes back as a plain boolean. The multiple touch switch acts on the
 * shared GL view instead. Registration ties the methods to their script names, so it has to run
 * before scripts can reach them.
 */
#include "extensions/ios/Lua2Oc/LuaOc.h"

#include <string>
#include <utility>
#include <vector>

#include "CCLuaObjcBridge.h"
#include "EAGLView.h"
#include "extensions/ios/device/DeviceIdentifier.h"
#include "runtime/foundation/Log.h"
#include "runtime/services/NetworkInterfaces.h"
#include "runtime/services/Reachability.h"
#include "runtime/services/Uname.h"
#include "runtime/uikit/UIDevice.h"

using foundation::Dictionary;
using foundation::Value;

namespace {

services::NetworkStatus internetStatus() {
    return services::Reachability::reachabilityForInternetConnection().currentReachabilityStatus();
}

Value oneEntry(std::string key, std::string text) {
    Dictionary result;
    result.set(std::move(key), Value(std::move(text)));
    return Value(std::move(result));
}

}  // namespace

bool LuaOc::getNetWorkState() {
    return internetStatus() != services::NotReachable;
}

Value LuaOc::getNetworkType(const Value&) {
    return oneEntry("networkType", internetStatus() != services::NotReachable ? "WWAN(2G)" : "");
}

void LuaOc::setOpenMultipleTouch(const Value& params) {
    cocos2d::EAGLView* glView = cocos2d::EAGLView::sharedEGLView();
    // Without a view the request is logged and dropped; it is not remembered for a view created
    // later.
    if (glView == nullptr) {
        foundation::Log::line("LuaOc: setOpenMultipleTouch: there is no GL view");
        return;
    }
    glView->setMultipleTouchEnabled(params["isOpen"].boolValue());
}

Value LuaOc::getDeveiceIdentifier(const Value&) {
    return oneEntry("macAddress", uniqueDeviceIdentifier());
}

Value LuaOc::getDeveiceName(const Value&) {
    return oneEntry("deviceModel", services::Uname::machine());
}

Value LuaOc::getDeveiceSystemVersion(const Value&) {
    return oneEntry("systemVersion", uikit::UIDevice::currentDevice().systemVersion());
}

Value LuaOc::getDeviceIPAddress(const Value&) {
    std::string localIp = "error";
    // A failed listing skips the loop, so "error" stands for that case as well as for a missing
    // address.
    if (services::NetworkInterfaces::Listing listing = services::NetworkInterfaces::list()) {
        for (const services::NetworkInterfaceAddress& address : *listing) {
            if (address.name == "en0" && address.family == services::NetworkInterfaceAddress::Family::IPv4) {
                // The search runs on past a match: with two IPv4 entries A and B for "en0", in
                // that order, B is the answer.
                localIp = address.address;
            }
        }
    }
    return oneEntry("localIp", std::move(localIp));
}

void LuaOc::registerBridgeMethods() {
    using Method = cocos2d::LuaObjcBridgeRegistry::Method;
    // Methods that already take and return a Value are registered directly; the others need a
    // lambda to fit, and the one without a result answers an empty Value.
    const std::vector<std::pair<const char*, Method>> methods = {
        {"getNetWorkState", [](const Value&) { return Value(getNetWorkState()); }},
        {"getNetworkType:", &getNetworkType},
        {"setOpenMultipleTouch:",
         [](const Value& params) {
             setOpenMultipleTouch(params);
             return Value();
         }},
        {"getDeveiceIdentifier:", &getDeveiceIdentifier},
        {"getDeveiceName:", &getDeveiceName},
        {"getDeveiceSystemVersion:", &getDeveiceSystemVersion},
        {"getDeviceIPAddress:", &getDeviceIPAddress},
    };
    auto& registry = cocos2d::LuaObjcBridgeRegistry::shared();
    for (const auto& [name, method] : methods) {
        registry.addClassMethod("LuaOc", name, method);
    }
}
