/*
 * Holds an ordered list of animation frames with the delay per unit, the loop count and the
 * running sum of the frames' delay units. Whole lists go through setFrames and single sprite
 * frames through addFrame, and both keep that sum in step with the list. The list is an array the
 * animation creates and owns, so changing the caller's array later doesn't alter it.
 */
#include "CCAnimation.h"

#include "CCAnimationFrame.h"
#include "CCArray.h"
#include "CCSpriteFrame.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"

namespace cocos2d {

CCAnimation::CCAnimation() : m_pFrames(new CCArray()) {}

CCAnimation::~CCAnimation() {
    m_pFrames->release();
}

CCAnimation* CCAnimation::create() {
    auto* animation = new CCAnimation();
    animation->autorelease();
    return animation;
}

CCAnimation* CCAnimation::createWithSpriteFrames(CCArray* arrayOfSpriteFrames, float delay) {
    auto* animation = new CCAnimation();
    animation->initWithSpriteFrames(arrayOfSpriteFrames, delay);
    animation->autorelease();
    return animation;
}

CCAnimation* CCAnimation::create(CCArray* arrayOfAnimationFrames, float delayPerUnit, unsigned int loops) {
    auto* animation = new CCAnimation();
    animation->initWithAnimationFrames(arrayOfAnimationFrames, delayPerUnit, loops);
    animation->autorelease();
    return animation;
}

bool CCAnimation::initWithSpriteFrames(CCArray* arrayOfSpriteFrames, float delay) {
    m_fDelayPerUnit = delay;
    m_uLoops = 1;
    CCArray* frames = CCArray::create();
    if (arrayOfSpriteFrames != nullptr) {
        for (CCObject* object : *arrayOfSpriteFrames) {
            if (auto* spriteFrame = dynamic_cast<CCSpriteFrame*>(object)) {
                // Each sprite frame lasts one unit, so the total delay units equal the number of
                // frames accepted.
                frames->addObject(CCAnimationFrame::create(spriteFrame, 1.0f, nullptr));
            }
        }
    }
    setFrames(frames);
    return true;
}

bool CCAnimation::initWithAnimationFrames(CCArray* arrayOfAnimationFrames, float delayPerUnit,
                                          unsigned int loops) {
    m_fDelayPerUnit = delayPerUnit;
    m_uLoops = loops;
    setFrames(arrayOfAnimationFrames);
    return true;
}

void CCAnimation::addSpriteFrame(CCSpriteFrame* pFrame) {
    if (pFrame != nullptr) {
        addFrame(pFrame);
    }
}

void CCAnimation::addSpriteFrameWithFileName(const char* pszFileName) {
    CCTexture2D* texture =
        pszFileName != nullptr ? CCTextureCache::sharedTextureCache()->addImage(pszFileName) : nullptr;
    // A null name or a texture that can't be loaded adds no frame.
    if (texture == nullptr) {
        return;
    }
    const CCSize size = texture->getContentSize();
    addFrame(CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, size.width, size.height)));
}

void CCAnimation::addSpriteFrameWithTexture(CCTexture2D* pobTexture, const CCRect& rect) {
    addFrame(CCSpriteFrame::createWithTexture(pobTexture, rect));
}

void CCAnimation::setFrames(CCArray* pFrames) {
    // Only animation frames count: anything else in the array would be misread as one.
    CCArray* frames = new CCArray();
    // Summed afresh from the accepted frames: units of 1, 2 and 0.5 give 3.5.
    m_fTotalDelayUnits = 0.0f;
    if (pFrames != nullptr) {
        for (CCObject* object : *pFrames) {
            if (auto* frame = dynamic_cast<CCAnimationFrame*>(object)) {
                frames->addObject(frame);
                m_fTotalDelayUnits += frame->getDelayUnits();
            }
        }
    }
    // The old array goes only after the new one is filled, since pFrames may be that same array.
    m_pFrames->release();
    m_pFrames = frames;
}

CCAnimation* CCAnimation::copy() const {
    CCArray* frames = CCArray::createWithCapacity(m_pFrames->count());
    for (CCObject* object : *m_pFrames) {
        // The cast needs no check because setFrames and addFrame put only animation frames in the
        // list.
        CCAnimationFrame* frame = static_cast<CCAnimationFrame*>(object)->copy();
        frames->addObject(frame);
        // The array keeps its own reference, so the one that came with the copy is given up.
        frame->release();
    }
    auto* copied = new CCAnimation();
    copied->initWithAnimationFrames(frames, m_fDelayPerUnit, m_uLoops);
    // Set separately because initWithAnimationFrames doesn't carry this setting.
    copied->setRestoreOriginalFrame(m_bRestoreOriginalFrame);
    // Not autoreleased, unlike the results of the create methods: the caller owns the reference.
    return copied;
}

void CCAnimation::addFrame(CCSpriteFrame* pFrame) {
    m_pFrames->addObject(CCAnimationFrame::create(pFrame, 1.0f, nullptr));
    m_fTotalDelayUnits += 1.0f;
}

}  // namespace cocos2d
