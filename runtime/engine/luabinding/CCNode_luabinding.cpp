/*
 * Binds the scene graph's base node and the scene to Lua: children, transform, coordinate
 * conversion, actions and the script handler. Hand-written functions cover calls with objects,
 * value types, optional arguments or several forms; calls with one plain number or boolean, or
 * with none, come from shared templates. In both cases slot 1 is the receiver, a wrong stack
 * raises a script error, and the C++ return value is the number of results left on the stack.
 * openNode must run before the bindings of classes based on CCNode, since tolua copies a base's
 * ancestry into the derived class when that is declared.
 */
#include <typeinfo>

#include "CCAction.h"
#include "CCNode.h"
#include "CCScene.h"
#include "LuaBindingSupport.h"
#include "LuaCocos2dModules.h"
#include "LuaObjectCalls.h"
#include "toluafix.h"

// CCNode and CCScene.
namespace cocos2d::luabinding {
namespace {

// Method names for the shared templates below. They are arrays with static storage because a
// template argument of type const char* cannot be a string literal.
constexpr char kNode[] = "CCNode";
constexpr char kSetTag[] = "setTag";
constexpr char kGetTag[] = "getTag";
constexpr char kSetZOrder[] = "setZOrder";
constexpr char kGetZOrder[] = "getZOrder";
constexpr char kSetVisible[] = "setVisible";
constexpr char kIsVisible[] = "isVisible";
constexpr char kSetScale[] = "setScale";
constexpr char kGetScale[] = "getScale";
constexpr char kSetScaleX[] = "setScaleX";
constexpr char kGetScaleX[] = "getScaleX";
constexpr char kSetScaleY[] = "setScaleY";
constexpr char kGetScaleY[] = "getScaleY";
constexpr char kSetRotation[] = "setRotation";
constexpr char kGetRotation[] = "getRotation";
constexpr char kSetPositionX[] = "setPositionX";
constexpr char kGetPositionX[] = "getPositionX";
constexpr char kSetPositionY[] = "setPositionY";
constexpr char kGetPositionY[] = "getPositionY";
constexpr char kIsRunning[] = "isRunning";
constexpr char kGetChildrenCount[] = "getChildrenCount";
constexpr char kRemoveFromParent[] = "removeFromParent";
constexpr char kRemoveAllChildren[] = "removeAllChildren";
constexpr char kUnregisterScriptHandler[] = "unregisterScriptHandler";

int create(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable("CCNode").end(2).ok()) {
        return arguments.raise("create");
    }
    pushObject(L, CCNode::create(), "CCNode");
    return 1;
}

int createScene(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable("CCScene").end(2).ok()) {
        return arguments.raise("create");
    }
    pushObject(L, CCScene::create(), "CCScene");
    return 1;
}

// addChild(child), addChild(child, zOrder), addChild(child, zOrder, tag).
int addChild(lua_State* L) {
    // end separates the three forms by the number of filled slots. addChild(child, 5) fails
    // withTag at slot 4 and childOnly because slot 3 is filled, which leaves withZOrder. When none
    // fits, the error is the one found by the shortest form.
    Arguments withTag(L);
    withTag.self("CCNode").object(2, "CCNode").number(3).number(4).end(5);
    Arguments withZOrder(L);
    withZOrder.self("CCNode").object(2, "CCNode").number(3).end(4);
    Arguments childOnly(L);
    childOnly.self("CCNode").object(2, "CCNode").end(3);
    if (!withTag.ok() && !withZOrder.ok() && !childOnly.ok()) {
        return childOnly.raise("addChild");
    }
    CCNode* self = objectAt<CCNode>(L, 1);
    CCNode* child = objectAt<CCNode>(L, 2);
    // Read before the form is chosen, so the zeros stand in for absent slots. They do not reach
    // the engine: a branch passes on just the numbers its own check has found.
    const int zOrder = numberArgument(L, 3, 0);
    const int tag = numberArgument(L, 4, 0);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "addChild");
    }
    if (withTag.ok()) {
        self->addChild(child, zOrder, tag);
    } else if (withZOrder.ok()) {
        self->addChild(child, zOrder);
    } else {
        // Leaves order and tag to this overload of the node. Passing 0 for them instead could
        // change the result for a child that already has its own z order.
        self->addChild(child);
    }
    return 0;
}

