#pragma once

#include "CCActionInstant.h"
#include "CCSpriteFrame.h"

namespace cocos2d::extension {

// A timeline's "displayFrame" keyframe: shows its frame on the target sprite at once.
class CCBSetSpriteFrame : public CCActionInstant {
public:
    static CCBSetSpriteFrame* create(CCSpriteFrame* pSpriteFrame);
    ~CCBSetSpriteFrame() override;

    CCBSetSpriteFrame* copy() const override;
    void update(float time) override;

private:
    CCSpriteFrame* m_pSpriteFrame = nullptr;
};

}  // namespace cocos2d::extension
