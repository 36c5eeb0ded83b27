/*
 * Gives Lua scripts the menu, button and table view classes. Each binding checks the argument
 * types by stack slot, reads the values and then calls the C++ class; instance calls stop with an
 * error if the receiver has become null. Templates at the top cover the shapes that recur (one
 * object, one rectangle, a touch priority, an animate flag), and small wrappers supply what
 * differs. The button's create has three forms that try one another in turn, starting with the one
 * registered last. The open function declares the types and then fills three global class tables.
 */
#include "extensions/luabinding/LQUI_luabinding.h"

#include "CCArray.h"
#include "CCControlButton.h"
#include "CCGeometry.h"
#include "CCLayer.h"
#include "CCMenu.h"
#include "CCMenuItem.h"
#include "CCNode.h"
#include "CCScale9Sprite.h"
#include "extensions/luabinding/LuaBindingArguments.h"
#include "extensions/luabinding/LuaBindingInstanceCalls.h"
#include "extensions/luabinding/LuaBindingModule.h"
#include "extensions/luabinding/LuaBindingResults.h"
#include "extensions/src/LQUI/LQButton.h"
#include "extensions/src/LQUI/LQMenu.h"
#include "extensions/src/LQUI/LQTableView.h"

// Factory results are pushed through the tracked push rather than as plain userdata: the object
// may die while the script still holds it, and only the tracked push invalidates the userdata
// then (the script sees "invalid 'self'" instead of touching freed memory). For a factory the
// script class is the same either way.
namespace {

// The same constants feed the registration, the argument checks and the pushes, so a class keeps
// one name in all three places.
constexpr const char* kMenu = "LQMenu";
constexpr const char* kButton = "LQButton";
constexpr const char* kTableView = "LQTableView";

// Kept as named constants because the templates below and binding::instanceCall take the address
// of a name, which a string literal cannot supply as a template argument.
constexpr const char* kCloseScaleAction = "closeScaleAction";
constexpr const char* kRemoveAllCells = "removeAllCells";
constexpr const char* kDebugForShowView = "debugForShowView";
constexpr const char* kAddCellWithArray = "addCellWithArray";
constexpr const char* kRemoveCellWithArray = "removeCellWithArray";
constexpr const char* kRemoveCell = "removeCell";
constexpr const char* kArrayType = "CCArray";
constexpr const char* kNodeType = "CCNode";

// Instance calls taking one engine object (nil reaches the class as null, which it ignores).
template <typename T, typename Argument, const char* const* typeName, const char* const* argumentType,
          const char* const* callName, void (T::*action)(Argument*)>
int callWithObject(lua_State* L) {
    // T and typeName describe the receiver twice, once for the compiler and once for the script
    // check, and so do Argument and argumentType. The compiler does not compare them, so a wrong
    // pairing would let the check accept one class and the read treat it as another.
    binding::Arguments arguments(L);
    if (!arguments.self(*typeName).object(2, *argumentType).end(3).ok()) {
        return arguments.raise(*callName);
    }
    T* self = binding::objectAt<T>(L, 1);
    Argument* argument = binding::objectAt<Argument>(L, 2);
    // Only the receiver is tested. A null argument goes on to the method, while a dead receiver
    // must stop here because there is no object to call.
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, *callName);
    }
    (self->*action)(argument);
    return 0;
}

// Instance calls taking a rectangle.
template <typename T, const char* const* typeName, void (T::*setter)(const cocos2d::CCRect&)>
int setRect(lua_State* L, const char* callName) {
    // callName is an ordinary parameter here, so this function does not have the signature Lua
    // calls. It is reached through wrappers such as menuSetTouchRect, which fix the class, the
    // setter and the name.
    binding::Arguments arguments(L);
    if (!arguments.self(*typeName).value(2, "CCRect").end(3).ok()) {
        return arguments.raise(callName);
    }
    T* self = binding::objectAt<T>(L, 1);
    const cocos2d::CCRect& rect = binding::valueAt<cocos2d::CCRect>(L, 2);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, callName);
    }
    (self->*setter)(rect);
    return 0;
}

