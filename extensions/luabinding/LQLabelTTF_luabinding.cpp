/*
 * Exposes four label classes to Lua scripts through tolua. A script call lands in one of the
 * functions here, which checks the stack slots against the expected types, reads the arguments and
 * calls the C++ method or factory; instance calls also turn down a receiver that has become null.
 * Factories push the new object and return 1, while setters return 0. Setters with one float or
 * one string share two templates, and calls with other signatures are written out or go through
 * binding::instanceCall. The open function declares the type names first and then fills the class
 * tables, so it has to run before a script uses these classes.
 */
#include "extensions/luabinding/LQLabelTTF_luabinding.h"

#include "CCGeometry.h"
#include "CCLabelBMFont.h"
#include "CCLayer.h"
#include "CCMenuItemLabel.h"
#include "CCNode.h"
#include "CCSprite.h"
#include "ccTypes.h"
#include "extensions/luabinding/LuaBindingArguments.h"
#include "extensions/luabinding/LuaBindingInstanceCalls.h"
#include "extensions/luabinding/LuaBindingModule.h"
#include "extensions/luabinding/LuaBindingResults.h"
#include "extensions/src/LQLabelTTF/CCLabelTTFEx.h"
#include "extensions/src/LQLabelTTF/LQLabelTTF.h"
#include "extensions/src/LQLabelTTF/LQMenuItemLabel.h"
#include "extensions/src/LQLabelTTF/LQUnderLineLabel.h"

namespace {

// These strings serve both as the names registered with tolua and as the names the argument checks
// go by, so the two cannot drift apart. The factories also hand them to pushEngineObject, which
// gives a new object its script class.
constexpr const char* kUnderLineLabel = "LQUnderLineLabel";
constexpr const char* kMenuItemLabel = "LQMenuItemLabel";
constexpr const char* kLabelTTF = "LQLabelTTF";
constexpr const char* kLabelTTFEx = "CCLabelTTFEx";

// Instance calls with one number argument that store it.
template <typename T, const char* const* typeName, const char* const* callName, void (T::*setter)(float)>
int setFloat(lua_State* L) {
    // T must declare the setter itself: a pointer to an inherited member has the base class's
    // type, and a template argument is not converted to fit T. The parameter has to be exactly
    // float for the same reason, so setters of another type need a function of their own.
    binding::Arguments arguments(L);
    // Slot 1 holds the receiver of a colon call, so the first script argument is slot 2, and
    // end(3) names the first slot past the arguments. label:setLineWidth(2) fills slots 1 and 2
    // and passes; a further number in slot 3 makes the check fail.
    if (!arguments.self(*typeName).number(2).end(3).ok()) {
        return arguments.raise(*callName);
    }
    T* self = binding::objectAt<T>(L, 1);
    const float value = binding::floatAt(L, 2);
    // A receiver can have the right script type and still be null once its engine object has died,
    // so the type check above does not replace this test. Without it the member call would run on
    // a null pointer.
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, *callName);
    }
    (self->*setter)(value);
    return 0;
}

// Instance calls with one string argument; a nil string reaches the class as null.
template <typename T, const char* const* typeName, const char* const* callName,
          void (T::*setter)(const char*)>
int setText(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(*typeName).string(2).end(3).ok()) {
        return arguments.raise(*callName);
    }
    T* self = binding::objectAt<T>(L, 1);
    const char* value = binding::stringAt(L, 2);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, *callName);
    }
    (self->*setter)(value);
    return 0;
}

// A string literal cannot be a template argument, but the address of a named constant can. The
// templates therefore take a pointer to these pointers and read the text through it for their
// error messages.
constexpr const char* kCreate = "create";
constexpr const char* kSetLineWidth = "setLineWidth";
constexpr const char* kSetString = "setString";
constexpr const char* kSetEmojiPath = "setEmojiPath";
constexpr const char* kSetBreaklineHeight = "setBreaklineHeight";
constexpr const char* kShowOneRow = "showOneRow";
constexpr const char* kUnregisterHandler = "unregisterScriptLabelEventHandler";
constexpr const char* kSetStringWithStroke = "setStringWithStroke";
constexpr const char* kSetStringAndBlink = "setStringAndBlink";
constexpr const char* kRemoveStroke = "removeStroke";
constexpr const char* kSetFontSize = "setFontSize";

