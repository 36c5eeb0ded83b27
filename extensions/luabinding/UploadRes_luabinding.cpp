/*
 * Makes the head and voice managers callable from Lua scripts. Every binding function checks the
 * stack against the arguments it expects, reads them, calls the manager and pushes at most one
 * result; the integer it returns tells Lua how many results there are. Calls with the same
 * argument list share a template over the manager's member function, with a thin function for each
 * script name. The open function declares the types and then hangs the functions in the two class
 * tables. Nothing is stored here: the manager comes from stack slot 1 or from its sharedManager.
 */
#include "extensions/luabinding/UploadRes_luabinding.h"

#include <string>

#include "CCObject.h"
#include "CCSprite.h"
#include "extensions/luabinding/LuaBindingArguments.h"
#include "extensions/luabinding/LuaBindingModule.h"
#include "extensions/luabinding/LuaBindingOwnership.h"
#include "extensions/luabinding/LuaBindingResults.h"
#include "extensions/src/upload/HeadManager.h"
#include "extensions/src/upload/VoiceManager.h"

namespace {

// An array rather than a pointer to a literal, because registerCreation takes this name as a
// template argument: an array with static storage may be one, a pointer to a string literal may
// not.
constexpr char kHeadManager[] = "HeadManager";
constexpr char kVoiceManager[] = "VoiceManager";

// The shared managers go through the engine's object push rather than as plain userdata: a script
// that still holds one after it was deleted or purged finds an invalid object (an error), never
// freed memory.
int headSharedManager(lua_State* L) {
    binding::Arguments arguments(L);
    // A class call has the class table in slot 1, as in HeadManager:sharedManager(), so end(2)
    // means that no argument may follow it.
    if (!arguments.classTable(kHeadManager).end(2).ok()) {
        return arguments.raise("sharedManager");
    }
    binding::pushEngineObject(L, HeadManager::sharedManager(), kHeadManager);
    return 1;
}

// The pattern of the instance calls below: slot 1 holds the manager, the script's own arguments
// start at slot 2, and end() names the first slot that must be empty. Here the server id sits in
// slot 2, so end(3) refuses a second argument.
int setServerId(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kHeadManager).number(2).end(3).ok()) {
        return arguments.raise("setServerId");
    }
    HeadManager* self = binding::objectAt<HeadManager>(L, 1);
    const int serverId = binding::intAt(L, 2);
    // Passing the type check is not enough: a script may still hold a manager that has since been
    // deleted, and objectAt then gives null. Without this test the call below would go through a
    // null pointer.
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "setServerId");
    }
    self->setServerId(serverId);
    return 0;
}

int startLoadPlayerHead(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kHeadManager).end(2).ok()) {
        return arguments.raise("startLoadPlayerHead");
    }
    HeadManager* self = binding::objectAt<HeadManager>(L, 1);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "startLoadPlayerHead");
    }
    self->startLoadPlayerHead();
    return 0;
}

// Slots 2 to 4 hold the sprite, the image id and the flag, so the check closes with end(5). The
// sprite returned is pushed as an engine object under the type name "CCSprite", which lets the
// script call the sprite's methods on it.
int createHeadSprite(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kHeadManager).object(2, "CCSprite").string(3).boolean(4).end(5).ok()) {
        return arguments.raise("createHeadSprite");
    }
    HeadManager* self = binding::objectAt<HeadManager>(L, 1);
    cocos2d::CCSprite* sprite = binding::objectAt<cocos2d::CCSprite>(L, 2);
    const char* imageId = binding::stringAt(L, 3);
    const bool flag = binding::booleanAt(L, 4);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "createHeadSprite");
    }
    binding::pushEngineObject(L, self->createHeadSprite(sprite, imageId, flag), "CCSprite");
    return 1;
}

