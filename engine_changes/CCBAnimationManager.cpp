/*
 * Turns a sequence's keyframes into actions and runs them on the nodes. A start by name looks up
 * the id; the start by id stops what runs, lets runKeyframes build the actions of each property
 * through propertyAction, and gives the root node a delay that ends in sequenceCompleted. That
 * reports to the callback and may start the chained sequence, which closes the circle.
 * m_nRunningSequenceId carries the sequence from its start to its completion. The root node and
 * the sequences must be set before a run.
 */
#include "CCBAnimationManager.h"

#include <cmath>

#include "CCArray.h"
#include "CCBSetSpriteFrame.h"
#include "CCCallFunc.h"
#include "CCCommon.h"
#include "CCDelayTime.h"
#include "CCFadeTo.h"
#include "CCHide.h"
#include "CCMoveTo.h"
#include "CCRotateTo.h"
#include "CCScaleTo.h"
#include "CCSequence.h"
#include "CCShow.h"
#include "CCTintTo.h"

namespace cocos2d::extension {

CCBAnimationManager* CCBAnimationManager::create() {
    auto* manager = new CCBAnimationManager();
    manager->autorelease();
    return manager;
}

CCBAnimationManager::~CCBAnimationManager() {
    for (CCBSequence* sequence : m_sequences) {
        sequence->release();
    }
    for (auto& [node, sequences] : m_nodeSequences) {
        for (auto& [sequenceId, properties] : sequences) {
            for (CCBSequenceProperty* property : properties) {
                property->release();
            }
        }
        // One release for each map entry, matching the single retain a node gets however many
        // properties it has.
        node->release();
    }
    if (m_pCompletedTarget != nullptr) {
        m_pCompletedTarget->release();
    }
}

void CCBAnimationManager::addSequence(CCBSequence* sequence) {
    if (sequence == nullptr) {
        return;
    }
    sequence->retain();
    m_sequences.push_back(sequence);
}

// The first match wins, so a second sequence added under the same id is never found here.
CCBSequence* CCBAnimationManager::getSequence(int sequenceId) const {
    for (CCBSequence* sequence : m_sequences) {
        if (sequence->getSequenceId() == sequenceId) {
            return sequence;
        }
    }
    return nullptr;
}

void CCBAnimationManager::addNodeSequenceProperty(CCNode* node, int sequenceId,
                                                  CCBSequenceProperty* property) {
    if (node == nullptr || property == nullptr) {
        return;
    }
    // Tested before operator[] below inserts the key; afterwards the node would look known and
    // miss its retain.
    if (m_nodeSequences.find(node) == m_nodeSequences.end()) {
        node->retain();
    }
    property->retain();
    m_nodeSequences[node][sequenceId].push_back(property);
}

void CCBAnimationManager::setTimeScale(float timeScale) {
    // NaN needs a test of its own: NaN < 0 is false, so the clamp below would let it through.
    if (std::isnan(timeScale)) {
        m_fTimeScale = 1.0f;
    } else {
        m_fTimeScale = timeScale < 0.0f ? 0.0f : timeScale;
    }
}

// Builds an action that reaches the keyframe's value after duration seconds. The tweening actions
// take no start value: they set out from what the node has when they begin, so successive ones
// join up.
CCActionInterval* CCBAnimationManager::propertyAction(const std::string& propName, CCBKeyframe* keyframe,
                                                      float duration, CCNode* node) const {
    if (propName == "rotation") {
        return CCRotateTo::create(duration, keyframe->getNumber());
    }
    if (propName == "opacity") {
        // The number must lie within 0 to 255 to fit the byte; the cast drops a fraction, so 127.9
        // becomes 127.
        return CCFadeTo::create(duration, static_cast<GLubyte>(keyframe->getNumber()));
    }
    if (propName == "color") {
        const ccColor3B& color = keyframe->getColor();
        return CCTintTo::create(duration, color.r, color.g, color.b);
    }
    if (propName == "visible") {
        CCFiniteTimeAction* change = keyframe->getFlag() ? static_cast<CCFiniteTimeAction*>(CCShow::create())
                                                         : static_cast<CCFiniteTimeAction*>(CCHide::create());
        // A flag has no values in between: the node keeps its old state through the delay and
        // changes at the end of it, when the keyframe is due.
        return CCSequence::createWithTwoActions(CCDelayTime::create(duration), change);
    }
    if (propName == "displayFrame") {
        return CCSequence::createWithTwoActions(CCDelayTime::create(duration),
                                                CCBSetSpriteFrame::create(keyframe->getSpriteFrame()));
    }
    if (propName == "position") {
        return CCMoveTo::create(duration, keyframe->getPoint());
    }
    if (propName == "scale") {
        return CCScaleTo::create(duration, keyframe->getPoint().x, keyframe->getPoint().y);
    }
    // The nodes of this engine have no separate x/y rotation or skew: the action only takes its
    // time, so the keyframes after it still start when the timeline says.
    if (propName == "rotationX" || propName == "rotationY" || propName == "skew") {
        return CCDelayTime::create(duration);
    }
    CCLog("CCBReader: Failed to create animation for property: %s", propName.c_str());
    return nullptr;
}

CCActionInterval* CCBAnimationManager::getAction(CCBKeyframe* pKeyframe0, CCBKeyframe* pKeyframe1,
                                                 const char* pPropName, CCNode* pNode) {
    if (pKeyframe1 == nullptr || pPropName == nullptr) {
        return nullptr;
    }
    const float startTime = pKeyframe0 != nullptr ? pKeyframe0->getTime() : 0.0f;
    // Keyframes at 0.5 s and 1.5 s with a time scale of 2 give an action of 2 s.
    const float duration = (pKeyframe1->getTime() - startTime) * m_fTimeScale;
    return propertyAction(pPropName, pKeyframe1, duration, pNode);
}

// Starts up to two actions side by side: one that brings the node to the first keyframe's value,
// and a chain that waits for that keyframe's time and then goes from pair to pair.
void CCBAnimationManager::runKeyframes(CCNode* node, CCBSequenceProperty* property, float tweenDuration) {
    CCArray* keyframes = property->getKeyframes();
    const unsigned int count = keyframes->count();
    if (count == 0) {
        return;
    }
    auto* first = static_cast<CCBKeyframe*>(keyframes->objectAtIndex(0));
    // The way to the first value: over the tween when there is one, at once otherwise.
    if (CCActionInterval* toFirst = propertyAction(property->getName(), first, tweenDuration, node)) {
        node->runAction(toFirst);
    }
    if (count < 2) {
        return;
    }
    CCArray* actions = CCArray::create();
    // With the first keyframe at 0.5 s and a tween of 0.25 s the chain waits 0.75 s.
    const float timeFirst = first->getTime() + tweenDuration;
    if (timeFirst > 0.0f) {
        actions->addObject(CCDelayTime::create(timeFirst));
    }
    // Writing index + 1 < count avoids subtracting from an unsigned count. Three keyframes give
    // two actions, 0 to 1 and 1 to 2.
    for (unsigned int index = 0; index + 1 < count; ++index) {
        auto* from = static_cast<CCBKeyframe*>(keyframes->objectAtIndex(index));
        auto* to = static_cast<CCBKeyframe*>(keyframes->objectAtIndex(index + 1));
        if (CCActionInterval* action = getAction(from, to, property->getName().c_str(), node)) {
            actions->addObject(action);
        }
    }
    if (actions->count() > 0) {
        node->runAction(CCSequence::create(actions));
    }
}

void CCBAnimationManager::runAnimationsForSequenceIdTweenDuration(int nSeqId, float fTweenDuration) {
    CCBSequence* sequence = getSequence(nSeqId);
    if (sequence == nullptr) {
        CCLog("CCBAnimationManager: no sequence %d", nSeqId);
        return;
    }
    if (m_pRootNode == nullptr) {
        CCLog("CCBAnimationManager: no root node to run sequence %d on", nSeqId);
        return;
    }
    // This also drops the pending completion of a sequence still running, so an interrupted
    // sequence does not report its end.
    m_pRootNode->stopAllActions();
    for (auto& [node, sequences] : m_nodeSequences) {
        // Nodes without properties in the new sequence are stopped too, or they would go on
        // playing the old one.
        node->stopAllActions();
        const auto found = sequences.find(nSeqId);
        if (found == sequences.end()) {
            continue;
        }
        for (CCBSequenceProperty* property : found->second) {
            runKeyframes(node, property, fTweenDuration);
        }
    }
    // A tween of 0.25 s, a duration of 2 s and a time scale of 1.5 complete after 3.25 s.
    const float completionDelay = fTweenDuration + sequence->getDuration() * m_fTimeScale;
    // Must follow the loop: the root may be among the animated nodes, and its stopAllActions there
    // would remove this action as well.
    m_pRootNode->runAction(CCSequence::createWithTwoActions(
        CCDelayTime::create(completionDelay),
        CCCallFunc::create(this, callfunc_selector(CCBAnimationManager::sequenceCompleted))));
    m_nRunningSequenceId = nSeqId;
    m_runningSequenceName = sequence->getName();
}

void CCBAnimationManager::runAnimationsForSequenceNamed(const char* pName) {
    runAnimationsForSequenceNamedTweenDuration(pName, 0.0f);
}

void CCBAnimationManager::runAnimationsForSequenceNamedTweenDuration(const char* pName,
                                                                     float fTweenDuration) {
    for (CCBSequence* sequence : m_sequences) {
        // A null name matches nothing and ends in the log line below.
        if (pName != nullptr && sequence->getName() == pName) {
            runAnimationsForSequenceIdTweenDuration(sequence->getSequenceId(), fTweenDuration);
            return;
        }
    }
    CCLog("CCBAnimationManager: no sequence named %s", pName != nullptr ? pName : "(null)");
}

void CCBAnimationManager::setAnimationCompletedCallback(CCObject* target, SEL_CallFunc callbackFunc) {
    if (target != nullptr) {
        // Retained before the old target is released, so setting the same target again cannot
        // destroy it. A null target clears the callback.
        target->retain();
    }
    if (m_pCompletedTarget != nullptr) {
        m_pCompletedTarget->release();
    }
    m_pCompletedTarget = target;
    m_completedCallback = target != nullptr ? callbackFunc : nullptr;
}

void CCBAnimationManager::sequenceCompleted() {
    // The callback is a script that may drop the last owner of this manager.
    retain();
    // Looked up while the id is still known. The pointer stays good through the callback, as
    // m_sequences gives up its entries in the destructor alone and the retain above holds that
    // off.
    CCBSequence* completed = getSequence(m_nRunningSequenceId);
    m_lastCompletedSequenceName = m_runningSequenceName;
    // Cleared before the callback, so that a sequence started from inside it keeps its own id and
    // name.
    m_nRunningSequenceId = -1;
    m_runningSequenceName.clear();
    // It may also replace itself: the target lives through the call.
    if (CCObject* target = m_pCompletedTarget; target != nullptr && m_completedCallback != nullptr) {
        target->retain();
        (target->*m_completedCallback)();
        target->release();
    }
    // The chain comes after the callback and stops the nodes' actions first, so it takes over from
    // a sequence the callback has started.
    if (completed != nullptr && completed->getChainedSequenceId() != -1) {
        runAnimationsForSequenceIdTweenDuration(completed->getChainedSequenceId(), 0.0f);
    }
    release();
}

}  // namespace cocos2d::extension
