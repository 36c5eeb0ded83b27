#pragma once

#include "CCActionInterval.h"

namespace cocos2d {

class CCArray;

// Two actions at the same time, as long as the longer of them; the shorter one is followed by a
// delay. Longer spawns nest pairs.
class CCSpawn : public CCActionInterval {
public:
    ~CCSpawn() override;

    // The actions, ending with a null. Null without any action.
    static CCSpawn* create(CCFiniteTimeAction* pAction1, ...);
    // Null for a null or empty array.
    static CCSpawn* create(CCArray* arrayOfActions);
    // Null when either action is null.
    static CCSpawn* createWithTwoActions(CCFiniteTimeAction* pAction1, CCFiniteTimeAction* pAction2);
    bool initWithTwoActions(CCFiniteTimeAction* pAction1, CCFiniteTimeAction* pAction2);

    CCSpawn* copy() const override;
    CCActionInterval* reverse() const override;
    void startWithTarget(CCNode* pTarget) override;
    void stop() override;
    void update(float t) override;

private:
    CCFiniteTimeAction* m_pOne = nullptr;
    CCFiniteTimeAction* m_pTwo = nullptr;
};

}  // namespace cocos2d
