/*
 * Exposes the sprite batch node and two label classes to Lua through tolua. A bound function
 * checks the Lua stack with Arguments, raises a script error or tries another overload when the
 * shape does not fit, converts the slots, calls the engine and returns the number of results it
 * pushed. Slot 1 holds the class table for create and the receiver for methods, so script
 * arguments start at slot 2. openLabels fills the class tables and needs a module open on the Lua
 * stack, with CCNode and CCSprite already declared, because tolua copies a base's ancestry when a
 * derived class is declared.
 */
#include <typeinfo>

#include "CCGeometry.h"
#include "CCLabelBMFont.h"
#include "CCLabelTTF.h"
#include "CCSpriteBatchNode.h"
#include "LuaBindingSupport.h"
#include "LuaCocos2dModules.h"
#include "LuaObjectCalls.h"
#include "ccTypes.h"
#include "toluafix.h"

// CCSpriteBatchNode, CCLabelBMFont and CCLabelTTF: the bases of the modules' labels. A nil text
// is the empty text; a nil font file makes no label.
namespace cocos2d::luabinding {
namespace {

// Named arrays rather than literals, because the binding templates take such names as const char*
// template arguments and C++ does not allow a string literal there. The unnamed namespace gives
// them internal linkage, so another binding source can define its own kGetOpacity.
constexpr char kBatchNode[] = "CCSpriteBatchNode";
constexpr char kBMFont[] = "CCLabelBMFont";
constexpr char kTTF[] = "CCLabelTTF";
constexpr char kSetWidth[] = "setWidth";
constexpr char kSetFontSize[] = "setFontSize";
constexpr char kGetFontSize[] = "getFontSize";
constexpr char kGetOpacity[] = "getOpacity";

// Lets a nil text reach the label calls as a valid pointer. The caller must not free the result:
// it is either a static literal or memory that belongs to the Lua string, which stays valid while
// that string is on the stack.
const char* textOrEmpty(const char* text) {
    return text ? text : "";
}

// create(fileImage [, capacity = 29]).
int createBatchNode(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable(kBatchNode).string(2).optionalNumber(3).end(4).ok()) {
        return arguments.raise("create");
    }
    const char* fileImage = tolua_tostring(L, 2, nullptr);
    const unsigned int capacity = toUnsigned(tolua_tonumber(L, 3, 29));
    pushObject(L, fileImage ? CCSpriteBatchNode::create(fileImage, capacity) : nullptr, kBatchNode);
    return 1;
}

// create(text, fntFile [, width [, alignment]]): registered first, so it raises.
int createBMFont(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable(kBMFont).string(2).string(3).optionalNumber(4).optionalNumber(5).end(6).ok()) {
        return arguments.raise("create");
    }
    const char* text = textOrEmpty(tolua_tostring(L, 2, nullptr));
    // Not passed through textOrEmpty: null has to stay visible here, since it decides below that
    // nil is pushed instead of a label.
    const char* fntFile = tolua_tostring(L, 3, nullptr);
    // With create("Hi", "a.fnt") slots 4 and 5 are absent, so the width becomes
    // kCCLabelAutomaticWidth and the alignment left.
    const float width = floatArgument(L, 4, kCCLabelAutomaticWidth);
    const auto alignment = static_cast<CCTextAlignment>(numberArgument(L, 5, kCCTextAlignmentLeft));
    pushObject(L, fntFile ? CCLabelBMFont::create(text, fntFile, width, alignment) : nullptr, kBMFont);
    return 1;
}

// create(): an empty label, tried first.
int createEmptyBMFont(lua_State* L) {
    Arguments arguments(L);
    // A call without arguments leaves just the class table in slot 1, so end(2) passes. Anything
    // in slot 2 sends the unchanged stack on to createBMFont, which checks it afresh and raises if
    // it does not fit there either.
    if (!arguments.classTable(kBMFont).end(2).ok()) {
        return createBMFont(L);
    }
    pushObject(L, CCLabelBMFont::create(), kBMFont);
    return 1;
}

