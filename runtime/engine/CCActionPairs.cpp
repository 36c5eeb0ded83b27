/*
 * Gathers a null-terminated argument list into an array, keeping the order, ready for pairing up.
 */
#include "CCActionPairs.h"

namespace cocos2d {

CCArray* ccActionsOfArguments(CCFiniteTimeAction* first, va_list rest) {
    CCArray* actions = CCArray::createWithObject(first);
    while (CCFiniteTimeAction* next = va_arg(rest, CCFiniteTimeAction*)) {
        actions->addObject(next);
    }
    return actions;
}

}  // namespace cocos2d