// Instance calls taking one optional number, for the touch priorities.
template <typename T, const char* const* typeName>
int resetTouchPriority(lua_State* L, int defaultPriority) {
    binding::Arguments arguments(L);
    if (!arguments.self(*typeName).optionalNumber(2).end(3).ok()) {
        return arguments.raise("resetTouchPriority");
    }
    T* self = binding::objectAt<T>(L, 1);
    // The default is a parameter because the classes differ: LQMenu passes -128 and LQTableView
    // -129. It applies when the script leaves out the number.
    const int priority = binding::intAt(L, 2, defaultPriority);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "resetTouchPriority");
    }
    self->resetTouchPriority(priority);
    return 0;
}

// Instance calls taking one optional "animate" flag.
template <void (LQTableView::*move)(bool), const char* const* callName>
int moveWithFlag(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kTableView).optionalBoolean(2).end(3).ok()) {
        return arguments.raise(*callName);
    }
    LQTableView* self = binding::objectAt<LQTableView>(L, 1);
    // A missing flag means animated, so table:moveToTop() acts like table:moveToTop(true), and a
    // script has to pass false to move without animation.
    const bool animate = binding::booleanAt(L, 2, true);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, *callName);
    }
    (self->*move)(animate);
    return 0;
}

// LQMenu -------------------------------------------------------------------------------------------

int menuCreateWithArray(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.classTable(kMenu).object(2, "CCArray").end(3).ok()) {
        return arguments.raise("createWithArray");
    }
    cocos2d::CCArray* items = binding::objectAt<cocos2d::CCArray>(L, 2);
    // Anything but menu items in the array gives nil, not a menu that treats it as an item.
    bool allItems = true;
    // The loop ends at the first element that is not a CCMenuItem: with a plain node as the second
    // of three elements, i = 1 clears allItems and the third is not looked at. The cast has to be
    // dynamic because a CCArray holds CCObject pointers of mixed classes. An empty array leaves
    // allItems true, and a null one skips the loop and is passed on as null.
    for (unsigned int i = 0; allItems && items != nullptr && i < items->count(); ++i) {
        allItems = dynamic_cast<cocos2d::CCMenuItem*>(items->objectAtIndex(i)) != nullptr;
    }
    binding::pushEngineObject(L, allItems ? LQMenu::createWithArray(items) : nullptr, kMenu);
    return 1;
}

int menuCreateWithItem(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.classTable(kMenu).object(2, "CCMenuItem").end(3).ok()) {
        return arguments.raise("createWithItem");
    }
    // No element test like the one in menuCreateWithArray is needed, because the argument check
    // already names CCMenuItem.
    cocos2d::CCMenuItem* item = binding::objectAt<cocos2d::CCMenuItem>(L, 2);
    binding::pushEngineObject(L, LQMenu::createWithItem(item), kMenu);
    return 1;
}

int menuResetTouchPriority(lua_State* L) {
    return resetTouchPriority<LQMenu, &kMenu>(L, -128);
}

int menuSetTouchRect(lua_State* L) {
    return setRect<LQMenu, &kMenu, &LQMenu::setTouchRect>(L, "setTouchRect");
}

// LQButton -----------------------------------------------------------------------------------------

// Registered first: the end of the chain raises.
int buttonCreate00(lua_State* L) {
    binding::Arguments arguments(L);
    // A call that fits none of the three forms ends with this check, so the error is raised from
    // the label and background form even when the script meant another.
    if (!arguments.classTable(kButton).object(2, "CCNode").object(3, "CCScale9Sprite").end(4).ok()) {
        return arguments.raise("create");
    }
    cocos2d::CCNode* label = binding::objectAt<cocos2d::CCNode>(L, 2);
    cocos2d::CCScale9Sprite* background = binding::objectAt<cocos2d::CCScale9Sprite>(L, 3);
    binding::pushEngineObject(L, LQButton::create(label, background), kButton);
    return 1;
}

int buttonCreate01(lua_State* L) {
    binding::Arguments arguments(L);
    // Three arguments starting with two strings select this form. Anything else goes on to
    // buttonCreate00, which checks the same slots afresh.
    if (!arguments.classTable(kButton).string(2).string(3).number(4).end(5).ok()) {
        return buttonCreate00(L);
    }
    const char* title = binding::stringAt(L, 2);
    const char* fontName = binding::stringAt(L, 3);
    const float fontSize = binding::floatAt(L, 4);
    // A nil title is an empty one.
    binding::pushEngineObject(L, LQButton::create(title != nullptr ? title : "", fontName, fontSize),
                              kButton);
    return 1;
}

