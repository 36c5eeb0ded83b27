/*
 * Sets opacity from the remaining progress alone, so the target's opacity before the action plays
 * no part.
 */
#include "CCFadeOut.h"

#include "CCFadeIn.h"
#include "CCNode.h"
#include "CCProtocols.h"

namespace cocos2d {

CCFadeOut* CCFadeOut::create(float d) {
    auto* action = new CCFadeOut();
    action->initWithDuration(d);
    action->autorelease();
    return action;
}

CCFadeOut* CCFadeOut::copy() const {
    // Not autoreleased, unlike the result of create: the caller owns the copy.
    auto* copied = new CCFadeOut();
    copied->initWithDuration(m_fDuration);
    return copied;
}

CCActionInterval* CCFadeOut::reverse() const {
    return CCFadeIn::create(m_fDuration);
}

void CCFadeOut::update(float time) {
    if (auto* coloured = dynamic_cast<CCRGBAProtocol*>(m_pTarget)) {
        // The cast drops the fraction: progress 0.25 gives 191.
        coloured->setOpacity(static_cast<GLubyte>(255.0f * (1.0f - time)));
    }
}

}  // namespace cocos2d
