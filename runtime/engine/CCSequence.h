#pragma once

#include "CCActionInterval.h"

namespace cocos2d {

class CCArray;

// Two actions one after the other; longer sequences nest pairs. The first action's share of the
// duration is its split: progress below it plays the first action, above it the second. A first
// action skipped over in one big step still runs to its end before the second starts.
class CCSequence : public CCActionInterval {
public:
    ~CCSequence() override;

    // The actions, ending with a null. Null without any action.
    static CCSequence* create(CCFiniteTimeAction* pAction1, ...);
    // Null for a null or empty array.
    static CCSequence* create(CCArray* arrayOfActions);
    // Null when either action is null.
    static CCSequence* createWithTwoActions(CCFiniteTimeAction* pActionOne, CCFiniteTimeAction* pActionTwo);
    bool initWithTwoActions(CCFiniteTimeAction* pActionOne, CCFiniteTimeAction* pActionTwo);

    CCSequence* copy() const override;
    CCActionInterval* reverse() const override;
    void startWithTarget(CCNode* pTarget) override;
    void stop() override;
    void update(float t) override;

private:
    CCFiniteTimeAction* m_pActions[2] = {nullptr, nullptr};
    float m_split = 0.0f;
    int m_last = -1;
};

}  // namespace cocos2d
