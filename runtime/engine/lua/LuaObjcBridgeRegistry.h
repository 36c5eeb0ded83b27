#pragma once

#include <functional>
#include <map>
#include <string>

#include "runtime/foundation/Value.h"

namespace cocos2d {

// The class methods scripts can reach through CCLuaObjcBridge.callStaticMethod, by class name
// and method name. The device finds them by selector at run time; here each script-callable
// class registers its methods at start-up.
class LuaObjcBridgeRegistry {
public:
    using Method = std::function<foundation::Value(const foundation::Value& argument)>;

    enum class Lookup { Found, ClassNotFound, MethodNotFound, NoMethodSignature };

    static LuaObjcBridgeRegistry& shared();

    // methodName keeps its trailing ':' for the one-argument form ("showLoginSDK:"); a method
    // without it is called with a null argument. A later registration replaces an earlier one.
    void addClassMethod(const std::string& className, const std::string& methodName, Method method);
    // A name the class answers to but cannot be called through the bridge (-5 to scripts).
    void addMethodWithoutSignature(const std::string& className, const std::string& methodName);
    void removeClass(const std::string& className);
    void clearForTesting();

    // A copy of the method, so that a method that changes the registry while it runs stays
    // alive; empty unless the lookup is Found.
    Method find(const std::string& className, const std::string& methodName, Lookup* lookup) const;

private:
    LuaObjcBridgeRegistry() = default;

    // An empty Method marks a name without a signature.
    std::map<std::string, std::map<std::string, Method>> classes_;
};

}  // namespace cocos2d