// LQUnderLineLabel ---------------------------------------------------------------------------------

int underLineLabelCreate(lua_State* L) {
    // A factory is called on the class table, not on an instance, so slot 1 is checked with
    // classTable and there is no receiver to test for null. LQUnderLineLabel:create("abc",
    // "a.fnt", 200) fills slots 2 to 4 as text, font file and width.
    binding::Arguments arguments(L);
    if (!arguments.classTable(kUnderLineLabel).string(2).string(3).number(4).end(5).ok()) {
        return arguments.raise("create");
    }
    const char* text = binding::stringAt(L, 2);
    const char* fntFile = binding::stringAt(L, 3);
    const float width = binding::floatAt(L, 4);
    binding::pushEngineObject(L, LQUnderLineLabel::create(text, fntFile, width), kUnderLineLabel);
    return 1;
}

// LQMenuItemLabel ----------------------------------------------------------------------------------

int menuItemLabelCreate(lua_State* L) {
    binding::Arguments arguments(L);
    // The check goes by the name "CCNode" and the read below by the C++ type, and nothing ties the
    // two together at compile time. Change both when the argument type changes.
    if (!arguments.classTable(kMenuItemLabel).object(2, "CCNode").end(3).ok()) {
        return arguments.raise("create");
    }
    cocos2d::CCNode* label = binding::objectAt<cocos2d::CCNode>(L, 2);
    binding::pushEngineObject(L, LQMenuItemLabel::create(label), kMenuItemLabel);
    return 1;
}

// LQLabelTTF ---------------------------------------------------------------------------------------

int labelCreate(lua_State* L) {
    binding::Arguments arguments(L);
    // Slots 2 to 4 are required, and 5 to 8 can be left out from the end, since arguments are told
    // apart by position alone. A script that wants the shadow flag in slot 8 has to fill slots 5
    // to 7 before it.
    if (!arguments.classTable(kLabelTTF)
             .string(2)
             .string(3)
             .number(4)
             .optionalNumber(5)
             .optionalBoolean(6)
             .optionalNumber(7)
             .optionalBoolean(8)
             .end(9)
             .ok()) {
        return arguments.raise("create");
    }
    const char* sample = binding::stringAt(L, 2);
    const char* fontName = binding::stringAt(L, 3);
    const float fontSize = binding::floatAt(L, 4);
    // The optional checks above only allow a slot to be missing; the value used in its place is
    // given here. create("abc", "font", 24) thus runs with maxWidth 0, useBMFont true, startX 0
    // and shadow false.
    const float maxWidth = binding::floatAt(L, 5, 0);
    const bool useBMFont = binding::booleanAt(L, 6, true);
    const float startX = binding::floatAt(L, 7, 0);
    const bool shadow = binding::booleanAt(L, 8, false);
    binding::pushEngineObject(
        L, LQLabelTTF::create(sample, fontName, fontSize, maxWidth, useBMFont, startX, shadow), kLabelTTF);
    return 1;
}

// The font name: the shipped scripts read it under this name.
int labelGetString(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kLabelTTF).end(2).ok()) {
        return arguments.raise("getString");
    }
    LQLabelTTF* self = binding::objectAt<LQLabelTTF>(L, 1);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "getString");
    }
    // lua_pushstring makes Lua's own copy, so the script's string does not depend on the label
    // living on. A null pointer is pushed as nil.
    lua_pushstring(L, self->getString());
    return 1;
}

// The colour comes as one ccColor3B object rather than three numbers, so neither setter template
// fits, and the open function has to declare that type as well.
int labelSetFontColor(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kLabelTTF).value(2, "ccColor3B").end(3).ok()) {
        return arguments.raise("setFontColor");
    }
    LQLabelTTF* self = binding::objectAt<LQLabelTTF>(L, 1);
    const cocos2d::ccColor3B& color = binding::valueAt<cocos2d::ccColor3B>(L, 2);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "setFontColor");
    }
    self->setFontColor(color);
    return 0;
}

int labelGetRowCount(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kLabelTTF).end(2).ok()) {
        return arguments.raise("getRowCount");
    }
    LQLabelTTF* self = binding::objectAt<LQLabelTTF>(L, 1);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "getRowCount");
    }
    lua_pushnumber(L, self->getRowCount());
    return 1;
}

