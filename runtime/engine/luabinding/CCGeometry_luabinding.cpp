/*
 * Makes points, sizes and rectangles available to Lua as values with constructors, fields and
 * rectangle tests. Every constructor ends in pushNew or pushValueCopy, which decides whether the
 * script or the collector frees the value. Number fields use shared accessor templates, while a
 * rectangle's origin and size have hand-written accessors because they are values themselves.
 * openGeometry registers the three classes with their collectors and then the free constructor
 * functions.
 */
#include <typeinfo>

#include "CCGeometry.h"
#include "LuaBindingSupport.h"
#include "LuaCocos2dModules.h"
#include "LuaValueFields.h"
#include "toluafix.h"

// CCPoint, CCSize and CCRect as script values, with ccp, CCPointMake, CCSizeMake and CCRectMake.
// Fields are read and written as copies: a CCRect's origin read into a variable does not alias
// the rectangle, so it can never outlive it.
namespace cocos2d::luabinding {
namespace {

// Field names for the accessor templates, declared as arrays because they are template arguments.
constexpr char kX[] = "x";
constexpr char kY[] = "y";
constexpr char kWidth[] = "width";
constexpr char kHeight[] = "height";

template <typename T>
void pushNew(lua_State* L, const T& value, const char* typeName, bool collected) {
    // A collected value is left to Lua. The other branch pushes a heap object that lives until the
    // script calls delete on it.
    if (collected) {
        pushValueCopy(L, value, typeName);
    } else {
        tolua_pushusertype(L, new T(value), typeName);
    }
}

template <bool collected>
int newPoint(lua_State* L) {
    // Tries the form with two coordinates first. A mismatch there is not yet an error, since the
    // script may have meant the empty form, so only ok() is read and nothing is raised.
    Arguments withCoordinates(L);
    withCoordinates.classTable("CCPoint").number(2).number(3).end(4);
    if (withCoordinates.ok()) {
        pushNew(L, CCPoint(floatArgument(L, 2, 0), floatArgument(L, 3, 0)), "CCPoint", collected);
        return 1;
    }
    // A fresh Arguments is needed because the first one has already recorded its failure. If this
    // form fails too, the error describes the mismatch with the empty form.
    Arguments empty(L);
    if (!empty.classTable("CCPoint").end(2).ok()) {
        return empty.raise("new");
    }
    pushNew(L, CCPoint(), "CCPoint", collected);
    return 1;
}

template <bool collected>
int newSize(lua_State* L) {
    // Two attempts, as in newPoint: CCSize(40, 30) matches this one with width 40 and height 30,
    // and CCSize() falls through to the empty form.
    Arguments withDimensions(L);
    withDimensions.classTable("CCSize").number(2).number(3).end(4);
    if (withDimensions.ok()) {
        pushNew(L, CCSize(floatArgument(L, 2, 0), floatArgument(L, 3, 0)), "CCSize", collected);
        return 1;
    }
    Arguments empty(L);
    if (!empty.classTable("CCSize").end(2).ok()) {
        return empty.raise("new");
    }
    pushNew(L, CCSize(), "CCSize", collected);
    return 1;
}

template <bool collected>
int newRect(lua_State* L) {
    Arguments withFrame(L);
    // Slot 1 is the class table, so the four numbers are in slots 2 to 5: CCRect(10, 20, 30, 40)
    // has its origin at 10, 20 and measures 30 by 40.
    withFrame.classTable("CCRect").number(2).number(3).number(4).number(5).end(6);
    if (withFrame.ok()) {
        const CCRect rect(floatArgument(L, 2, 0), floatArgument(L, 3, 0), floatArgument(L, 4, 0),
                          floatArgument(L, 5, 0));
        pushNew(L, rect, "CCRect", collected);
        return 1;
    }
    Arguments empty(L);
    if (!empty.classTable("CCRect").end(2).ok()) {
        return empty.raise("new");
    }
    pushNew(L, CCRect(), "CCRect", collected);
    return 1;
}

// These three wrappers fix the type and its script name, giving tolua a plain function to register
// for each class.
int deletePoint(lua_State* L) {
    return deleteValue<CCPoint>(L, "CCPoint");
}
int deleteSize(lua_State* L) {
    return deleteValue<CCSize>(L, "CCSize");
}
int deleteRect(lua_State* L) {
    return deleteValue<CCRect>(L, "CCRect");
}

// Runs when a script reads rect.origin. tolua passes the rectangle in slot 1, so only self has to
// be checked.
int rectGetOrigin(lua_State* L) {
    const CCRect* self = static_cast<const CCRect*>(tolua_tousertype(L, 1, nullptr));
    if (self == nullptr) {
        tolua_error(L, "invalid 'self' in accessing variable 'origin'", nullptr);
        return 0;
    }
    // The script gets a copy, so rect.origin.x = 5 changes the copy and leaves the rectangle
    // alone. To move it, a script assigns a whole point: rect.origin = ccp(5, 0).
    pushValueCopy(L, self->origin, "CCPoint");
    return 1;
}

int rectSetOrigin(lua_State* L) {
    CCRect* self = static_cast<CCRect*>(tolua_tousertype(L, 1, nullptr));
    if (self == nullptr) {
        tolua_error(L, "invalid 'self' in accessing variable 'origin'", nullptr);
        return 0;
    }
    tolua_Error error{};
    // nil is refused separately, before the type test, because it would turn into a null pointer
    // that the assignment below dereferences.
    if (tolua_isvaluenil(L, 2, &error) || !tolua_isusertype(L, 2, "CCPoint", 0, &error)) {
        // The leading #v makes tolua_error add the expected and the given type, which it takes
        // from error.
        tolua_error(L, "#vinvalid type in variable assignment.", &error);
        return 0;
    }
    self->origin = *static_cast<const CCPoint*>(tolua_tousertype(L, 2, nullptr));
    return 0;
}

int rectGetSize(lua_State* L) {
    const CCRect* self = static_cast<const CCRect*>(tolua_tousertype(L, 1, nullptr));
    if (self == nullptr) {
        tolua_error(L, "invalid 'self' in accessing variable 'size'", nullptr);
        return 0;
    }
    // A copy, as with origin: changing rect.size.width does not resize the rectangle, while
    // assigning a new CCSize to rect.size does.
    pushValueCopy(L, self->size, "CCSize");
    return 1;
}

int rectSetSize(lua_State* L) {
    CCRect* self = static_cast<CCRect*>(tolua_tousertype(L, 1, nullptr));
    if (self == nullptr) {
        tolua_error(L, "invalid 'self' in accessing variable 'size'", nullptr);
        return 0;
    }
    tolua_Error error{};
    // The same two tests as in rectSetOrigin, for the same reason: the value is dereferenced right
    // after them.
    if (tolua_isvaluenil(L, 2, &error) || !tolua_isusertype(L, 2, "CCSize", 0, &error)) {
        tolua_error(L, "#vinvalid type in variable assignment.", &error);
        return 0;
    }
    self->size = *static_cast<const CCSize*>(tolua_tousertype(L, 2, nullptr));
    return 0;
}

int rectContainsPoint(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCRect").value(2, "CCPoint").end(3).ok()) {
        return arguments.raise("containsPoint");
    }
    const CCRect* self = static_cast<const CCRect*>(tolua_tousertype(L, 1, nullptr));
    const CCPoint* point = static_cast<const CCPoint*>(tolua_tousertype(L, 2, nullptr));
    if (self == nullptr) {
        return raiseInvalidSelf(L, "containsPoint");
    }
    // The point is dereferenced without a null test, so this depends on the value check on slot 2
    // above.
    tolua_pushboolean(L, self->containsPoint(*point));
    return 1;
}

int rectIntersectsRect(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCRect").value(2, "CCRect").end(3).ok()) {
        return arguments.raise("intersectsRect");
    }
    const CCRect* self = static_cast<const CCRect*>(tolua_tousertype(L, 1, nullptr));
    const CCRect* other = static_cast<const CCRect*>(tolua_tousertype(L, 2, nullptr));
    if (self == nullptr) {
        return raiseInvalidSelf(L, "intersectsRect");
    }
    // Both rectangles are only read, and the answer goes back as a Lua boolean.
    tolua_pushboolean(L, self->intersectsRect(*other));
    return 1;
}

