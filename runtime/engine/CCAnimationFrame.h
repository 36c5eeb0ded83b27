#pragma once

#include "CCObject.h"

namespace cocos2d {

class CCDictionary;
class CCSpriteFrame;

// One frame of a sprite-frame animation: the sprite frame, how many of the animation's delay
// units it stays, and the extra information a game attaches to it.
class CCAnimationFrame : public CCObject {
public:
    ~CCAnimationFrame() override;

    static CCAnimationFrame* create(CCSpriteFrame* spriteFrame, float delayUnits, CCDictionary* userInfo);
    bool initWithSpriteFrame(CCSpriteFrame* spriteFrame, float delayUnits, CCDictionary* userInfo);

    CCSpriteFrame* getSpriteFrame() const { return m_pSpriteFrame; }
    void setSpriteFrame(CCSpriteFrame* pSpriteFrame);
    float getDelayUnits() const { return m_fDelayUnits; }
    void setDelayUnits(float fDelayUnits) { m_fDelayUnits = fDelayUnits; }
    CCDictionary* getUserInfo() const { return m_pUserInfo; }
    void setUserInfo(CCDictionary* pUserInfo);

    // A new frame with the same sprite frame, delay and information; the caller owns it.
    CCAnimationFrame* copy() const;

private:
    CCSpriteFrame* m_pSpriteFrame = nullptr;
    float m_fDelayUnits = 0.0f;
    CCDictionary* m_pUserInfo = nullptr;
};

}  // namespace cocos2d
