/*
 * Makes autoreleased targeted registrations, each with its own set of claimed touches. The set is
 * created with the handler and released with it, so whoever needs it for longer must retain it.
 */
#include "CCTargetedTouchHandler.h"

#include "CCSet.h"

namespace cocos2d {

CCTargetedTouchHandler::CCTargetedTouchHandler(CCTouchDelegate* pDelegate, int nPriority, bool bSwallow)
    : CCTouchHandler(pDelegate, nPriority), m_bSwallowsTouches(bSwallow), m_pClaimedTouches(new CCSet()) {}

CCTargetedTouchHandler::~CCTargetedTouchHandler() {
    m_pClaimedTouches->release();
}

CCTargetedTouchHandler* CCTargetedTouchHandler::handlerWithDelegate(CCTouchDelegate* pDelegate, int nPriority,
                                                                    bool bSwallow) {
    auto* handler = new CCTargetedTouchHandler(pDelegate, nPriority, bSwallow);
    handler->autorelease();
    return handler;
}

}  // namespace cocos2d