// ccp(x, y) and CCPointMake(x, y).
template <const char* name>
int makePoint(lua_State* L) {
    // A free function has no class table or self in front, so its arguments start at slot 1, not
    // at 2 as in the constructors above.
    Arguments arguments(L);
    if (!arguments.number(1).number(2).end(3).ok()) {
        return arguments.raise(name);
    }
    pushValueCopy(L, CCPoint(floatArgument(L, 1, 0), floatArgument(L, 2, 0)), "CCPoint");
    return 1;
}

constexpr char kCcp[] = "ccp";
constexpr char kCCPointMake[] = "CCPointMake";

// The result is a collected value, as from CCSize(w, h), so the script does not have to delete it.
int makeSize(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.number(1).number(2).end(3).ok()) {
        return arguments.raise("CCSizeMake");
    }
    pushValueCopy(L, CCSize(floatArgument(L, 1, 0), floatArgument(L, 2, 0)), "CCSize");
    return 1;
}

int makeRect(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.number(1).number(2).number(3).number(4).end(5).ok()) {
        return arguments.raise("CCRectMake");
    }
    // Slots 1 to 4 are x, y, width and height, one lower than in newRect because no class table
    // precedes them.
    pushValueCopy(L,
                  CCRect(floatArgument(L, 1, 0), floatArgument(L, 2, 0), floatArgument(L, 3, 0),
                         floatArgument(L, 4, 0)),
                  "CCRect");
    return 1;
}

}  // namespace

