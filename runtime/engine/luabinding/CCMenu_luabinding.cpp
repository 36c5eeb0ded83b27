/*
 * Binds the menu and its item classes to Lua. The create functions turn stack slots into engine
 * objects and push nil where a needed part is missing, while methods check the receiver's class,
 * convert it and forward the call. Tap handlers cross over as integer references to Lua functions,
 * wrapped in a ScriptHandler that is handed to the item. openMenus declares the classes from base
 * to derived, so that items inherit the enabling, activation and tap functions of CCMenuItem;
 * CCLayer and CCNode must be declared before it runs.
 */
#include <typeinfo>

#include "CCArray.h"
#include "CCMenu.h"
#include "CCMenuItem.h"
#include "CCMenuItemImage.h"
#include "CCMenuItemLabel.h"
#include "CCMenuItemSprite.h"
#include "LuaBindingSupport.h"
#include "LuaCocos2dModules.h"
#include "LuaObjectCalls.h"
#include "toluafix.h"

// CCMenu and its items: the bases of the modules' touch-restricted menus and press-scale items.
namespace cocos2d::luabinding {
namespace {

// These arrays double as class names in the stack checks and as template arguments for the shared
// getters and setters, which is why they are objects with static storage and not literals at the
// point of use.
constexpr char kMenu[] = "CCMenu";
constexpr char kItem[] = "CCMenuItem";
constexpr char kItemLabel[] = "CCMenuItemLabel";
constexpr char kItemSprite[] = "CCMenuItemSprite";
constexpr char kItemImage[] = "CCMenuItemImage";
constexpr char kSetEnabled[] = "setEnabled";
constexpr char kIsEnabled[] = "isEnabled";
constexpr char kAlignItemsVertically[] = "alignItemsVertically";
constexpr char kAlignItemsHorizontally[] = "alignItemsHorizontally";
constexpr char kAlignItemsVerticallyWithPadding[] = "alignItemsVerticallyWithPadding";
constexpr char kAlignItemsHorizontallyWithPadding[] = "alignItemsHorizontallyWithPadding";
constexpr char kActivate[] = "activate";
constexpr char kUnregisterScriptTapHandler[] = "unregisterScriptTapHandler";

int createMenu(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable(kMenu).end(2).ok()) {
        return arguments.raise("create");
    }
    pushObject(L, CCMenu::create(), kMenu);
    return 1;
}

// The menu takes its elements as items: an array holding anything else gives nil rather than a
// menu that would touch a string object as an item.
int createMenuWithArray(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable(kMenu).object(2, "CCArray").end(3).ok()) {
        return arguments.raise("createWithArray");
    }
    // The CCArray check covers the container and says nothing about its elements, so they are
    // tested one by one below.
    CCArray* items = objectAt<CCArray>(L, 2);
    bool allItems = true;
    // The condition is read left to right: a failed element stops the loop, and the null test
    // comes before count(). With an item, a string and an item, index 1 fails the cast, index 2 is
    // not visited and the script gets nil. An empty array or a nil one skips the loop, leaves
    // allItems true and goes on to createWithArray.
    for (unsigned int i = 0; allItems && items != nullptr && i < items->count(); ++i) {
        // dynamic_cast asks the object for its real type, so items of derived classes pass, while
        // a null element or another kind of object yields null.
        allItems = dynamic_cast<CCMenuItem*>(items->objectAtIndex(i)) != nullptr;
    }
    pushObject(L, allItems ? CCMenu::createWithArray(items) : nullptr, kMenu);
    return 1;
}

int createMenuWithItem(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable(kMenu).object(2, kItem).end(3).ok()) {
        return arguments.raise("createWithItem");
    }
    pushObject(L, CCMenu::createWithItem(objectAt<CCMenuItem>(L, 2)), kMenu);
    return 1;
}

