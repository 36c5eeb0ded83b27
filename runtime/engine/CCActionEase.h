#pragma once

#include "CCActionInterval.h"

namespace cocos2d {

// Plays an inner action with its progress reshaped by an easing curve; the base passes the
// progress through unchanged.
class CCActionEase : public CCActionInterval {
public:
    ~CCActionEase() override;

    // Null for a null action.
    static CCActionEase* create(CCActionInterval* pAction);
    bool initWithAction(CCActionInterval* pAction);

    CCActionInterval* getInnerAction() const { return m_pInner; }

    CCActionEase* copy() const override;
    CCActionInterval* reverse() const override;
    void startWithTarget(CCNode* pTarget) override;
    void stop() override;
    void update(float time) override;

protected:
    CCActionInterval* m_pInner = nullptr;
};

}  // namespace cocos2d