// Registered last: tried first.
int buttonCreate02(lua_State* L) {
    binding::Arguments arguments(L);
    // end(3) separates this form from the longer ones. create(label, background) fills slot 3 and
    // fails here, fails in buttonCreate01 because slot 2 is a node and not a string, and is
    // accepted by buttonCreate00.
    if (!arguments.classTable(kButton).object(2, "CCScale9Sprite").end(3).ok()) {
        return buttonCreate01(L);
    }
    cocos2d::CCScale9Sprite* background = binding::objectAt<cocos2d::CCScale9Sprite>(L, 2);
    binding::pushEngineObject(L, LQButton::create(background), kButton);
    return 1;
}

int buttonSetTouchRect(lua_State* L) {
    return setRect<LQButton, &kButton, &LQButton::setTouchRect>(L, "setTouchRect");
}

// LQTableView --------------------------------------------------------------------------------------

int tableCreate(lua_State* L) {
    binding::Arguments arguments(L);
    // The view is made from one CCRect object, so four loose numbers do not pass the check.
    // Direction, cell size and column count have calls of their own.
    if (!arguments.classTable(kTableView).value(2, "CCRect").end(3).ok()) {
        return arguments.raise("create");
    }
    const cocos2d::CCRect& rect = binding::valueAt<cocos2d::CCRect>(L, 2);
    binding::pushEngineObject(L, LQTableView::create(rect), kTableView);
    return 1;
}

int tableSetHorizontal(lua_State* L) {
    binding::Arguments arguments(L);
    // The flag is required here, unlike the animate and layout flags of the other table calls, so
    // setHorizontal() without an argument raises.
    if (!arguments.self(kTableView).boolean(2).end(3).ok()) {
        return arguments.raise("setHorizontal");
    }
    LQTableView* self = binding::objectAt<LQTableView>(L, 1);
    const bool horizontal = binding::booleanAt(L, 2);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "setHorizontal");
    }
    self->setHorizontal(horizontal);
    return 0;
}

int tableSetCellSize(lua_State* L) {
    binding::Arguments arguments(L);
    // Two numbers, width first, and not a CCSize: table:setCellSize(100, 40) gives cells 100 wide
    // and 40 high.
    if (!arguments.self(kTableView).number(2).number(3).end(4).ok()) {
        return arguments.raise("setCellSize");
    }
    LQTableView* self = binding::objectAt<LQTableView>(L, 1);
    const float width = binding::floatAt(L, 2);
    const float height = binding::floatAt(L, 3);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "setCellSize");
    }
    self->setCellSize(width, height);
    return 0;
}

int tableSetColumnNum(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kTableView).number(2).end(3).ok()) {
        return arguments.raise("setColumnNum");
    }
    LQTableView* self = binding::objectAt<LQTableView>(L, 1);
    // Read as an int and passed on without a range check, so a script can hand zero or a negative
    // count to the class.
    const int columns = binding::intAt(L, 2);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "setColumnNum");
    }
    self->setColumnNum(columns);
    return 0;
}

int tableAddCell(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kTableView).object(2, "CCNode").optionalBoolean(3).end(4).ok()) {
        return arguments.raise("addCell");
    }
    LQTableView* self = binding::objectAt<LQTableView>(L, 1);
    cocos2d::CCNode* cell = binding::objectAt<cocos2d::CCNode>(L, 2);
    // Left out, the layout flag is true. addCellWithArray has no such flag and refuses a second
    // argument.
    const bool layout = binding::booleanAt(L, 3, true);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "addCell");
    }
    self->addCell(cell, layout);
    return 0;
}

int tableInsertCell(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kTableView).object(2, "CCNode").number(3).optionalBoolean(4).end(5).ok()) {
        return arguments.raise("insertCell");
    }
    LQTableView* self = binding::objectAt<LQTableView>(L, 1);
    cocos2d::CCNode* cell = binding::objectAt<cocos2d::CCNode>(L, 2);
    // The index is passed on as the script gave it, with no shift from Lua's habit of counting
    // from 1. It should be a whole number of zero or more, as it is read unsigned.
    const unsigned int index = binding::unsignedAt(L, 3);
    const bool layout = binding::booleanAt(L, 4, true);
    // The cell, the index and the flag are read before this test, but the table is not touched
    // until it has passed.
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "insertCell");
    }
    self->insertCell(cell, index, layout);
    return 0;
}

