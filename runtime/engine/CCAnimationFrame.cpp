/*
 * Builds and copies animation frames that share their sprite frame and user information by
 * reference. Creation, copying and destruction all go through the two setters, which leave the
 * reference counting to one helper.
 */
#include "CCAnimationFrame.h"

#include "CCDictionary.h"
#include "CCSpriteFrame.h"

namespace cocos2d {

namespace {

// Retains the replacement before releasing the held object, whose destruction might otherwise take
// the replacement with it. Either pointer may be null, and setting the same object again changes
// no count.
template <typename Object>
void replaceRetained(Object*& held, Object* replacement) {
    if (replacement == held) {
        return;
    }
    if (replacement != nullptr) {
        replacement->retain();
    }
    if (held != nullptr) {
        held->release();
    }
    held = replacement;
}

}  // namespace

CCAnimationFrame::~CCAnimationFrame() {
    setSpriteFrame(nullptr);
    setUserInfo(nullptr);
}

CCAnimationFrame* CCAnimationFrame::create(CCSpriteFrame* spriteFrame, float delayUnits,
                                           CCDictionary* userInfo) {
    auto* frame = new CCAnimationFrame();
    frame->initWithSpriteFrame(spriteFrame, delayUnits, userInfo);
    frame->autorelease();
    return frame;
}

bool CCAnimationFrame::initWithSpriteFrame(CCSpriteFrame* spriteFrame, float delayUnits,
                                           CCDictionary* userInfo) {
    setSpriteFrame(spriteFrame);
    setUserInfo(userInfo);
    m_fDelayUnits = delayUnits;
    return true;
}

void CCAnimationFrame::setSpriteFrame(CCSpriteFrame* pSpriteFrame) {
    replaceRetained(m_pSpriteFrame, pSpriteFrame);
}

void CCAnimationFrame::setUserInfo(CCDictionary* pUserInfo) {
    replaceRetained(m_pUserInfo, pUserInfo);
}

// Unlike create(), the result is not autoreleased, so the caller must release it.
CCAnimationFrame* CCAnimationFrame::copy() const {
    auto* copied = new CCAnimationFrame();
    copied->initWithSpriteFrame(m_pSpriteFrame, m_fDelayUnits, m_pUserInfo);
    return copied;
}

}  // namespace cocos2d