// The item owns the handler from here on (it removes it when replaced, unregistered or dying).
int registerScriptTapHandler(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(kItem).function(2).end(3).ok()) {
        return arguments.raise("registerScriptTapHandler");
    }
    CCMenuItem* self = objectAt<CCMenuItem>(L, 1);
    // Stores the Lua function in the registry and returns its number. Until that reference is
    // dropped, the function cannot be collected, even if the script keeps no variable for it.
    const int handler = toluafix_ref_function(L, 2, 0);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "registerScriptTapHandler");
    }
    self->registerScriptTapHandler(ScriptHandler(handler));
    return 0;
}

int createItemLabel(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable(kItemLabel).object(2, "CCNode").end(3).ok()) {
        return arguments.raise("create");
    }
    // The parameter is a CCNode, so a script may give the item any node as its label, not just one
    // of the label classes.
    CCNode* label = objectAt<CCNode>(L, 2);
    pushObject(L, label ? CCMenuItemLabel::create(label) : nullptr, kItemLabel);
    return 1;
}

int setItemString(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(kItemLabel).string(2).end(3).ok()) {
        return arguments.raise("setString");
    }
    CCMenuItemLabel* self = objectAt<CCMenuItemLabel>(L, 1);
    const char* text = tolua_tostring(L, 2, nullptr);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "setString");
    }
    // A nil text clears the label, as it does for the labels' own setString, because the engine
    // call gets an empty string instead of null.
    self->setString(text ? text : "");
    return 0;
}

int getLabel(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(kItemLabel).end(2).ok()) {
        return arguments.raise("getLabel");
    }
    const CCMenuItemLabel* self = objectAt<CCMenuItemLabel>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "getLabel");
    }
    // Pushed under the general class name CCNode, matching what createItemLabel accepts.
    pushObject(L, self->getLabel(), "CCNode");
    return 1;
}

// create(normal, selected [, disabled]); an item needs its normal image.
int createItemSprite(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable(kItemSprite)
             .object(2, "CCNode")
             .object(3, "CCNode")
             .optionalObject(4, "CCNode")
             .end(5)
             .ok()) {
        return arguments.raise("create");
    }
    // Of the three nodes just the normal one is tested. The selected and disabled nodes are passed
    // on as they come, so a null there does not stop the item from being made.
    CCNode* normal = objectAt<CCNode>(L, 2);
    CCNode* selected = objectAt<CCNode>(L, 3);
    CCNode* disabled = objectAt<CCNode>(L, 4);
    pushObject(L, normal ? CCMenuItemSprite::create(normal, selected, disabled) : nullptr, kItemSprite);
    return 1;
}

int getNormalImage(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(kItemSprite).end(2).ok()) {
        return arguments.raise("getNormalImage");
    }
    const CCMenuItemSprite* self = objectAt<CCMenuItemSprite>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "getNormalImage");
    }
    pushObject(L, self->getNormalImage(), "CCNode");
    return 1;
}

// create(normalImage, selectedImage [, disabledImage]); a nil normal image makes no item.
int createItemImage(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable(kItemImage).string(2).string(3).optionalString(4).end(5).ok()) {
        return arguments.raise("create");
    }
    // The names stay null when nil and are not replaced by empty text: a null normal name decides
    // the result below, and a null selected or disabled name goes to the engine as it is.
    const char* normal = tolua_tostring(L, 2, nullptr);
    const char* selected = tolua_tostring(L, 3, nullptr);
    const char* disabled = tolua_tostring(L, 4, nullptr);
    pushObject(L, normal ? CCMenuItemImage::create(normal, selected, disabled) : nullptr, kItemImage);
    return 1;
}

}  // namespace