// updatePlayerHead and updateMyHeadWhenUploadSucessed share their arguments.
template <void (HeadManager::*operation)(cocos2d::CCSprite*, const char*, int)>
int registerSprite(lua_State* L, const char* callName) {
    // The operation is fixed at compile time, so both instantiations run the same checks and
    // differ only in the member called. callName serves the error messages alone and must match
    // the name the script used, or an error would point to the wrong call.
    binding::Arguments arguments(L);
    if (!arguments.self(kHeadManager).object(2, "CCSprite").string(3).number(4).end(5).ok()) {
        return arguments.raise(callName);
    }
    HeadManager* self = binding::objectAt<HeadManager>(L, 1);
    cocos2d::CCSprite* sprite = binding::objectAt<cocos2d::CCSprite>(L, 2);
    const char* imageId = binding::stringAt(L, 3);
    const int playerId = binding::intAt(L, 4);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, callName);
    }
    (self->*operation)(sprite, imageId, playerId);
    return 0;
}

// tolua_function registers functions that take nothing but the Lua state, so the template with its
// extra callName parameter cannot be registered directly. This function and its likes below supply
// the name.
int updatePlayerHead(lua_State* L) {
    return registerSprite<&HeadManager::updatePlayerHead>(L, "updatePlayerHead");
}

int updateMyHeadWhenUploadSucessed(lua_State* L) {
    return registerSprite<&HeadManager::updateMyHeadWhenUploadSucessed>(L, "updateMyHeadWhenUploadSucessed");
}

// Unlike the sprite calls above, this one has its text in slot 2 and the player id in slot 3, as
// there is no sprite before them.
int deletePlayerHead(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kHeadManager).string(2).number(3).end(4).ok()) {
        return arguments.raise("deletePlayerHead");
    }
    HeadManager* self = binding::objectAt<HeadManager>(L, 1);
    const char* name = binding::stringAt(L, 2);
    const int playerId = binding::intAt(L, 3);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "deletePlayerHead");
    }
    self->deletePlayerHead(name, playerId);
    return 0;
}

int loadPlayerHeadRes(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kHeadManager).function(2).end(3).ok()) {
        return arguments.raise("loadPlayerHeadRes");
    }
    HeadManager* self = binding::objectAt<HeadManager>(L, 1);
    // The handler is taken only after the argument check has passed, so a call with wrong
    // arguments never takes one. From here on it is handed to the manager, which calls back later
    // or not at all as it sees fit.
    const cocos2d::ScriptHandler handler = binding::takeHandler(L, 2);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "loadPlayerHeadRes");
    }
    self->loadPlayerHeadRes(handler);
    return 0;
}

// checkPlayerHdHead and openPickLocalPic take a player id and a handler.
template <void (HeadManager::*operation)(int, cocos2d::ScriptHandler)>
int playerRequest(lua_State* L, const char* callName) {
    binding::Arguments arguments(L);
    if (!arguments.self(kHeadManager).number(2).function(3).end(4).ok()) {
        return arguments.raise(callName);
    }
    HeadManager* self = binding::objectAt<HeadManager>(L, 1);
    const int playerId = binding::intAt(L, 2);
    // The function is the last argument here, in slot 3 behind the player id. A new request with
    // the same two arguments needs only another thin function over this template.
    const cocos2d::ScriptHandler handler = binding::takeHandler(L, 3);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, callName);
    }
    (self->*operation)(playerId, handler);
    return 0;
}

int checkPlayerHdHead(lua_State* L) {
    return playerRequest<&HeadManager::checkPlayerHdHead>(L, "checkPlayerHdHead");
}

int openPickLocalPic(lua_State* L) {
    return playerRequest<&HeadManager::openPickLocalPic>(L, "openPickLocalPic");
}

int getExtHeadPath(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kHeadManager).end(2).ok()) {
        return arguments.raise("getExtHeadPath");
    }
    HeadManager* self = binding::objectAt<HeadManager>(L, 1);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "getExtHeadPath");
    }
    // Kept in a local string until pushText is done, so the pushed text does not hang on a
    // temporary or on the manager's own storage.
    const std::string path = self->getExtHeadPath();
    binding::pushText(L, path);
    return 1;
}

