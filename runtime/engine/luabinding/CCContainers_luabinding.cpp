/*
 * Gives scripts the engine's string, dictionary and array objects. Calls from Lua are checked
 * through Arguments, converted to native pointers and values, and passed to the container; objects
 * that come out are pushed back as userdata. Nil objects and keys are filtered out in these
 * functions, so the containers are not handed a null to store. openContainers registers the three
 * classes side by side under CCObject, and simple calls such as count go through shared templates.
 */
#include <string>
#include <typeinfo>

#include "CCArray.h"
#include "CCDictionary.h"
#include "CCString.h"
#include "LuaBindingSupport.h"
#include "LuaCocos2dModules.h"
#include "LuaObjectCalls.h"
#include "toluafix.h"

// CCString, CCDictionary and CCArray: the containers native modules hand to scripts (decoded
// message frames, cell arrays). Texts cross with their lengths, so binary message content read
// back from a string object is never cut at a zero byte.
namespace cocos2d::luabinding {
namespace {

// Arrays with names of their own, because the call templates used in openContainers take them as
// template arguments and a literal cannot be one.
constexpr char kArray[] = "CCArray";
constexpr char kDictionary[] = "CCDictionary";
constexpr char kString[] = "CCString";
constexpr char kCount[] = "count";
constexpr char kLength[] = "length";
constexpr char kIntValue[] = "intValue";
constexpr char kRemoveAllObjects[] = "removeAllObjects";

int createString(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable(kString).string(2).end(3).ok()) {
        return arguments.raise("create");
    }
    size_t length = 0;
    // The length comes from Lua, not from a search for the terminator: a text of "a", a zero byte
    // and "b" gives 3 and is copied whole. A nil gives a null pointer, which becomes an empty
    // string.
    const char* text = lua_tolstring(L, 2, &length);
    pushObject(L, CCString::create(text ? std::string(text, length) : std::string()), kString);
    return 1;
}

int getCString(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(kString).end(2).ok()) {
        return arguments.raise("getCString");
    }
    const CCString* self = objectAt<CCString>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "getCString");
    }
    // Pushes length() bytes, the counterpart of createString; lua_pushstring would stop at the
    // first zero byte. Lua makes its own copy, so the script's string outlives the CCString.
    lua_pushlstring(L, self->getCString(), self->length());
    return 1;
}

int createDictionary(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable(kDictionary).end(2).ok()) {
        return arguments.raise("create");
    }
    pushObject(L, CCDictionary::create(), kDictionary);
    return 1;
}

int objectForKey(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(kDictionary).string(2).end(3).ok()) {
        return arguments.raise("objectForKey");
    }
    const CCDictionary* self = objectAt<CCDictionary>(L, 1);
    // Keys are handled as zero-terminated strings, unlike the contents of a CCString. The three
    // keyed calls convert them in the same way, so an entry is found and removed under the key it
    // was set with.
    const char* key = tolua_tostring(L, 2, nullptr);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "objectForKey");
    }
    // A nil key skips the lookup and pushes a null object. What the dictionary returns is only
    // known as a CCObject, hence the general class name.
    pushObject(L, key ? self->objectForKey(std::string(key)) : nullptr, "CCObject");
    return 1;
}

int setObject(lua_State* L) {
    Arguments arguments(L);
    // The object comes first and the key second, as in dictionary:setObject(object, key).
    if (!arguments.self(kDictionary).object(2, "CCObject").string(3).end(4).ok()) {
        return arguments.raise("setObject");
    }
    CCDictionary* self = objectAt<CCDictionary>(L, 1);
    CCObject* object = objectAt<CCObject>(L, 2);
    const char* key = tolua_tostring(L, 3, nullptr);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "setObject");
    }
    // A dictionary never holds null; a nil object or key is ignored.
    if (object != nullptr && key != nullptr) {
        self->setObject(object, std::string(key));
    }
    return 0;
}

