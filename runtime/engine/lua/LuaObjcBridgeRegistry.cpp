/*
 * Keeps a two-level map from class name to method name to callable, filled by registration and
 * read by find, which also reports why a lookup failed.
 */
#include "LuaObjcBridgeRegistry.h"

namespace cocos2d {

LuaObjcBridgeRegistry& LuaObjcBridgeRegistry::shared() {
    static LuaObjcBridgeRegistry registry;
    return registry;
}

void LuaObjcBridgeRegistry::addClassMethod(const std::string& className, const std::string& methodName,
                                           Method method) {
    classes_[className][methodName] = std::move(method);
}

void LuaObjcBridgeRegistry::addMethodWithoutSignature(const std::string& className,
                                                      const std::string& methodName) {
    // Creates the class entry too if needed, so the class counts as found from then on.
    classes_[className][methodName] = Method();
}

void LuaObjcBridgeRegistry::removeClass(const std::string& className) {
    classes_.erase(className);
}

void LuaObjcBridgeRegistry::clearForTesting() {
    classes_.clear();
}

// Names must match exactly, including the trailing ':', so "showLoginSDK" does not find
// "showLoginSDK:". lookup is written on every path and must not be null.
LuaObjcBridgeRegistry::Method LuaObjcBridgeRegistry::find(const std::string& className,
                                                          const std::string& methodName,
                                                          Lookup* lookup) const {
    const auto foundClass = classes_.find(className);
    if (foundClass == classes_.end()) {
        *lookup = Lookup::ClassNotFound;
        return Method();
    }
    const auto foundMethod = foundClass->second.find(methodName);
    if (foundMethod == foundClass->second.end()) {
        *lookup = Lookup::MethodNotFound;
        return Method();
    }
    *lookup = foundMethod->second ? Lookup::Found : Lookup::NoMethodSignature;
    // May be an empty function, which throws std::bad_function_call when called, so callers check
    // lookup first.
    return foundMethod->second;
}

}  // namespace cocos2d
