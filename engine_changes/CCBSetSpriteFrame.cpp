/*
 * Puts a sprite frame on the action's target when updated; without a frame, or on a target that is
 * not a sprite, it does nothing.
 */
#include "CCBSetSpriteFrame.h"

#include "CCSprite.h"

namespace cocos2d::extension {

CCBSetSpriteFrame* CCBSetSpriteFrame::create(CCSpriteFrame* pSpriteFrame) {
    auto* action = new CCBSetSpriteFrame();
    action->m_pSpriteFrame = pSpriteFrame;
    if (pSpriteFrame != nullptr) {
        pSpriteFrame->retain();
    }
    action->autorelease();
    return action;
}

CCBSetSpriteFrame::~CCBSetSpriteFrame() {
    if (m_pSpriteFrame != nullptr) {
        m_pSpriteFrame->release();
    }
}

// The copy takes a reference of its own, since each destructor releases one. It is not
// autoreleased: the caller owns it.
CCBSetSpriteFrame* CCBSetSpriteFrame::copy() const {
    auto* copied = new CCBSetSpriteFrame();
    copied->m_pSpriteFrame = m_pSpriteFrame;
    if (m_pSpriteFrame != nullptr) {
        m_pSpriteFrame->retain();
    }
    return copied;
}

void CCBSetSpriteFrame::update(float time) {
    if (auto* sprite = dynamic_cast<CCSprite*>(m_pTarget); sprite != nullptr && m_pSpriteFrame != nullptr) {
        sprite->setDisplayFrame(m_pSpriteFrame);
    }
}

}  // namespace cocos2d::extension
