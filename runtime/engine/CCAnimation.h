#pragma once

#include "CCObject.h"

namespace cocos2d {

class CCArray;
class CCRect;
class CCSpriteFrame;
class CCTexture2D;

// A sprite-frame animation: its frames, the length of one delay unit in seconds and the number
// of loops. One loop lasts the frames' delay units together times the unit.
class CCAnimation : public CCObject {
public:
    CCAnimation();
    ~CCAnimation() override;

    static CCAnimation* create();
    // Sprite frames (CCSpriteFrame), one delay unit each, of delay seconds.
    static CCAnimation* createWithSpriteFrames(CCArray* arrayOfSpriteFrames, float delay = 0.0f);
    // Animation frames (CCAnimationFrame).
    static CCAnimation* create(CCArray* arrayOfAnimationFrames, float delayPerUnit, unsigned int loops = 1);
    bool initWithSpriteFrames(CCArray* arrayOfSpriteFrames, float delay);
    bool initWithAnimationFrames(CCArray* arrayOfAnimationFrames, float delayPerUnit, unsigned int loops);

    // Each adds a frame of one delay unit. A null frame, or an image that cannot be loaded, adds
    // nothing.
    void addSpriteFrame(CCSpriteFrame* pFrame);
    void addSpriteFrameWithFileName(const char* pszFileName);
    void addSpriteFrameWithTexture(CCTexture2D* pobTexture, const CCRect& rect);

    // Seconds of one loop.
    float getDuration() const { return m_fTotalDelayUnits * m_fDelayPerUnit; }
    float getTotalDelayUnits() const { return m_fTotalDelayUnits; }
    float getDelayPerUnit() const { return m_fDelayPerUnit; }
    void setDelayPerUnit(float fDelayPerUnit) { m_fDelayPerUnit = fDelayPerUnit; }
    // The animation frames, in order; never null.
    CCArray* getFrames() const { return m_pFrames; }
    void setFrames(CCArray* pFrames);
    unsigned int getLoops() const { return m_uLoops; }
    void setLoops(unsigned int uLoops) { m_uLoops = uLoops; }
    // Whether the sprite shows the frame it had before once the animation ends.
    bool getRestoreOriginalFrame() const { return m_bRestoreOriginalFrame; }
    void setRestoreOriginalFrame(bool bRestoreOriginalFrame) {
        m_bRestoreOriginalFrame = bRestoreOriginalFrame;
    }

    // A new animation with copies of the frames and the same settings; the caller owns it.
    CCAnimation* copy() const;

private:
    void addFrame(CCSpriteFrame* pFrame);

    float m_fTotalDelayUnits = 0.0f;
    float m_fDelayPerUnit = 0.0f;
    CCArray* m_pFrames;
    unsigned int m_uLoops = 1;
    bool m_bRestoreOriginalFrame = false;
};

}  // namespace cocos2d