int voiceSharedManager(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.classTable(kVoiceManager).end(2).ok()) {
        return arguments.raise("sharedManager");
    }
    binding::pushEngineObject(L, VoiceManager::sharedManager(), kVoiceManager);
    return 1;
}

// A class call like sharedManager, since it acts on the one shared manager and not on an object
// the script passes. Instance calls on a manager obtained before the purge then end in
// raiseInvalidSelf.
int purgeManager(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.classTable(kVoiceManager).end(2).ok()) {
        return arguments.raise("purgeManager");
    }
    VoiceManager::purgeManager();
    return 0;
}

int startRecord(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kVoiceManager).number(2).end(3).ok()) {
        return arguments.raise("startRecord");
    }
    VoiceManager* self = binding::objectAt<VoiceManager>(L, 1);
    // Read as an int, so the manager sees whole numbers only, whatever number the script passed.
    const int number = binding::intAt(L, 2);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "startRecord");
    }
    self->startRecord(number);
    return 0;
}

// endRecord and stopPlayVoice take nothing.
template <void (VoiceManager::*operation)()>
int voiceCommand(lua_State* L, const char* callName) {
    // With no arguments beyond the manager itself, end(2) closes the list right after slot 1. Both
    // commands return nothing to the script.
    binding::Arguments arguments(L);
    if (!arguments.self(kVoiceManager).end(2).ok()) {
        return arguments.raise(callName);
    }
    VoiceManager* self = binding::objectAt<VoiceManager>(L, 1);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, callName);
    }
    (self->*operation)();
    return 0;
}

int endRecord(lua_State* L) {
    return voiceCommand<&VoiceManager::endRecord>(L, "endRecord");
}

int stopPlayVoice(lua_State* L) {
    return voiceCommand<&VoiceManager::stopPlayVoice>(L, "stopPlayVoice");
}

// Differs from getUploadVoicePath below only in the path it asks for; the two are separate calls,
// so a script must pick the one that fits its purpose.
int getVoicePath(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kVoiceManager).end(2).ok()) {
        return arguments.raise("getVoicePath");
    }
    VoiceManager* self = binding::objectAt<VoiceManager>(L, 1);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "getVoicePath");
    }
    const std::string path = self->getVoicePath();
    binding::pushText(L, path);
    return 1;
}

int getUploadVoicePath(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kVoiceManager).end(2).ok()) {
        return arguments.raise("getUploadVoicePath");
    }
    VoiceManager* self = binding::objectAt<VoiceManager>(L, 1);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "getUploadVoicePath");
    }
    const std::string path = self->getUploadVoicePath();
    binding::pushText(L, path);
    return 1;
}

int playVoice(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kVoiceManager).string(2).end(3).ok()) {
        return arguments.raise("playVoice");
    }
    VoiceManager* self = binding::objectAt<VoiceManager>(L, 1);
    // The path travels as a C string without a length, so the manager cannot see anything that
    // follows a zero byte in the script's text.
    const char* path = binding::stringAt(L, 2);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "playVoice");
    }
    self->playVoice(path);
    return 0;
}

int getVoiceDuration(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kVoiceManager).string(2).end(3).ok()) {
        return arguments.raise("getVoiceDuration");
    }
    VoiceManager* self = binding::objectAt<VoiceManager>(L, 1);
    const char* path = binding::stringAt(L, 2);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "getVoiceDuration");
    }
    // Lua's number type carries the duration, so the result is converted to it whatever arithmetic
    // type the manager returns.
    lua_pushnumber(L, self->getVoiceDuration(path));
    return 1;
}

// uploadVoiceFile and downloadVoiceFile take a text and a handler.
template <void (VoiceManager::*operation)(const char*, cocos2d::ScriptHandler)>
int voiceTransfer(lua_State* L, const char* callName) {
    // The text means whatever the chosen operation makes of it; the template only guarantees that
    // it is in slot 2 with the handler behind it in slot 3.
    binding::Arguments arguments(L);
    if (!arguments.self(kVoiceManager).string(2).function(3).end(4).ok()) {
        return arguments.raise(callName);
    }
    VoiceManager* self = binding::objectAt<VoiceManager>(L, 1);
    const char* text = binding::stringAt(L, 2);
    const cocos2d::ScriptHandler handler = binding::takeHandler(L, 3);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, callName);
    }
    (self->*operation)(text, handler);
    return 0;
}