// create(text, fontName, fontSize): registered first, so it raises.
int createTTF(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable(kTTF).string(2).string(3).number(4).end(5).ok()) {
        return arguments.raise("create");
    }
    const char* text = textOrEmpty(tolua_tostring(L, 2, nullptr));
    const char* fontName = textOrEmpty(tolua_tostring(L, 3, nullptr));
    const float fontSize = floatArgument(L, 4, 0);
    pushObject(L, CCLabelTTF::create(text, fontName, fontSize), kTTF);
    return 1;
}

// create(text, fontName, fontSize, dimensions, hAlignment [, vAlignment]).
int createTTFInBox(lua_State* L) {
    Arguments arguments(L);
    // create("Hi", "font", 20) has nothing in slot 5, so it fails here and succeeds in createTTF.
    // create("Hi", "font", 20, size) fails here for want of the alignment in slot 6, and createTTF
    // then raises because its end(5) finds slot 5 filled.
    if (!arguments.classTable(kTTF)
             .string(2)
             .string(3)
             .number(4)
             .value(5, "CCSize")
             .number(6)
             .optionalNumber(7)
             .end(8)
             .ok()) {
        return createTTF(L);
    }
    const char* text = textOrEmpty(tolua_tostring(L, 2, nullptr));
    const char* fontName = textOrEmpty(tolua_tostring(L, 3, nullptr));
    const float fontSize = floatArgument(L, 4, 0);
    // Refers to the value inside the Lua userdata. The dereference relies on the value check of
    // slot 5, and the argument stays on the stack, hence alive, until this function returns.
    const CCSize& dimensions = *static_cast<const CCSize*>(tolua_tousertype(L, 5, nullptr));
    const auto hAlignment = static_cast<CCTextAlignment>(numberArgument(L, 6, kCCTextAlignmentLeft));
    const auto vAlignment =
        static_cast<CCVerticalTextAlignment>(numberArgument(L, 7, kCCVerticalTextAlignmentTop));
    pushObject(L, CCLabelTTF::create(text, fontName, fontSize, dimensions, hAlignment, vAlignment), kTTF);
    return 1;
}

// setString and getString of both labels.
template <typename Label, const char* type>
int setString(lua_State* L) {
    // One body serves both label classes. Label and type must name the same class, since the stack
    // is checked against the Lua name and the receiver is then converted to the C++ type.
    Arguments arguments(L);
    if (!arguments.self(type).string(2).end(3).ok()) {
        return arguments.raise("setString");
    }
    Label* self = objectAt<Label>(L, 1);
    const char* text = textOrEmpty(tolua_tostring(L, 2, nullptr));
    // The receiver can pass the check of its Lua class and still have no C++ object behind it, so
    // null gets its own error.
    if (self == nullptr) {
        return raiseInvalidSelf(L, "setString");
    }
    self->setString(text);
    return 0;
}

template <typename Label, const char* type>
int getString(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(type).end(2).ok()) {
        return arguments.raise("getString");
    }
    Label* self = objectAt<Label>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "getString");
    }
    tolua_pushstring(L, self->getString());
    return 1;
}

int setBMFontColor(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(kBMFont).value(2, "ccColor3B").end(3).ok()) {
        return arguments.raise("setColor");
    }
    CCLabelBMFont* self = objectAt<CCLabelBMFont>(L, 1);
    const ccColor3B& color = *static_cast<const ccColor3B*>(tolua_tousertype(L, 2, nullptr));
    if (self == nullptr) {
        return raiseInvalidSelf(L, "setColor");
    }
    self->setColor(color);
    return 0;
}

int getBMFontColor(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(kBMFont).end(2).ok()) {
        return arguments.raise("getColor");
    }
    CCLabelBMFont* self = objectAt<CCLabelBMFont>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "getColor");
    }
    pushValueCopy(L, self->getColor(), "ccColor3B");
    return 1;
}