int removeObjectForKey(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(kDictionary).string(2).end(3).ok()) {
        return arguments.raise("removeObjectForKey");
    }
    CCDictionary* self = objectAt<CCDictionary>(L, 1);
    const char* key = tolua_tostring(L, 2, nullptr);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "removeObjectForKey");
    }
    // A nil key removes nothing and is no error.
    if (key != nullptr) {
        self->removeObjectForKey(std::string(key));
    }
    return 0;
}

int createArray(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable(kArray).end(2).ok()) {
        return arguments.raise("create");
    }
    pushObject(L, CCArray::create(), kArray);
    return 1;
}

int addObject(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(kArray).object(2, "CCObject").end(3).ok()) {
        return arguments.raise("addObject");
    }
    CCArray* self = objectAt<CCArray>(L, 1);
    CCObject* object = objectAt<CCObject>(L, 2);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "addObject");
    }
    // A nil object is skipped rather than stored, so it leaves no gap and the elements added later
    // move up by one place.
    if (object != nullptr) {
        self->addObject(object);
    }
    return 0;
}

int objectAtIndex(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(kArray).number(2).end(3).ok()) {
        return arguments.raise("objectAtIndex");
    }
    const CCArray* self = objectAt<CCArray>(L, 1);
    // The index is passed on without a shift, so it counts from 0 to count() - 1 like the native
    // array, not from 1 like a Lua table.
    const unsigned int index = toUnsigned(tolua_tonumber(L, 2, 0));
    if (self == nullptr) {
        return raiseInvalidSelf(L, "objectAtIndex");
    }
    pushObject(L, self->objectAtIndex(index), "CCObject");
    return 1;
}

}  // namespace

// CCObject has to be registered before this runs, because all three classes take their supers from
// it. Among themselves they can stand in any order, as none is the base of another.
void openContainers(lua_State* L) {
    // The mappings let toluafix_pushusertype_ccobject recognise a container by its dynamic type,
    // so that one pushed as a plain CCObject can still reach the script with its own calls.
    toluafix_add_type_mapping(typeid(CCString).hash_code(), kString);
    toluafix_add_type_mapping(typeid(CCDictionary).hash_code(), kDictionary);
    toluafix_add_type_mapping(typeid(CCArray).hash_code(), kArray);

    tolua_cclass(L, kString, kString, "CCObject", nullptr);
    tolua_beginmodule(L, kString);
    tolua_function(L, "create", createString);
    tolua_function(L, "getCString", getCString);
    tolua_function(L, "length", getNumber<CCString, kString, kLength, &CCString::length>);
    tolua_function(L, "intValue", getNumber<CCString, kString, kIntValue, &CCString::intValue>);
    tolua_endmodule(L);

    tolua_cclass(L, kDictionary, kDictionary, "CCObject", nullptr);
    tolua_beginmodule(L, kDictionary);
    tolua_function(L, "create", createDictionary);
    tolua_function(L, "count", getNumber<CCDictionary, kDictionary, kCount, &CCDictionary::count>);
    tolua_function(L, "objectForKey", objectForKey);
    tolua_function(L, "setObject", setObject);
    tolua_function(L, "removeObjectForKey", removeObjectForKey);
    // Calls that take nothing but self need no function of their own; the template receives the
    // class, its script name, the call's name and the member function.
    tolua_function(
        L, "removeAllObjects",
        callWithoutArguments<CCDictionary, kDictionary, kRemoveAllObjects, &CCDictionary::removeAllObjects>);
    tolua_endmodule(L);

    tolua_cclass(L, kArray, kArray, "CCObject", nullptr);
    tolua_beginmodule(L, kArray);
    tolua_function(L, "create", createArray);
    tolua_function(L, "count", getNumber<CCArray, kArray, kCount, &CCArray::count>);
    tolua_function(L, "addObject", addObject);
    tolua_function(L, "objectAtIndex", objectAtIndex);
    tolua_function(L, "removeAllObjects",
                   callWithoutArguments<CCArray, kArray, kRemoveAllObjects, &CCArray::removeAllObjects>);
    tolua_endmodule(L);
}

}  // namespace cocos2d::luabinding