// removeChild(child [, cleanup = true]).
int removeChild(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCNode").object(2, "CCNode").optionalBoolean(3).end(4).ok()) {
        return arguments.raise("removeChild");
    }
    CCNode* self = objectAt<CCNode>(L, 1);
    CCNode* child = objectAt<CCNode>(L, 2);
    // Leaving out the flag means cleanup, so removeChild(child) equals removeChild(child, true).
    // Pass false to take a node out without that step.
    const bool cleanup = booleanArgument(L, 3, true);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "removeChild");
    }
    self->removeChild(child, cleanup);
    return 0;
}

int removeFromParentAndCleanup(lua_State* L) {
    Arguments arguments(L);
    // The flag is required here, unlike in removeChild; the form without a flag is the separate
    // removeFromParent.
    if (!arguments.self("CCNode").boolean(2).end(3).ok()) {
        return arguments.raise("removeFromParentAndCleanup");
    }
    CCNode* self = objectAt<CCNode>(L, 1);
    const bool cleanup = booleanArgument(L, 2, false);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "removeFromParentAndCleanup");
    }
    // Leave self alone after this call: nodes are reference counted, and leaving the parent drops
    // the parent's reference, which may have been the last one.
    self->removeFromParentAndCleanup(cleanup);
    return 0;
}

int removeAllChildrenWithCleanup(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCNode").boolean(2).end(3).ok()) {
        return arguments.raise("removeAllChildrenWithCleanup");
    }
    CCNode* self = objectAt<CCNode>(L, 1);
    const bool cleanup = booleanArgument(L, 2, false);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "removeAllChildrenWithCleanup");
    }
    self->removeAllChildrenWithCleanup(cleanup);
    return 0;
}

int getChildByTag(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCNode").number(2).end(3).ok()) {
        return arguments.raise("getChildByTag");
    }
    CCNode* self = objectAt<CCNode>(L, 1);
    const int tag = numberArgument(L, 2, 0);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "getChildByTag");
    }
    // The result is a node or null, and null reaches the script as nil, so a script should test
    // the result before it uses it.
    pushObject(L, self->getChildByTag(tag), "CCNode");
    return 1;
}

int getParent(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCNode").end(2).ok()) {
        return arguments.raise("getParent");
    }
    CCNode* self = objectAt<CCNode>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "getParent");
    }
    // Null for a node that has no parent, which the script sees as nil.
    pushObject(L, self->getParent(), "CCNode");
    return 1;
}

// setPosition(x, y) and setPosition(point).
int setPosition(lua_State* L) {
    // setPosition(10, 20) fills slots 2 and 3 with numbers and passes here. setPosition(point)
    // fails at slot 2, where a userdata is no number, and is left to the second check.
    Arguments withCoordinates(L);
    withCoordinates.self("CCNode").number(2).number(3).end(4);
    Arguments withPoint(L);
    // The point form is checked only when the coordinates do not fit, because && skips its right
    // side otherwise. setPosition(10) fails both, and the error then describes the point form.
    if (!withCoordinates.ok() && !withPoint.self("CCNode").value(2, "CCPoint").end(3).ok()) {
        return withPoint.raise("setPosition");
    }
    CCNode* self = objectAt<CCNode>(L, 1);
    // Both forms end in one local CCPoint, so a single engine call serves them. The dereference is
    // reached only after the check has found a CCPoint in slot 2.
    const CCPoint position = withCoordinates.ok()
                                 ? CCPoint(floatArgument(L, 2, 0), floatArgument(L, 3, 0))
                                 : *static_cast<const CCPoint*>(tolua_tousertype(L, 2, nullptr));
    if (self == nullptr) {
        return raiseInvalidSelf(L, "setPosition");
    }
    self->setPosition(position);
    return 0;
}

// x, y = node:getPosition(), as the engine's scripts read it.
int getPosition(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCNode").end(2).ok()) {
        return arguments.raise("getPosition");
    }
    const CCNode* self = objectAt<CCNode>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "getPosition");
    }
    // The push order is the order in which Lua assigns results: x first, then y. The returned 2
    // has to match the two pushes, or the script would lose a coordinate.
    tolua_pushnumber(L, self->getPosition().x);
    tolua_pushnumber(L, self->getPosition().y);
    return 2;
}

