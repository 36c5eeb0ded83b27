#include "extensions/src/action/LabelAction.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "CCNode.h"
#include "CCProtocols.h"

using namespace cocos2d;

namespace {

// The label's leading number as the label shows it: leading blanks, a sign, the digits; 0 when
// there are none. Beyond an int it holds at the int's limit, as a label of an int would.
std::int64_t leadingNumber(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return value;
}

}  // namespace

LabelAction* LabelAction::create(float duration, int targetValue) {
    auto* action = new LabelAction();
    if (!action->initWithDuration(duration, targetValue)) {
        action->release();
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool LabelAction::initWithDuration(float duration, int targetValue) {
    if (!CCActionInterval::initWithDuration(duration)) {
        return false;
    }
    m_targetValue = targetValue;
    return true;
}

void LabelAction::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    m_pLabel = dynamic_cast<CCLabelProtocol*>(pTarget);
    m_startValue = m_pLabel != nullptr ? leadingNumber(m_pLabel->getString()) : 0;
    m_delta = m_targetValue - m_startValue;
}

void LabelAction::update(float time) {
    if (getTarget() == nullptr || m_pLabel == nullptr || m_startValue >= m_targetValue) {
        return;
    }
    const std::int64_t shown =
        time >= 1.0f ? m_targetValue
                     : m_startValue + static_cast<std::int64_t>(std::trunc(static_cast<double>(time) *
                                                                           static_cast<double>(m_delta)));
    char text[24];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(shown));
    m_pLabel->setString(text);
}
