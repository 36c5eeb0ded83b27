#pragma once

#include <cstdint>

#include "CCActionInterval.h"

namespace cocos2d {
class CCLabelProtocol;
}

// Counts a label's number up to a target over the duration. Runs on any label with the engine's
// text interface (CCLabelTTF, CCLabelBMFont, CCLabelTTFEx); on another node it does nothing. It
// never counts down: a label at or above the target keeps its text.
class LabelAction : public cocos2d::CCActionInterval {
public:
    static LabelAction* create(float duration, int targetValue);

    void startWithTarget(cocos2d::CCNode* pTarget) override;
    void update(float time) override;

    std::int64_t getStartValue() const { return m_startValue; }

private:
    bool initWithDuration(float duration, int targetValue);

    // In 64 bits, and the step in double precision: a count of a game currency past 2^24 would
    // otherwise end beside its target, and target − start can pass the range of an int.
    std::int64_t m_startValue = 0;
    std::int64_t m_targetValue = 0;
    std::int64_t m_delta = 0;
    cocos2d::CCLabelProtocol* m_pLabel = nullptr;
};