int tableMoveToWithIndex(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kTableView).number(2).optionalBoolean(3).end(4).ok()) {
        return arguments.raise("moveToWithIndex");
    }
    LQTableView* self = binding::objectAt<LQTableView>(L, 1);
    // As in insertCell, the index is not shifted here, so both calls count cells from the same
    // start.
    const unsigned int index = binding::unsignedAt(L, 2);
    const bool animate = binding::booleanAt(L, 3, true);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "moveToWithIndex");
    }
    self->moveToWithIndex(index, animate);
    return 0;
}

int tableMoveToWithChild(lua_State* L) {
    binding::Arguments arguments(L);
    // Same shape as moveToWithIndex, but the target is given as a node, which spares the script
    // from tracking its index.
    if (!arguments.self(kTableView).object(2, "CCNode").optionalBoolean(3).end(4).ok()) {
        return arguments.raise("moveToWithChild");
    }
    LQTableView* self = binding::objectAt<LQTableView>(L, 1);
    cocos2d::CCNode* child = binding::objectAt<cocos2d::CCNode>(L, 2);
    const bool animate = binding::booleanAt(L, 3, true);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "moveToWithChild");
    }
    self->moveToWithChild(child, animate);
    return 0;
}

// Defined after moveWithFlag, which is possible because the names enter the template only where it
// is used, in the open function.
constexpr const char* kMoveToTop = "moveToTop";
constexpr const char* kMoveToBottom = "moveToBottom";

int tableGetViewPosition(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kTableView).end(2).ok()) {
        return arguments.raise("getViewPosition");
    }
    LQTableView* self = binding::objectAt<LQTableView>(L, 1);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "getViewPosition");
    }
    // The script gets a CCPoint of its own type name, which setViewPosition accepts as its
    // argument, so a position can be read and later put back.
    binding::pushValueCopy(L, self->getViewPosition(), "CCPoint");
    return 1;
}

int tableSetViewPosition(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kTableView).value(2, "CCPoint").end(3).ok()) {
        return arguments.raise("setViewPosition");
    }
    LQTableView* self = binding::objectAt<LQTableView>(L, 1);
    // The point goes to the table unchanged; any limits on the scroll position are up to
    // LQTableView.
    const cocos2d::CCPoint& position = binding::valueAt<cocos2d::CCPoint>(L, 2);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "setViewPosition");
    }
    self->setViewPosition(position);
    return 0;
}

int tableGetViewRect(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kTableView).end(2).ok()) {
        return arguments.raise("getViewRect");
    }
    LQTableView* self = binding::objectAt<LQTableView>(L, 1);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "getViewRect");
    }
    // Pushed under the name CCRect, the type resetViewRect checks for, so the result can be
    // changed by the script and handed back.
    binding::pushValueCopy(L, self->getViewRect(), "CCRect");
    return 1;
}

int tableResetViewRect(lua_State* L) {
    return setRect<LQTableView, &kTableView, &LQTableView::resetViewRect>(L, "resetViewRect");
}

int tableResetTouchPriority(lua_State* L) {
    // One lower than the menu default of -128. cocos2d-x asks handlers with lower numbers first,
    // so with both defaults the table ranks ahead of an LQMenu.
    return resetTouchPriority<LQTableView, &kTableView>(L, -129);
}

}  // namespace

