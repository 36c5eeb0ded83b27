/*
 * Turns an animation's delay units into start times and, as time passes, puts on the sprite each
 * frame whose start has come. initWithAnimation fills m_splitTimes, startWithTarget resets the
 * frame cursor and the loop counter, update moves both on, and stop puts back the frame saved at
 * the start. The start times belong to the animation given at init: setAnimation swaps the
 * reference and does not rebuild them.
 */
#include "CCAnimate.h"

#include <cmath>

#include "CCAnimation.h"
#include "CCAnimationFrame.h"
#include "CCArray.h"
#include "CCCommon.h"
#include "CCScriptSupport.h"
#include "CCSprite.h"
#include "CCSpriteFrame.h"

namespace cocos2d {

CCAnimate::~CCAnimate() {
    if (m_nFrameScriptHandler != 0) {
        if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
            engine->removeScriptHandler(m_nFrameScriptHandler);
        }
    }
    setAnimation(nullptr);
    // stop puts the saved frame back but keeps the reference, so it is given up here or at the
    // next start.
    if (m_pOrigFrame != nullptr) {
        m_pOrigFrame->release();
    }
}

CCAnimate* CCAnimate::create(CCAnimation* pAnimation) {
    if (pAnimation == nullptr) {
        CCLOG("CCAnimate: no animation to play");
        return nullptr;
    }
    auto* animate = new CCAnimate();
    animate->initWithAnimation(pAnimation);
    animate->autorelease();
    return animate;
}

CCAnimate* CCAnimate::create(CCAnimation* pAnimation, int frameScriptHandler) {
    if (pAnimation == nullptr) {
        CCLOG("CCAnimate: no animation to play");
        return nullptr;
    }
    auto* animate = new CCAnimate();
    animate->m_nFrameScriptHandler = frameScriptHandler;
    animate->initWithAnimation(pAnimation);
    animate->autorelease();
    return animate;
}

bool CCAnimate::initWithAnimation(CCAnimation* pAnimation) {
    if (pAnimation == nullptr) {
        return false;
    }
    const float singleDuration = pAnimation->getDuration();
    // The action lasts for all loops together: a 0.5 s animation with 3 loops takes 1.5 s, and
    // update splits that time into loops again.
    initWithDuration(singleDuration * static_cast<float>(pAnimation->getLoops()));
    m_nNextFrame = 0;
    m_uExecutedLoops = 0;
    setAnimation(pAnimation);
    m_splitTimes.clear();
    // A frame starts where the delay units before it end. Without any units every frame starts
    // at once rather than at 0 / 0.
    const float totalUnits = pAnimation->getTotalDelayUnits();
    float unitsBefore = 0.0f;
    for (CCObject* object : *pAnimation->getFrames()) {
        // With 4 units in total, frames of 1, 2 and 1 units start at 0, 0.25 and 0.75.
        m_splitTimes.push_back(totalUnits > 0.0f ? unitsBefore / totalUnits : 0.0f);
        unitsBefore += static_cast<CCAnimationFrame*>(object)->getDelayUnits();
    }
    return true;
}

void CCAnimate::setAnimation(CCAnimation* pAnimation) {
    if (pAnimation == m_pAnimation) {
        return;
    }
    if (pAnimation != nullptr) {
        // The new animation is retained before the old one goes, in case the old one held the last
        // reference to it.
        pAnimation->retain();
    }
    if (m_pAnimation != nullptr) {
        m_pAnimation->release();
    }
    m_pAnimation = pAnimation;
}

CCAnimate* CCAnimate::copy() const {
    CCAnimation* animation = m_pAnimation->copy();
    auto* copied = new CCAnimate();
    copied->initWithAnimation(animation);
    // initWithAnimation has retained the animation, so the reference from copy is given back. The
    // new action is not autoreleased: the caller owns it.
    animation->release();
    return copied;
}