// The rectangle is handed on unchanged: no coordinates are converted here, so the script has to
// give them in the space the label expects.
int labelSetTouchRect(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kLabelTTF).value(2, "CCRect").end(3).ok()) {
        return arguments.raise("setTouchRect");
    }
    LQLabelTTF* self = binding::objectAt<LQLabelTTF>(L, 1);
    const cocos2d::CCRect& rect = binding::valueAt<cocos2d::CCRect>(L, 2);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "setTouchRect");
    }
    self->setTouchRect(rect);
    return 0;
}

int labelRegisterHandler(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kLabelTTF).function(2).end(3).ok()) {
        return arguments.raise("registerScriptLabelEventHandler");
    }
    LQLabelTTF* self = binding::objectAt<LQLabelTTF>(L, 1);
    // The Lua function sits in a stack slot that is gone once this call returns, so the label is
    // given a ScriptHandler in its place. unregisterScriptLabelEventHandler is the counterpart and
    // takes no argument.
    const cocos2d::ScriptHandler handler = binding::takeHandler(L, 2);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "registerScriptLabelEventHandler");
    }
    self->registerScriptLabelEventHandler(handler);
    return 0;
}

int labelResetTouchPriority(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kLabelTTF).optionalNumber(2).end(3).ok()) {
        return arguments.raise("resetTouchPriority");
    }
    LQLabelTTF* self = binding::objectAt<LQLabelTTF>(L, 1);
    // resetTouchPriority() without a number means -128. cocos2d-x offers a touch to handlers with
    // a lower number first, so -129 ranks ahead of this default and -127 behind it.
    const int priority = binding::intAt(L, 2, -128);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "resetTouchPriority");
    }
    self->resetTouchPriority(priority);
    return 0;
}

int labelSetRowCount(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kLabelTTF).number(2).end(3).ok()) {
        return arguments.raise("setLabelRowCount");
    }
    LQLabelTTF* self = binding::objectAt<LQLabelTTF>(L, 1);
    // Read as an unsigned count, so scripts should pass a whole number of zero or more. The
    // setFloat template would hand over a float instead.
    const unsigned int rows = binding::unsignedAt(L, 2);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "setLabelRowCount");
    }
    self->setLabelRowCount(rows);
    return 0;
}

// CCLabelTTFEx -------------------------------------------------------------------------------------

// create(text, font, size, dimensions, hAlignment, vAlignment): registered first, it raises when
// neither form matches.
int labelExCreate00(lua_State* L) {
    binding::Arguments arguments(L);
    // Calls normally arrive here from labelExCreate01, so one that fits neither form is reported
    // from this longer check. For example create("abc", "font", 24, 1) fails the short form
    // because slot 5 is filled, then fails here because slot 5 holds no CCSize.
    if (!arguments.classTable(kLabelTTFEx)
             .string(2)
             .string(3)
             .number(4)
             .value(5, "CCSize")
             .number(6)
             .number(7)
             .end(8)
             .ok()) {
        return arguments.raise("create");
    }
    const char* text = binding::stringAt(L, 2);
    const char* fontName = binding::stringAt(L, 3);
    const float fontSize = binding::floatAt(L, 4);
    const cocos2d::CCSize& dimensions = binding::valueAt<cocos2d::CCSize>(L, 5);
    // Scripts pass both alignments as plain numbers. The casts do no range check, so the numbers
    // have to be values of the engine's enumerators.
    const auto hAlignment = static_cast<cocos2d::CCTextAlignment>(binding::intAt(L, 6));
    const auto vAlignment = static_cast<cocos2d::CCVerticalTextAlignment>(binding::intAt(L, 7));
    // Through the object push, not as a plain value: the label is autoreleased, and a script that
    // keeps it past its death must find an invalid object, not freed memory.
    binding::pushEngineObject(
        L, CCLabelTTFEx::create(text, fontName, fontSize, dimensions, hAlignment, vAlignment), kLabelTTFEx);
    return 1;
}

