/*
 * Creates autoreleased integer objects; a caller keeping one must retain it.
 */
#include "CCInteger.h"

namespace cocos2d {

CCInteger* CCInteger::create(int v) {
    CCInteger* integer = new CCInteger(v);
    integer->autorelease();
    return integer;
}

}  // namespace cocos2d
