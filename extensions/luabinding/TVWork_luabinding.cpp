#include "extensions/luabinding/TVWork_luabinding.h"

#include <optional>
#include <string>
#include <string_view>

#include "CCDictionary.h"
#include "CCObject.h"
#include "extensions/luabinding/LuaBindingArguments.h"
#include "extensions/luabinding/LuaBindingModule.h"
#include "extensions/luabinding/LuaBindingResults.h"
#include "extensions/src/TVWork/TVWork.h"

namespace {

constexpr const char* kTVWork = "TVWork";

// Both parts go in with their lengths: encoded protobuf content holds zero bytes, and a frame
// cut at the first of them would be a different message. A message too long for the frame's
// lengths gives nil (logged), never a frame with unwritten length bytes.
int encodeProto(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.classTable(kTVWork).string(2).string(3).end(4).ok()) {
        return arguments.raise("encodeProto");
    }
    const std::string_view typeName = binding::textAt(L, 2);
    const std::string_view content = binding::textAt(L, 3);
    const std::optional<std::string> frame = TVWork::encodeProto(typeName, content);
    if (frame) {
        binding::pushText(L, *frame);
    } else {
        lua_pushnil(L);
    }
    return 1;
}

// The decoded dictionary goes through the engine's object push: a script that keeps it past the
// frame that drains it finds an invalid object (an error), never freed memory. A script that
// wants it longer retains it.
int decodeProto(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.classTable(kTVWork).string(2).end(3).ok()) {
        return arguments.raise("decodeProto");
    }
    const std::string_view frame = binding::textAt(L, 2);
    binding::pushEngineObject(L, TVWork::decodeProto(frame), "CCDictionary");
    return 1;
}

// Any object is accepted; only a string object has a text, anything else (nil included) is "".
int getCCStringObjValue(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.classTable(kTVWork).object(2, "CCObject").end(3).ok()) {
        return arguments.raise("getCCStringObjValue");
    }
    cocos2d::CCObject* object = binding::objectAt<cocos2d::CCObject>(L, 2);
    binding::pushText(L, TVWork::getCCStringObjValue(object));
    return 1;
}

}  // namespace

int tolua_TVWork_luabinding_open(lua_State* L) {
    tolua_open(L);
    binding::declareType<TVWork>(L, kTVWork);
    binding::declareType<cocos2d::CCObject>(L, "CCObject");
    binding::declareType<cocos2d::CCDictionary>(L, "CCDictionary");
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_cclass(L, kTVWork, kTVWork, "", nullptr);
    tolua_beginmodule(L, kTVWork);
    tolua_function(L, "encodeProto", encodeProto);
    tolua_function(L, "decodeProto", decodeProto);
    tolua_function(L, "getCCStringObjValue", getCCStringObjValue);
    tolua_endmodule(L);
    tolua_endmodule(L);
    return 1;
}

int luaopen_TVWork_luabinding(lua_State* L) {
    return tolua_TVWork_luabinding_open(L);
}