// create(text, font, size): registered last, tried first.
int labelExCreate01(lua_State* L) {
    binding::Arguments arguments(L);
    // The argument count separates the forms: create("abc", "font", 24) leaves slot 5 empty and is
    // handled here, while a call with a CCSize in slot 5 fails end(5) and goes on to
    // labelExCreate00. That function reads the same slots again, so nothing may change the stack
    // before the hand-over.
    if (!arguments.classTable(kLabelTTFEx).string(2).string(3).number(4).end(5).ok()) {
        return labelExCreate00(L);
    }
    const char* text = binding::stringAt(L, 2);
    const char* fontName = binding::stringAt(L, 3);
    const float fontSize = binding::floatAt(L, 4);
    binding::pushEngineObject(L, CCLabelTTFEx::create(text, fontName, fontSize), kLabelTTFEx);
    return 1;
}

int labelExGetString(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kLabelTTFEx).end(2).ok()) {
        return arguments.raise("getString");
    }
    CCLabelTTFEx* self = binding::objectAt<CCLabelTTFEx>(L, 1);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "getString");
    }
    lua_pushstring(L, self->getString());
    return 1;
}

int labelExSetStroke(lua_State* L) {
    binding::Arguments arguments(L);
    // Size comes before colour: label:setStroke(2, color) puts the number in slot 2 and the
    // ccColor3B in slot 3.
    if (!arguments.self(kLabelTTFEx).number(2).value(3, "ccColor3B").end(4).ok()) {
        return arguments.raise("setStroke");
    }
    CCLabelTTFEx* self = binding::objectAt<CCLabelTTFEx>(L, 1);
    const float size = binding::floatAt(L, 2);
    const cocos2d::ccColor3B& color = binding::valueAt<cocos2d::ccColor3B>(L, 3);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "setStroke");
    }
    self->setStroke(size, color);
    return 0;
}

// Counterpart of setFontSize, which is bound through setFloat; the number pushed here has the type
// that call accepts.
int labelExGetFontSize(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kLabelTTFEx).end(2).ok()) {
        return arguments.raise("getFontSize");
    }
    CCLabelTTFEx* self = binding::objectAt<CCLabelTTFEx>(L, 1);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "getFontSize");
    }
    lua_pushnumber(L, self->getFontSize());
    return 1;
}

}  // namespace