int uploadVoiceFile(lua_State* L) {
    return voiceTransfer<&VoiceManager::uploadVoiceFile>(L, "uploadVoiceFile");
}

int downloadVoiceFile(lua_State* L) {
    return voiceTransfer<&VoiceManager::downloadVoiceFile>(L, "downloadVoiceFile");
}

}  // namespace

// The types are declared before the classes that use them, among them CCObject, the base named for
// both managers. Each tolua_beginmodule needs its tolua_endmodule: the outer pair is the global
// table, the two inner pairs are the class tables, and a missing end would put later functions
// into the wrong table.
int tolua_UploadRes_luabinding_open(lua_State* L) {
    tolua_open(L);
    binding::declareType<HeadManager>(L, kHeadManager);
    binding::declareType<cocos2d::CCSprite>(L, "CCSprite");
    binding::declareType<cocos2d::CCObject>(L, "CCObject");
    binding::declareType<VoiceManager>(L, kVoiceManager);
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);

    // HeadManager gets a collector because scripts can create one through registerCreation;
    // collectObject is what runs when Lua collects an object it owns.
    tolua_cclass(L, kHeadManager, kHeadManager, "CCObject", binding::collectObject<HeadManager>);
    tolua_beginmodule(L, kHeadManager);
    binding::registerCreation<HeadManager, kHeadManager>(L);
    tolua_function(L, "sharedManager", headSharedManager);
    tolua_function(L, "setServerId", setServerId);
    tolua_function(L, "startLoadPlayerHead", startLoadPlayerHead);
    tolua_function(L, "createHeadSprite", createHeadSprite);
    tolua_function(L, "updatePlayerHead", updatePlayerHead);
    tolua_function(L, "updateMyHeadWhenUploadSucessed", updateMyHeadWhenUploadSucessed);
    tolua_function(L, "deletePlayerHead", deletePlayerHead);
    tolua_function(L, "loadPlayerHeadRes", loadPlayerHeadRes);
    tolua_function(L, "checkPlayerHdHead", checkPlayerHdHead);
    tolua_function(L, "openPickLocalPic", openPickLocalPic);
    tolua_function(L, "getExtHeadPath", getExtHeadPath);
    tolua_endmodule(L);

    // No collector and no creation call here: scripts get the voice manager from sharedManager and
    // end it with purgeManager, so Lua's garbage collection does not decide its lifetime.
    tolua_cclass(L, kVoiceManager, kVoiceManager, "CCObject", nullptr);
    tolua_beginmodule(L, kVoiceManager);
    tolua_function(L, "sharedManager", voiceSharedManager);
    tolua_function(L, "purgeManager", purgeManager);
    tolua_function(L, "startRecord", startRecord);
    tolua_function(L, "getVoicePath", getVoicePath);
    tolua_function(L, "getUploadVoicePath", getUploadVoicePath);
    tolua_function(L, "endRecord", endRecord);
    tolua_function(L, "stopPlayVoice", stopPlayVoice);
    tolua_function(L, "playVoice", playVoice);
    tolua_function(L, "getVoiceDuration", getVoiceDuration);
    tolua_function(L, "uploadVoiceFile", uploadVoiceFile);
    tolua_function(L, "downloadVoiceFile", downloadVoiceFile);
    tolua_endmodule(L);

    tolua_endmodule(L);
    return 1;
}

// Lua looks for a C module's opening function under the prefix luaopen_, so this name lets the
// module be loaded that way, while the other can be called directly by the host.
int luaopen_UploadRes_luabinding(lua_State* L) {
    return tolua_UploadRes_luabinding_open(L);
}
