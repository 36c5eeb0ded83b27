#pragma once

#include <map>
#include <string>
#include <vector>

#include "CCActionInterval.h"
#include "CCBKeyframe.h"
#include "CCBSequence.h"
#include "CCBSequenceProperty.h"
#include "CCNode.h"
#include "CCObject.h"

namespace cocos2d::extension {

// Plays the timelines of a CocosBuilder document on its nodes. Each node's properties in a
// sequence become actions between successive keyframes; the root node runs the wait for the
// sequence's end, then the completion callback and the chained sequence.
//
// The time scale stretches the timeline: every keyframe pair's action lasts (t1 - t0) x scale and
// the completion comes tween + duration x scale after the start. The tween towards the first
// keyframe and the wait before the first keyframe keep their own lengths. A scale that is not a
// number counts as 1 and a negative one as 0. It applies to sequences started after it is set.
//
// Nodes and properties given to the manager are retained by it; the root node is not (it owns
// the manager in a document).
class CCBAnimationManager : public CCObject {
public:
    static CCBAnimationManager* create();
    ~CCBAnimationManager() override;

    CCNode* getRootNode() const { return m_pRootNode; }
    void setRootNode(CCNode* pRootNode) { m_pRootNode = pRootNode; }

    void addSequence(CCBSequence* sequence);
    CCBSequence* getSequence(int sequenceId) const;
    void addNodeSequenceProperty(CCNode* node, int sequenceId, CCBSequenceProperty* property);

    float getTimeScale() const { return m_fTimeScale; }
    void setTimeScale(float timeScale);

    // The action from keyframe0 (none: time 0) to keyframe1 for the property on the node; null
    // for a property this engine does not animate.
    CCActionInterval* getAction(CCBKeyframe* pKeyframe0, CCBKeyframe* pKeyframe1, const char* pPropName,
                                CCNode* pNode);

    void runAnimationsForSequenceIdTweenDuration(int nSeqId, float fTweenDuration);
    void runAnimationsForSequenceNamed(const char* pName);
    void runAnimationsForSequenceNamedTweenDuration(const char* pName, float fTweenDuration);

    // Called with each completed sequence. The target is retained; a new one replaces (and
    // releases) the previous one.
    void setAnimationCompletedCallback(CCObject* target, SEL_CallFunc callbackFunc);
    const std::string& getRunningSequenceName() const { return m_runningSequenceName; }
    const std::string& getLastCompletedSequenceName() const { return m_lastCompletedSequenceName; }

    void sequenceCompleted();

private:
    CCBAnimationManager() = default;

    CCActionInterval* propertyAction(const std::string& propName, CCBKeyframe* keyframe, float duration,
                                     CCNode* node) const;
    void runKeyframes(CCNode* node, CCBSequenceProperty* property, float tweenDuration);

    CCNode* m_pRootNode = nullptr;
    std::vector<CCBSequence*> m_sequences;
    std::map<CCNode*, std::map<int, std::vector<CCBSequenceProperty*>>> m_nodeSequences;
    float m_fTimeScale = 1.0f;
    int m_nRunningSequenceId = -1;
    std::string m_runningSequenceName;
    std::string m_lastCompletedSequenceName;
    CCObject* m_pCompletedTarget = nullptr;
    SEL_CallFunc m_completedCallback = nullptr;
};

}  // namespace cocos2d::extension