int tolua_LQUI_luabinding_open(lua_State* L) {
    // Has to come first, since the declarations and class tables below rely on the tables it sets
    // up.
    tolua_open(L);
    // The three classes are declared along with their bases CCMenu, CCControlButton and CCLayer,
    // which tolua_cclass looks up by name. The rest are types that the checks or results use; a
    // new argument type in a binding above needs a line here too.
    binding::declareType<LQMenu>(L, kMenu);
    binding::declareType<LQButton>(L, kButton);
    binding::declareType<LQTableView>(L, kTableView);
    binding::declareType<cocos2d::CCMenu>(L, "CCMenu");
    binding::declareType<cocos2d::CCMenuItem>(L, "CCMenuItem");
    binding::declareType<cocos2d::CCControlButton>(L, "CCControlButton");
    binding::declareType<cocos2d::CCScale9Sprite>(L, "CCScale9Sprite");
    binding::declareType<cocos2d::CCLayer>(L, "CCLayer");
    binding::declareType<cocos2d::CCNode>(L, "CCNode");
    binding::declareType<cocos2d::CCArray>(L, "CCArray");
    binding::declareType<cocos2d::CCRect>(L, "CCRect");
    binding::declareType<cocos2d::CCPoint>(L, "CCPoint");
    // With a null name the global table is opened, so scripts reach LQMenu, LQButton and
    // LQTableView without a prefix.
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);

    // A null collector is passed for the three classes, so Lua's garbage collection does not
    // delete menus, buttons or tables that the scene may still hold.
    tolua_cclass(L, kMenu, kMenu, "CCMenu", nullptr);
    tolua_beginmodule(L, kMenu);
    tolua_function(L, "createWithArray", menuCreateWithArray);
    tolua_function(L, "createWithItem", menuCreateWithItem);
    tolua_function(L, "resetTouchPriority", menuResetTouchPriority);
    tolua_function(L, "setTouchRect", menuSetTouchRect);
    tolua_endmodule(L);

    tolua_cclass(L, kButton, kButton, "CCControlButton", nullptr);
    tolua_beginmodule(L, kButton);
    // The order of these three lines matters. The last registration under a name is the one
    // scripts call, and each form falls back to the one before it: buttonCreate02, then
    // buttonCreate01, then buttonCreate00. With another order some forms could no longer be
    // reached.
    tolua_function(L, "create", buttonCreate00);
    tolua_function(L, "create", buttonCreate01);
    tolua_function(L, "create", buttonCreate02);
    tolua_function(L, "setTouchRect", buttonSetTouchRect);
    tolua_function(
        L, "closeScaleAction",
        binding::instanceCall<LQButton, &kButton, &kCloseScaleAction, &LQButton::closeScaleAction>);
    tolua_endmodule(L);

    tolua_cclass(L, kTableView, kTableView, "CCLayer", nullptr);
    tolua_beginmodule(L, kTableView);
    tolua_function(L, "create", tableCreate);
    tolua_function(L, "setHorizontal", tableSetHorizontal);
    tolua_function(L, "setCellSize", tableSetCellSize);
    tolua_function(L, "setColumnNum", tableSetColumnNum);
    tolua_function(L, "addCell", tableAddCell);
    // The array and single cell calls share callWithObject and differ in the argument class and
    // its name, which have to change together.
    tolua_function(L, "addCellWithArray",
                   callWithObject<LQTableView, cocos2d::CCArray, &kTableView, &kArrayType, &kAddCellWithArray,
                                  &LQTableView::addCellWithArray>);
    tolua_function(L, "insertCell", tableInsertCell);
    tolua_function(L, "removeCell",
                   callWithObject<LQTableView, cocos2d::CCNode, &kTableView, &kNodeType, &kRemoveCell,
                                  &LQTableView::removeCell>);
    tolua_function(L, "removeCellWithArray",
                   callWithObject<LQTableView, cocos2d::CCArray, &kTableView, &kArrayType,
                                  &kRemoveCellWithArray, &LQTableView::removeCellWithArray>);
    tolua_function(
        L, "removeAllCells",
        binding::instanceCall<LQTableView, &kTableView, &kRemoveAllCells, &LQTableView::removeAllCells>);
    tolua_function(L, "moveToWithIndex", tableMoveToWithIndex);
    tolua_function(L, "moveToWithChild", tableMoveToWithChild);
    // moveToTop and moveToBottom must each take exactly one bool and return void to fit the
    // template parameter.
    tolua_function(L, "moveToTop", moveWithFlag<&LQTableView::moveToTop, &kMoveToTop>);
    tolua_function(L, "moveToBottom", moveWithFlag<&LQTableView::moveToBottom, &kMoveToBottom>);
    tolua_function(L, "getViewPosition", tableGetViewPosition);
    tolua_function(L, "setViewPosition", tableSetViewPosition);
    tolua_function(L, "getViewRect", tableGetViewRect);
    tolua_function(L, "resetViewRect", tableResetViewRect);
    tolua_function(L, "resetTouchPriority", tableResetTouchPriority);
    tolua_function(
        L, "debugForShowView",
        binding::instanceCall<LQTableView, &kTableView, &kDebugForShowView, &LQTableView::debugForShowView>);
    tolua_endmodule(L);

    // Closes the global table opened before the first class, after the three class tables have
    // been closed one by one.
    tolua_endmodule(L);
    return 1;
}

// Forwards to the function above, so the module can be opened under either name with the same
// effect.
int luaopen_LQUI_luabinding(lua_State* L) {
    return tolua_LQUI_luabinding_open(L);
}
