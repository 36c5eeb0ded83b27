/*
 * Lets scripts find files, test for them, read the writable folder and add search paths. Scripts
 * obtain the shared object from sharedFileUtils and make the other calls on it. Each call checks
 * its arguments, unwraps the object, then handles a nil name itself before asking the engine.
 * openFileUtils registers the class and its calls.
 */
#include <string>

#include "CCFileUtils.h"
#include "LuaBindingSupport.h"
#include "LuaCocos2dModules.h"

// CCFileUtils as scripts use it: resolving, checking and the writable folder. A missing name
// (nil) resolves to "" and exists nowhere.
namespace cocos2d::luabinding {
namespace {

// Does no type check of its own, so callers run arguments.self before relying on the result.
CCFileUtils* fileUtilsAt(lua_State* L) {
    return static_cast<CCFileUtils*>(tolua_tousertype(L, 1, nullptr));
}

// Passes the length explicitly, so the text reaches Lua whole even if it contains a zero byte.
void pushString(lua_State* L, const std::string& text) {
    lua_pushlstring(L, text.data(), text.size());
}

int sharedFileUtils(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable("CCFileUtils").end(2).ok()) {
        return arguments.raise("sharedFileUtils");
    }
    // Pushed without registering it for collection, because the shared object belongs to the
    // engine and not to the script.
    tolua_pushusertype(L, CCFileUtils::sharedFileUtils(), "CCFileUtils");
    return 1;
}

int fullPathForFilename(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCFileUtils").string(2).end(3).ok()) {
        return arguments.raise("fullPathForFilename");
    }
    const CCFileUtils* self = fileUtilsAt(L);
    const char* name = tolua_tostring(L, 2, nullptr);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "fullPathForFilename");
    }
    pushString(L, name != nullptr ? self->fullPathForFilename(name) : std::string());
    return 1;
}

int isFileExist(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCFileUtils").string(2).end(3).ok()) {
        return arguments.raise("isFileExist");
    }
    const CCFileUtils* self = fileUtilsAt(L);
    const char* path = tolua_tostring(L, 2, nullptr);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "isFileExist");
    }
    // The null test comes first and short-circuits, so a nil path gives false without reaching the
    // engine.
    tolua_pushboolean(L, path != nullptr && self->isFileExist(path) ? 1 : 0);
    return 1;
}

int getWritablePath(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCFileUtils").end(2).ok()) {
        return arguments.raise("getWritablePath");
    }
    const CCFileUtils* self = fileUtilsAt(L);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "getWritablePath");
    }
    pushString(L, self->getWritablePath());
    return 1;
}

int addSearchPath(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCFileUtils").string(2).end(3).ok()) {
        return arguments.raise("addSearchPath");
    }
    CCFileUtils* self = fileUtilsAt(L);
    const char* path = tolua_tostring(L, 2, nullptr);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "addSearchPath");
    }
    // A nil path is skipped silently: the script gets no error and the search paths stay as they
    // were.
    if (path != nullptr) {
        self->addSearchPath(path);
    }
    return 0;
}

}  // namespace

void openFileUtils(lua_State* L) {
    // An empty base name and no collector: the class stands alone and Lua does not destroy its
    // object.
    tolua_cclass(L, "CCFileUtils", "CCFileUtils", "", nullptr);
    tolua_beginmodule(L, "CCFileUtils");
    tolua_function(L, "sharedFileUtils", sharedFileUtils);
    tolua_function(L, "fullPathForFilename", fullPathForFilename);
    tolua_function(L, "isFileExist", isFileExist);
    tolua_function(L, "getWritablePath", getWritablePath);
    tolua_function(L, "addSearchPath", addSearchPath);
    tolua_endmodule(L);
}

}  // namespace cocos2d::luabinding
