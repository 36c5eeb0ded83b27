#pragma once

#include "CCActionEase.h"

namespace cocos2d {

// An easing whose curve has a rate (the power of t).
class CCEaseRateAction : public CCActionEase {
public:
    bool initWithAction(CCActionInterval* pAction, float fRate);

    float getRate() const { return m_fRate; }
    void setRate(float rate) { m_fRate = rate; }

protected:
    // Copies and reverses of the easings: the same easing around another inner action.
    template <typename Ease>
    static Ease* copyAround(const CCActionInterval* inner, float rate) {
        CCAction* innerCopy = inner->copy();
        if (innerCopy == nullptr) {
            return nullptr;
        }
        auto* copied = new Ease();
        copied->initWithAction(static_cast<CCActionInterval*>(innerCopy), rate);
        innerCopy->release();
        return copied;
    }

    float m_fRate = 1.0f;
};

}  // namespace cocos2d