void openGeometry(lua_State* L) {
    toluafix_add_type_mapping(typeid(CCPoint).hash_code(), "CCPoint");
    toluafix_add_type_mapping(typeid(CCSize).hash_code(), "CCSize");
    toluafix_add_type_mapping(typeid(CCRect).hash_code(), "CCRect");

    // The collector is needed because values made by new_local, .call and the free functions are
    // left to Lua to free.
    tolua_cclass(L, "CCPoint", "CCPoint", "", collectValue<CCPoint>);
    tolua_beginmodule(L, "CCPoint");
    // Registered as a variable, so scripts read and assign point.x directly, and tolua calls the
    // getter or the setter.
    tolua_variable(L, "x", getNumberField<CCPoint, float, &CCPoint::x, kX>,
                   setNumberField<CCPoint, float, &CCPoint::x, kX>);
    tolua_variable(L, "y", getNumberField<CCPoint, float, &CCPoint::y, kY>,
                   setNumberField<CCPoint, float, &CCPoint::y, kY>);
    // new leaves the value to the script, which frees it with delete; new_local and calling the
    // class leave it to the collector.
    tolua_function(L, "new", newPoint<false>);
    tolua_function(L, "new_local", newPoint<true>);
    tolua_function(L, ".call", newPoint<true>);
    tolua_function(L, "delete", deletePoint);
    tolua_endmodule(L);

    tolua_cclass(L, "CCSize", "CCSize", "", collectValue<CCSize>);
    tolua_beginmodule(L, "CCSize");
    tolua_variable(L, "width", getNumberField<CCSize, float, &CCSize::width, kWidth>,
                   setNumberField<CCSize, float, &CCSize::width, kWidth>);
    tolua_variable(L, "height", getNumberField<CCSize, float, &CCSize::height, kHeight>,
                   setNumberField<CCSize, float, &CCSize::height, kHeight>);
    tolua_function(L, "new", newSize<false>);
    tolua_function(L, "new_local", newSize<true>);
    tolua_function(L, ".call", newSize<true>);
    tolua_function(L, "delete", deleteSize);
    tolua_endmodule(L);

    tolua_cclass(L, "CCRect", "CCRect", "", collectValue<CCRect>);
    tolua_beginmodule(L, "CCRect");
    // Assigning to either field replaces the whole point or size in the rectangle, and reading
    // gives a separate copy.
    tolua_variable(L, "origin", rectGetOrigin, rectSetOrigin);
    tolua_variable(L, "size", rectGetSize, rectSetSize);
    tolua_function(L, "new", newRect<false>);
    tolua_function(L, "new_local", newRect<true>);
    tolua_function(L, ".call", newRect<true>);
    tolua_function(L, "delete", deleteRect);
    tolua_function(L, "containsPoint", rectContainsPoint);
    tolua_function(L, "intersectsRect", rectIntersectsRect);
    tolua_endmodule(L);

    // Registered after the last module is closed, so these functions land in the table the caller
    // had open, beside the classes. makePoint is registered twice so that each name appears in its
    // own errors.
    tolua_function(L, "ccp", makePoint<kCcp>);
    tolua_function(L, "CCPointMake", makePoint<kCCPointMake>);
    tolua_function(L, "CCSizeMake", makeSize);
    tolua_function(L, "CCRectMake", makeRect);
}

}  // namespace cocos2d::luabinding
