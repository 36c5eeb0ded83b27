/*
 * Makes standard touch registrations, autoreleased, so whoever keeps one past the current pool
 * must retain it.
 */
#include "CCStandardTouchHandler.h"

namespace cocos2d {

CCStandardTouchHandler* CCStandardTouchHandler::handlerWithDelegate(CCTouchDelegate* pDelegate,
                                                                    int nPriority) {
    auto* handler = new CCStandardTouchHandler(pDelegate, nPriority);
    handler->autorelease();
    return handler;
}

}  // namespace cocos2d
