#pragma once

#include "CCGeometry.h"
#include "CCObject.h"
#include "CCSpriteFrame.h"
#include "ccTypes.h"

namespace cocos2d::extension {

// One keyframe of a CocosBuilder timeline: its time in seconds and the property's value there.
// The value is read by the property's kind: a point ("position", "scale", "skew"), a number
// ("rotation", "rotationX", "rotationY", "opacity"), a colour ("color"), a flag ("visible") or a
// sprite frame ("displayFrame", retained).
class CCBKeyframe : public CCObject {
public:
    static CCBKeyframe* create(float time) {
        auto* keyframe = new CCBKeyframe();
        keyframe->m_fTime = time;
        keyframe->autorelease();
        return keyframe;
    }
    ~CCBKeyframe() override { setSpriteFrame(nullptr); }

    float getTime() const { return m_fTime; }
    void setTime(float time) { m_fTime = time; }

    const CCPoint& getPoint() const { return m_point; }
    void setPoint(const CCPoint& point) { m_point = point; }
    float getNumber() const { return m_fNumber; }
    void setNumber(float number) { m_fNumber = number; }
    const ccColor3B& getColor() const { return m_color; }
    void setColor(const ccColor3B& color) { m_color = color; }
    bool getFlag() const { return m_bFlag; }
    void setFlag(bool flag) { m_bFlag = flag; }
    CCSpriteFrame* getSpriteFrame() const { return m_pSpriteFrame; }
    void setSpriteFrame(CCSpriteFrame* frame) {
        if (frame != nullptr) {
            frame->retain();
        }
        if (m_pSpriteFrame != nullptr) {
            m_pSpriteFrame->release();
        }
        m_pSpriteFrame = frame;
    }

private:
    float m_fTime = 0.0f;
    CCPoint m_point;
    float m_fNumber = 0.0f;
    ccColor3B m_color = {255, 255, 255};
    bool m_bFlag = false;
    CCSpriteFrame* m_pSpriteFrame = nullptr;
};

}  // namespace cocos2d::extension