// Declaration order matters: CCMenuItem precedes CCMenuItemLabel and CCMenuItemSprite, and
// CCMenuItemSprite precedes CCMenuItemImage. tolua copies the known ancestors of a base at the
// moment of declaration, so a class declared before its base would miss the base's own ancestors
// and fail checks against them.
void openMenus(lua_State* L) {
    toluafix_add_type_mapping(typeid(CCMenu).hash_code(), kMenu);
    toluafix_add_type_mapping(typeid(CCMenuItem).hash_code(), kItem);
    toluafix_add_type_mapping(typeid(CCMenuItemLabel).hash_code(), kItemLabel);
    toluafix_add_type_mapping(typeid(CCMenuItemSprite).hash_code(), kItemSprite);
    toluafix_add_type_mapping(typeid(CCMenuItemImage).hash_code(), kItemImage);

    tolua_cclass(L, kMenu, kMenu, "CCLayer", nullptr);
    tolua_beginmodule(L, kMenu);
    tolua_function(L, "create", createMenu);
    tolua_function(L, "createWithArray", createMenuWithArray);
    tolua_function(L, "createWithItem", createMenuWithItem);
    tolua_function(L, "setEnabled", setBool<CCMenu, kMenu, kSetEnabled, &CCMenu::setEnabled>);
    tolua_function(L, "isEnabled", getBool<CCMenu, kMenu, kIsEnabled, &CCMenu::isEnabled>);
    tolua_function(L, "alignItemsVertically",
                   callWithoutArguments<CCMenu, kMenu, kAlignItemsVertically, &CCMenu::alignItemsVertically>);
    tolua_function(
        L, "alignItemsHorizontally",
        callWithoutArguments<CCMenu, kMenu, kAlignItemsHorizontally, &CCMenu::alignItemsHorizontally>);
    // Not a property setter, but it takes one float and returns nothing to the script, which is
    // the shape that setFloat binds.
    tolua_function(
        L, "alignItemsVerticallyWithPadding",
        setFloat<CCMenu, kMenu, kAlignItemsVerticallyWithPadding, &CCMenu::alignItemsVerticallyWithPadding>);
    tolua_function(L, "alignItemsHorizontallyWithPadding",
                   setFloat<CCMenu, kMenu, kAlignItemsHorizontallyWithPadding,
                            &CCMenu::alignItemsHorizontallyWithPadding>);
    tolua_endmodule(L);

    tolua_cclass(L, kItem, kItem, "CCNode", nullptr);
    tolua_beginmodule(L, kItem);
    tolua_function(L, "setEnabled", setBool<CCMenuItem, kItem, kSetEnabled, &CCMenuItem::setEnabled>);
    tolua_function(L, "isEnabled", getBool<CCMenuItem, kItem, kIsEnabled, &CCMenuItem::isEnabled>);
    tolua_function(L, "activate", callWithoutArguments<CCMenuItem, kItem, kActivate, &CCMenuItem::activate>);
    tolua_function(L, "registerScriptTapHandler", registerScriptTapHandler);
    tolua_function(L, "unregisterScriptTapHandler",
                   callWithoutArguments<CCMenuItem, kItem, kUnregisterScriptTapHandler,
                                        &CCMenuItem::unregisterScriptTapHandler>);
    tolua_endmodule(L);

    // setEnabled, activate and the tap handler functions are not repeated for the derived items;
    // scripts find them through the CCMenuItem base given here.
    tolua_cclass(L, kItemLabel, kItemLabel, kItem, nullptr);
    tolua_beginmodule(L, kItemLabel);
    tolua_function(L, "create", createItemLabel);
    tolua_function(L, "setString", setItemString);
    tolua_function(L, "getLabel", getLabel);
    tolua_endmodule(L);

    tolua_cclass(L, kItemSprite, kItemSprite, kItem, nullptr);
    tolua_beginmodule(L, kItemSprite);
    tolua_function(L, "create", createItemSprite);
    tolua_function(L, "getNormalImage", getNormalImage);
    tolua_endmodule(L);

    // Based on CCMenuItemSprite, so getNormalImage also works on an image item.
    tolua_cclass(L, kItemImage, kItemImage, kItemSprite, nullptr);
    tolua_beginmodule(L, kItemImage);
    tolua_function(L, "create", createItemImage);
    tolua_endmodule(L);
}

}  // namespace cocos2d::luabinding