int tolua_LQLabelTTF_luabinding_open(lua_State* L) {
    // tolua_open sets up tolua's tables in this Lua state and has to precede the other tolua
    // calls. In a state that is already set up it does nothing, so several modules can call it.
    tolua_open(L);
    // The declarations come before the class tables because tolua_cclass links a class to its base
    // by name, and the base has to be known by then. Besides the four classes and their bases, the
    // list holds the argument types CCNode, ccColor3B, CCRect and CCSize.
    binding::declareType<LQUnderLineLabel>(L, kUnderLineLabel);
    binding::declareType<LQMenuItemLabel>(L, kMenuItemLabel);
    binding::declareType<LQLabelTTF>(L, kLabelTTF);
    binding::declareType<CCLabelTTFEx>(L, kLabelTTFEx);
    binding::declareType<cocos2d::CCLabelBMFont>(L, "CCLabelBMFont");
    binding::declareType<cocos2d::CCMenuItemLabel>(L, "CCMenuItemLabel");
    binding::declareType<cocos2d::CCLayer>(L, "CCLayer");
    binding::declareType<cocos2d::CCSprite>(L, "CCSprite");
    binding::declareType<cocos2d::CCNode>(L, "CCNode");
    binding::declareType<cocos2d::ccColor3B>(L, "ccColor3B");
    binding::declareType<cocos2d::CCRect>(L, "CCRect");
    binding::declareType<cocos2d::CCSize>(L, "CCSize");
    // A null module name stands for the global table, so the four classes become globals for the
    // scripts.
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);

    // The null last argument gives the class no collector function: Lua does not delete the label
    // when a script drops it, and its lifetime stays with the engine's reference counting.
    tolua_cclass(L, kUnderLineLabel, kUnderLineLabel, "CCLabelBMFont", nullptr);
    // tolua_beginmodule leaves the class table on the stack for tolua_function to fill, and
    // tolua_endmodule removes it. The calls must stay paired, or the next class would be
    // registered inside this one.
    tolua_beginmodule(L, kUnderLineLabel);
    tolua_function(L, "create", underLineLabelCreate);
    tolua_function(
        L, "setLineWidth",
        setFloat<LQUnderLineLabel, &kUnderLineLabel, &kSetLineWidth, &LQUnderLineLabel::setLineWidth>);
    tolua_endmodule(L);

    tolua_cclass(L, kMenuItemLabel, kMenuItemLabel, "CCMenuItemLabel", nullptr);
    tolua_beginmodule(L, kMenuItemLabel);
    tolua_function(L, "create", menuItemLabelCreate);
    tolua_function(
        L, "setLineWidth",
        setFloat<LQMenuItemLabel, &kMenuItemLabel, &kSetLineWidth, &LQMenuItemLabel::setLineWidth>);
    tolua_endmodule(L);

    tolua_cclass(L, kLabelTTF, kLabelTTF, "CCLayer", nullptr);
    tolua_beginmodule(L, kLabelTTF);
    tolua_function(L, "create", labelCreate);
    tolua_function(L, "setString", setText<LQLabelTTF, &kLabelTTF, &kSetString, &LQLabelTTF::setString>);
    tolua_function(L, "getString", labelGetString);
    tolua_function(L, "setEmojiPath",
                   setText<LQLabelTTF, &kLabelTTF, &kSetEmojiPath, &LQLabelTTF::setEmojiPath>);
    tolua_function(L, "setFontColor", labelSetFontColor);
    tolua_function(L, "setBreaklineHeight",
                   setFloat<LQLabelTTF, &kLabelTTF, &kSetBreaklineHeight, &LQLabelTTF::setBreaklineHeight>);
    tolua_function(L, "getRowCount", labelGetRowCount);
    // The template arguments of instanceCall follow the order used by setFloat and setText: class,
    // class name, call name, method.
    tolua_function(L, "showOneRow",
                   binding::instanceCall<LQLabelTTF, &kLabelTTF, &kShowOneRow, &LQLabelTTF::showOneRow>);
    tolua_function(L, "setTouchRect", labelSetTouchRect);
    tolua_function(L, "registerScriptLabelEventHandler", labelRegisterHandler);
    tolua_function(L, "unregisterScriptLabelEventHandler",
                   binding::instanceCall<LQLabelTTF, &kLabelTTF, &kUnregisterHandler,
                                         &LQLabelTTF::unregisterScriptLabelEventHandler>);
    tolua_function(L, "resetTouchPriority", labelResetTouchPriority);
    tolua_function(L, "setLabelRowCount", labelSetRowCount);
    tolua_endmodule(L);

    tolua_cclass(L, kLabelTTFEx, kLabelTTFEx, "CCSprite", nullptr);
    tolua_beginmodule(L, kLabelTTFEx);
    // Both forms are registered under one name and the later takes the place of the earlier, so
    // scripts enter through labelExCreate01. Swapping these two lines would cut off the short
    // form, because labelExCreate00 never passes a call on.
    tolua_function(L, "create", labelExCreate00);
    tolua_function(L, "create", labelExCreate01);
    tolua_function(
        L, "setStringWithStroke",
        setText<CCLabelTTFEx, &kLabelTTFEx, &kSetStringWithStroke, &CCLabelTTFEx::setStringWithStroke>);
    tolua_function(
        L, "setStringAndBlink",
        setText<CCLabelTTFEx, &kLabelTTFEx, &kSetStringAndBlink, &CCLabelTTFEx::setStringAndBlink>);
    tolua_function(L, "getString", labelExGetString);
    tolua_function(L, "setStroke", labelExSetStroke);
    tolua_function(
        L, "removeStroke",
        binding::instanceCall<CCLabelTTFEx, &kLabelTTFEx, &kRemoveStroke, &CCLabelTTFEx::removeStroke>);
    tolua_function(L, "setFontSize",
                   setFloat<CCLabelTTFEx, &kLabelTTFEx, &kSetFontSize, &CCLabelTTFEx::setFontSize>);
    tolua_function(L, "getFontSize", labelExGetFontSize);
    tolua_endmodule(L);

    tolua_endmodule(L);
    return 1;
}

// Second entry point, named after Lua's luaopen_ convention; it does the same registration and
// returns the same result count.
int luaopen_LQLabelTTF_luabinding(lua_State* L) {
    return tolua_LQLabelTTF_luabinding_open(L);
}