// Gives the position as one CCPoint value, which fits calls that take a point, such as
// setPosition(point) or convertToNodeSpace. getPosition gives two loose numbers instead.
int getPositionInCCPoint(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCNode").end(2).ok()) {
        return arguments.raise("getPositionInCCPoint");
    }
    const CCNode* self = objectAt<CCNode>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "getPositionInCCPoint");
    }
    pushValueCopy(L, self->getPosition(), "CCPoint");
    return 1;
}

int setContentSize(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCNode").value(2, "CCSize").end(3).ok()) {
        return arguments.raise("setContentSize");
    }
    CCNode* self = objectAt<CCNode>(L, 1);
    // value, unlike object, is followed by a dereference without a null test, so this line depends
    // on the check above having found a CCSize. The size is copied to a local before the node is
    // changed.
    const CCSize size = *static_cast<const CCSize*>(tolua_tousertype(L, 2, nullptr));
    if (self == nullptr) {
        return raiseInvalidSelf(L, "setContentSize");
    }
    self->setContentSize(size);
    return 0;
}

int getContentSize(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCNode").end(2).ok()) {
        return arguments.raise("getContentSize");
    }
    const CCNode* self = objectAt<CCNode>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "getContentSize");
    }
    pushValueCopy(L, self->getContentSize(), "CCSize");
    return 1;
}

int setAnchorPoint(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCNode").value(2, "CCPoint").end(3).ok()) {
        return arguments.raise("setAnchorPoint");
    }
    CCNode* self = objectAt<CCNode>(L, 1);
    // The same pattern as in setContentSize: checked as a value, copied to a local, then handed to
    // the node once the receiver is known to exist.
    const CCPoint anchor = *static_cast<const CCPoint*>(tolua_tousertype(L, 2, nullptr));
    if (self == nullptr) {
        return raiseInvalidSelf(L, "setAnchorPoint");
    }
    self->setAnchorPoint(anchor);
    return 0;
}

int getAnchorPoint(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCNode").end(2).ok()) {
        return arguments.raise("getAnchorPoint");
    }
    const CCNode* self = objectAt<CCNode>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "getAnchorPoint");
    }
    pushValueCopy(L, self->getAnchorPoint(), "CCPoint");
    return 1;
}

int boundingBox(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCNode").end(2).ok()) {
        return arguments.raise("boundingBox");
    }
    const CCNode* self = objectAt<CCNode>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "boundingBox");
    }
    pushValueCopy(L, self->boundingBox(), "CCRect");
    return 1;
}

// Shared body for conversions that take a point and return one. convert is a pointer to a const
// member of CCNode and is fixed at compile time, so each instantiation is a plain C function that
// Lua can register; name appears in the error messages only. A new conversion of the same
// signature needs a name array and a registration line.
template <const char* name, CCPoint (CCNode::*convert)(const CCPoint&) const>
int convertPoint(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCNode").value(2, "CCPoint").end(3).ok()) {
        return arguments.raise(name);
    }
    const CCNode* self = objectAt<CCNode>(L, 1);
    const CCPoint point = *static_cast<const CCPoint*>(tolua_tousertype(L, 2, nullptr));
    if (self == nullptr) {
        return raiseInvalidSelf(L, name);
    }
    // convert returns a temporary CCPoint that ends with this statement, so the script has to be
    // given a value of its own.
    pushValueCopy(L, (self->*convert)(point), "CCPoint");
    return 1;
}

// Declared after the template that receives them, which is enough because it is instantiated
// further down, in openNode.
constexpr char kConvertToNodeSpace[] = "convertToNodeSpace";
constexpr char kConvertToWorldSpace[] = "convertToWorldSpace";

// The node owns the handler from here on (it removes it when replaced, unregistered or dying).
int registerScriptHandler(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCNode").function(2).end(3).ok()) {
        return arguments.raise("registerScriptHandler");
    }
    CCNode* self = objectAt<CCNode>(L, 1);
    // toluafix keeps the Lua function in the registry and returns a number for it, so it survives
    // even if the script drops its own reference. Slot 2 must hold a function, which the check
    // above has made certain.
    const int handler = toluafix_ref_function(L, 2, 0);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "registerScriptHandler");
    }
    // Wraps the bare number in a ScriptHandler, so that the node receives an owning object and not
    // an int that nobody would release.
    self->registerScriptHandler(ScriptHandler(handler));
    return 0;
}