int setBMFontOpacity(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(kBMFont).number(2).end(3).ok()) {
        return arguments.raise("setOpacity");
    }
    CCLabelBMFont* self = objectAt<CCLabelBMFont>(L, 1);
    const GLubyte opacity = toByte(tolua_tonumber(L, 2, 0));
    if (self == nullptr) {
        return raiseInvalidSelf(L, "setOpacity");
    }
    self->setOpacity(opacity);
    return 0;
}

int getFontName(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(kTTF).end(2).ok()) {
        return arguments.raise("getFontName");
    }
    const CCLabelTTF* self = objectAt<CCLabelTTF>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "getFontName");
    }
    tolua_pushstring(L, self->getFontName());
    return 1;
}

int setDimensions(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(kTTF).value(2, "CCSize").end(3).ok()) {
        return arguments.raise("setDimensions");
    }
    CCLabelTTF* self = objectAt<CCLabelTTF>(L, 1);
    const CCSize& dimensions = *static_cast<const CCSize*>(tolua_tousertype(L, 2, nullptr));
    if (self == nullptr) {
        return raiseInvalidSelf(L, "setDimensions");
    }
    self->setDimensions(dimensions);
    return 0;
}

}  // namespace

// Links the hash of each C++ type to its Lua class name, then builds the class tables. beginmodule
// pushes a class table and endmodule pops it, so the pairs must stay balanced or later functions
// land in the wrong table.
void openLabels(lua_State* L) {
    toluafix_add_type_mapping(typeid(CCSpriteBatchNode).hash_code(), kBatchNode);
    toluafix_add_type_mapping(typeid(CCLabelBMFont).hash_code(), kBMFont);
    toluafix_add_type_mapping(typeid(CCLabelTTF).hash_code(), kTTF);

    tolua_cclass(L, kBatchNode, kBatchNode, "CCNode", nullptr);
    tolua_beginmodule(L, kBatchNode);
    tolua_function(L, "create", createBatchNode);
    tolua_endmodule(L);

    tolua_cclass(L, kBMFont, kBMFont, kBatchNode, nullptr);
    tolua_beginmodule(L, kBMFont);
    tolua_function(L, "create", createBMFont);
    // tolua_function stores by name in the open class table, so this entry replaces the one above.
    // Scripts enter at createEmptyBMFont and reach createBMFont through its fallback; with the two
    // lines swapped, create() would raise.
    tolua_function(L, "create", createEmptyBMFont);
    tolua_function(L, "setString", setString<CCLabelBMFont, kBMFont>);
    tolua_function(L, "getString", getString<CCLabelBMFont, kBMFont>);
    tolua_function(L, "setWidth", setFloat<CCLabelBMFont, kBMFont, kSetWidth, &CCLabelBMFont::setWidth>);
    tolua_function(L, "setColor", setBMFontColor);
    tolua_function(L, "getColor", getBMFontColor);
    tolua_function(L, "setOpacity", setBMFontOpacity);
    tolua_function(L, "getOpacity",
                   getNumber<CCLabelBMFont, kBMFont, kGetOpacity, &CCLabelBMFont::getOpacity>);
    tolua_endmodule(L);

    tolua_cclass(L, kTTF, kTTF, "CCSprite", nullptr);
    tolua_beginmodule(L, kTTF);
    tolua_function(L, "create", createTTF);
    // Must also be stored last: createTTF alone would reject a call with dimensions.
    tolua_function(L, "create", createTTFInBox);
    tolua_function(L, "setString", setString<CCLabelTTF, kTTF>);
    tolua_function(L, "getString", getString<CCLabelTTF, kTTF>);
    tolua_function(L, "setFontSize", setFloat<CCLabelTTF, kTTF, kSetFontSize, &CCLabelTTF::setFontSize>);
    tolua_function(L, "getFontSize", getNumber<CCLabelTTF, kTTF, kGetFontSize, &CCLabelTTF::getFontSize>);
    tolua_function(L, "getFontName", getFontName);
    tolua_function(L, "setDimensions", setDimensions);
    tolua_endmodule(L);
}

}  // namespace cocos2d::luabinding
