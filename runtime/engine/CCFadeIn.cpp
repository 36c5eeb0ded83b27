/*
 * Sets opacity from progress alone, so the target's opacity before the action plays no part.
 */
#include "CCFadeIn.h"

#include "CCFadeOut.h"
#include "CCNode.h"
#include "CCProtocols.h"

namespace cocos2d {

CCFadeIn* CCFadeIn::create(float d) {
    auto* action = new CCFadeIn();
    action->initWithDuration(d);
    action->autorelease();
    return action;
}

CCFadeIn* CCFadeIn::copy() const {
    // Not autoreleased, unlike the result of create: the caller owns the copy.
    auto* copied = new CCFadeIn();
    copied->initWithDuration(m_fDuration);
    return copied;
}

CCActionInterval* CCFadeIn::reverse() const {
    return CCFadeOut::create(m_fDuration);
}

void CCFadeIn::update(float time) {
    if (auto* coloured = dynamic_cast<CCRGBAProtocol*>(m_pTarget)) {
        // The cast drops the fraction: progress 0.5 gives 127.
        coloured->setOpacity(static_cast<GLubyte>(255.0f * time));
    }
}

}  // namespace cocos2d