// The action runs on this node; a nil action runs nothing and gives nil.
int runAction(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCNode").object(2, "CCAction").end(3).ok()) {
        return arguments.raise("runAction");
    }
    CCNode* self = objectAt<CCNode>(L, 1);
    CCAction* action = objectAt<CCAction>(L, 2);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "runAction");
    }
    // The null test comes before the engine call, so runAction is not entered without an action.
    // One result is pushed in both cases, which keeps the returned 1 correct.
    pushObject(L, action != nullptr ? self->runAction(action) : nullptr, "CCAction");
    return 1;
}

int stopAction(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCNode").object(2, "CCAction").end(3).ok()) {
        return arguments.raise("stopAction");
    }
    CCNode* self = objectAt<CCNode>(L, 1);
    CCAction* action = objectAt<CCAction>(L, 2);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "stopAction");
    }
    // Stopping nil does nothing and raises no error, so a script may pass a variable that never
    // received an action.
    if (action != nullptr) {
        self->stopAction(action);
    }
    return 0;
}

int getActionByTag(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCNode").number(2).end(3).ok()) {
        return arguments.raise("getActionByTag");
    }
    CCNode* self = objectAt<CCNode>(L, 1);
    const int tag = numberArgument(L, 2, 0);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "getActionByTag");
    }
    // Gives the action itself, so a script can hand the result straight to stopAction, which
    // accepts nil too.
    pushObject(L, self->getActionByTag(tag), "CCAction");
    return 1;
}

constexpr char kStopAllActions[] = "stopAllActions";
constexpr char kStopActionByTag[] = "stopActionByTag";
constexpr char kNumberOfRunningActions[] = "numberOfRunningActions";

}  // namespace