CCActionInterval* CCAnimate::reverse() const {
    CCArray* frames = m_pAnimation->getFrames();
    CCArray* reversedFrames = CCArray::createWithCapacity(frames->count());
    // The index is unsigned, so it counts from count down to 1 and is used less one; 3 frames are
    // read as 2, 1, 0, and an empty array skips the loop.
    for (unsigned int index = frames->count(); index > 0; --index) {
        CCAnimationFrame* frame = static_cast<CCAnimationFrame*>(frames->objectAtIndex(index - 1))->copy();
        reversedFrames->addObject(frame);
        frame->release();
    }
    CCAnimation* reversed =
        CCAnimation::create(reversedFrames, m_pAnimation->getDelayPerUnit(), m_pAnimation->getLoops());
    reversed->setRestoreOriginalFrame(m_pAnimation->getRestoreOriginalFrame());
    return create(reversed);
}

void CCAnimate::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    if (m_pOrigFrame != nullptr) {
        m_pOrigFrame->release();
        m_pOrigFrame = nullptr;
    }
    auto* sprite = dynamic_cast<CCSprite*>(pTarget);
    if (m_pAnimation->getRestoreOriginalFrame() && sprite != nullptr) {
        // Taken before update has shown anything, so this is the frame the sprite had before the
        // animation.
        m_pOrigFrame = sprite->displayFrame();
        m_pOrigFrame->retain();
    }
    m_nNextFrame = 0;
    m_uExecutedLoops = 0;
}

void CCAnimate::stop() {
    auto* sprite = dynamic_cast<CCSprite*>(m_pTarget);
    if (m_pAnimation->getRestoreOriginalFrame() && sprite != nullptr && m_pOrigFrame != nullptr) {
        // Goes before the base class stop, while m_pTarget is still set.
        sprite->setDisplayFrame(m_pOrigFrame);
    }
    CCActionInterval::stop();
}

void CCAnimate::update(float t) {
    // At 1 the last loop has ended: its frames stay as they are.
    if (t < 1.0f) {
        // With 3 loops, t = 0.5 becomes 1.5: loop 1 is running and the fmod below leaves 0.5 as
        // the place within it.
        t *= static_cast<float>(m_pAnimation->getLoops());
        const auto loopNumber = static_cast<unsigned int>(t);
        if (loopNumber > m_uExecutedLoops) {
            m_nNextFrame = 0;
            ++m_uExecutedLoops;
        }
        t = std::fmod(t, 1.0f);
    }
    // The frame handler is a script: it may stop this action, release its sprite or drop the
    // last reference to the action. Both stay alive until the loop is done.
    retain();
    CCArray* frames = m_pAnimation->getFrames();
    const unsigned int numberOfFrames = frames->count();
    // Goes on from the first frame not yet shown. With starts 0, 0.25 and 0.75, a step from 0.2 to
    // 0.8 shows frames 1 and 2 in this one pass.
    for (unsigned int index = m_nNextFrame; index < numberOfFrames && index < m_splitTimes.size(); ++index) {
        if (m_splitTimes[index] > t) {
            break;
        }
        // Read again for every frame: whatever a frame change sets off may have stopped the action.
        auto* sprite = dynamic_cast<CCSprite*>(m_pTarget);
        if (sprite == nullptr) {
            break;
        }
        sprite->setDisplayFrame(
            static_cast<CCAnimationFrame*>(frames->objectAtIndex(index))->getSpriteFrame());
        // The cursor passes the frame before the script runs, so a handler that leads back into
        // update does not get the same frame twice.
        m_nNextFrame = index + 1;
        if (m_nFrameScriptHandler != 0) {
            if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
                sprite->retain();
                // A sprite that was not running before the call must not count as ended merely
                // because it is not running afterwards.
                const bool wasRunning = sprite->isRunning();
                engine->executeFunctionWithInt(m_nFrameScriptHandler, static_cast<int>(index));
                // Stopped, or its sprite taken off the screen: the frames left are not shown.
                const bool ended = m_pTarget != sprite || (wasRunning && !sprite->isRunning());
                sprite->release();
                if (ended) {
                    break;
                }
            }
        }
    }
    release();
}

}  // namespace cocos2d
