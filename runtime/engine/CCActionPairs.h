#pragma once

#include <cstdarg>

#include "CCArray.h"
#include "CCFiniteTimeAction.h"

namespace cocos2d {

// What the actions made of two others (CCSequence, CCSpawn) share in building and copying
// themselves. Pair is such a class, with its createWithTwoActions and initWithTwoActions.

// The first action and those of the null-terminated argument list after it, in an autoreleased
// array.
CCArray* ccActionsOfArguments(CCFiniteTimeAction* first, va_list rest);

// The array's actions nested into pairs from the left, ((a, b), c) and so on; a single action is
// paired with the filler made by makeFiller(), so that the result is still a Pair. Null for a null
// or empty array, or when a pair cannot be made.
template <typename Pair, typename MakeFiller>
Pair* ccPairUpActions(CCArray* actions, MakeFiller makeFiller) {
    if (actions == nullptr || actions->count() == 0) {
        return nullptr;
    }
    auto* first = static_cast<CCFiniteTimeAction*>(actions->objectAtIndex(0));
    if (actions->count() == 1) {
        return Pair::createWithTwoActions(first, makeFiller());
    }
    CCFiniteTimeAction* paired = first;
    for (unsigned int index = 1; index < actions->count() && paired != nullptr; ++index) {
        paired = Pair::createWithTwoActions(paired,
                                            static_cast<CCFiniteTimeAction*>(actions->objectAtIndex(index)));
    }
    return static_cast<Pair*>(paired);
}

// A new Pair (not autoreleased) of copies of the two actions; null when either gives no copy.
template <typename Pair>
Pair* ccCopyPair(const CCFiniteTimeAction* one, const CCFiniteTimeAction* two) {
    CCAction* oneCopy = one->copy();
    CCAction* twoCopy = two->copy();
    Pair* copied = nullptr;
    if (oneCopy != nullptr && twoCopy != nullptr) {
        copied = new Pair();
        copied->initWithTwoActions(static_cast<CCFiniteTimeAction*>(oneCopy),
                                   static_cast<CCFiniteTimeAction*>(twoCopy));
    }
    if (oneCopy != nullptr) {
        oneCopy->release();
    }
    if (twoCopy != nullptr) {
        twoCopy->release();
    }
    return copied;
}

}  // namespace cocos2d
