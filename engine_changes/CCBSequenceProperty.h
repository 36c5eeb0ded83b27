/*
 * Pairs a property's name with an array of keyframes that it owns from create to destruction.
 * Keyframes are appended as they come, without sorting, so the caller must add them by rising
 * time: the time between neighbours becomes the length of an action.
 */
#pragma once

#include <string>

#include "CCArray.h"
#include "CCBKeyframe.h"
#include "CCObject.h"

namespace cocos2d::extension {

// The keyframes of one property of one node in one sequence, in time order.
class CCBSequenceProperty : public CCObject {
public:
    static CCBSequenceProperty* create(const std::string& name) {
        auto* property = new CCBSequenceProperty();
        property->m_name = name;
        property->m_pKeyframes = new CCArray();
        property->autorelease();
        return property;
    }
    ~CCBSequenceProperty() override {
        if (m_pKeyframes != nullptr) {
            m_pKeyframes->release();
        }
    }

    const std::string& getName() const { return m_name; }
    CCArray* getKeyframes() const { return m_pKeyframes; }
    void addKeyframe(CCBKeyframe* keyframe) { m_pKeyframes->addObject(keyframe); }

private:
    std::string m_name;
    CCArray* m_pKeyframes = nullptr;
};

}  // namespace cocos2d::extension