// Maps the two C++ types to their Lua class names and fills the class tables. The enclosing module
// must be open, because tolua_cclass stores the class in the table on top of the Lua stack. Each
// beginmodule needs its endmodule, or the next class would be stored inside the one before it.
void openNode(lua_State* L) {
    toluafix_add_type_mapping(typeid(CCNode).hash_code(), "CCNode");
    toluafix_add_type_mapping(typeid(CCScene).hash_code(), "CCScene");

    // The last argument is the collector. None is given, so no C++ delete function is registered
    // for Lua's garbage collector to call on a node.
    tolua_cclass(L, "CCNode", "CCNode", "CCObject", nullptr);
    tolua_beginmodule(L, "CCNode");
    tolua_function(L, "create", create);
    tolua_function(L, "addChild", addChild);
    tolua_function(L, "removeChild", removeChild);
    // The forms without a flag take the receiver alone, so the shared template binds them directly
    // and what happens to cleanup is left to the node.
    tolua_function(L, "removeFromParent",
                   callWithoutArguments<CCNode, kNode, kRemoveFromParent, &CCNode::removeFromParent>);
    tolua_function(L, "removeFromParentAndCleanup", removeFromParentAndCleanup);
    tolua_function(L, "removeAllChildren",
                   callWithoutArguments<CCNode, kNode, kRemoveAllChildren, &CCNode::removeAllChildren>);
    tolua_function(L, "removeAllChildrenWithCleanup", removeAllChildrenWithCleanup);
    tolua_function(L, "getChildByTag", getChildByTag);
    // getNumber also fits counts, tags and floats: the template deals with the member's return
    // type, and Lua sees a number in each case.
    tolua_function(L, "getChildrenCount",
                   getNumber<CCNode, kNode, kGetChildrenCount, &CCNode::getChildrenCount>);
    tolua_function(L, "getParent", getParent);
    tolua_function(L, "setPosition", setPosition);
    tolua_function(L, "getPosition", getPosition);
    tolua_function(L, "getPositionInCCPoint", getPositionInCCPoint);
    tolua_function(L, "setPositionX", setFloat<CCNode, kNode, kSetPositionX, &CCNode::setPositionX>);
    tolua_function(L, "getPositionX", getNumber<CCNode, kNode, kGetPositionX, &CCNode::getPositionX>);
    tolua_function(L, "setPositionY", setFloat<CCNode, kNode, kSetPositionY, &CCNode::setPositionY>);
    tolua_function(L, "getPositionY", getNumber<CCNode, kNode, kGetPositionY, &CCNode::getPositionY>);
    tolua_function(L, "setContentSize", setContentSize);
    tolua_function(L, "getContentSize", getContentSize);
    tolua_function(L, "setAnchorPoint", setAnchorPoint);
    tolua_function(L, "getAnchorPoint", getAnchorPoint);
    tolua_function(L, "setTag", setInt<CCNode, kNode, kSetTag, &CCNode::setTag>);
    tolua_function(L, "getTag", getNumber<CCNode, kNode, kGetTag, &CCNode::getTag>);
    tolua_function(L, "setZOrder", setInt<CCNode, kNode, kSetZOrder, &CCNode::setZOrder>);
    tolua_function(L, "getZOrder", getNumber<CCNode, kNode, kGetZOrder, &CCNode::getZOrder>);
    tolua_function(L, "setVisible", setBool<CCNode, kNode, kSetVisible, &CCNode::setVisible>);
    tolua_function(L, "isVisible", getBool<CCNode, kNode, kIsVisible, &CCNode::isVisible>);
    tolua_function(L, "setScale", setFloat<CCNode, kNode, kSetScale, &CCNode::setScale>);
    tolua_function(L, "getScale", getNumber<CCNode, kNode, kGetScale, &CCNode::getScale>);
    tolua_function(L, "setScaleX", setFloat<CCNode, kNode, kSetScaleX, &CCNode::setScaleX>);
    tolua_function(L, "getScaleX", getNumber<CCNode, kNode, kGetScaleX, &CCNode::getScaleX>);
    tolua_function(L, "setScaleY", setFloat<CCNode, kNode, kSetScaleY, &CCNode::setScaleY>);
    tolua_function(L, "getScaleY", getNumber<CCNode, kNode, kGetScaleY, &CCNode::getScaleY>);
    tolua_function(L, "setRotation", setFloat<CCNode, kNode, kSetRotation, &CCNode::setRotation>);
    tolua_function(L, "getRotation", getNumber<CCNode, kNode, kGetRotation, &CCNode::getRotation>);
    tolua_function(L, "isRunning", getBool<CCNode, kNode, kIsRunning, &CCNode::isRunning>);
    tolua_function(L, "boundingBox", boundingBox);
    tolua_function(L, "convertToNodeSpace", convertPoint<kConvertToNodeSpace, &CCNode::convertToNodeSpace>);
    tolua_function(L, "convertToWorldSpace",
                   convertPoint<kConvertToWorldSpace, &CCNode::convertToWorldSpace>);
    tolua_function(L, "registerScriptHandler", registerScriptHandler);
    tolua_function(L, "runAction", runAction);
    tolua_function(L, "stopAction", stopAction);
    // Bound through the setter template although it stores nothing: it takes one int and returns
    // no result, and that is all that setInt needs.
    tolua_function(L, "stopActionByTag", setInt<CCNode, kNode, kStopActionByTag, &CCNode::stopActionByTag>);
    tolua_function(L, "stopAllActions",
                   callWithoutArguments<CCNode, kNode, kStopAllActions, &CCNode::stopAllActions>);
    tolua_function(L, "getActionByTag", getActionByTag);
    tolua_function(L, "numberOfRunningActions",
                   getNumber<CCNode, kNode, kNumberOfRunningActions, &CCNode::numberOfRunningActions>);
    tolua_function(
        L, "unregisterScriptHandler",
        callWithoutArguments<CCNode, kNode, kUnregisterScriptHandler, &CCNode::unregisterScriptHandler>);
    tolua_endmodule(L);

    // Comes after CCNode, whose functions it inherits; that is why create is the sole function
    // listed. It needs its own entry, since the inherited one would check for the CCNode class
    // table and make a plain node.
    tolua_cclass(L, "CCScene", "CCScene", "CCNode", nullptr);
    tolua_beginmodule(L, "CCScene");
    tolua_function(L, "create", createScene);
    tolua_endmodule(L);
}

}  // namespace cocos2d::luabinding
