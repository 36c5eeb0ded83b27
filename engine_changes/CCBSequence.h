#pragma once

#include <string>

#include "CCObject.h"

namespace cocos2d::extension {

// A named timeline of a CocosBuilder document: its length in seconds and the sequence that
// follows it when it completes (-1 for none).
class CCBSequence : public CCObject {
public:
    static CCBSequence* create(int sequenceId, const std::string& name, float duration,
                               int chainedSequenceId = -1) {
        auto* sequence = new CCBSequence();
        sequence->m_nSequenceId = sequenceId;
        sequence->m_name = name;
        sequence->m_fDuration = duration;
        sequence->m_nChainedSequenceId = chainedSequenceId;
        sequence->autorelease();
        return sequence;
    }

    int getSequenceId() const { return m_nSequenceId; }
    const std::string& getName() const { return m_name; }
    float getDuration() const { return m_fDuration; }
    int getChainedSequenceId() const { return m_nChainedSequenceId; }

private:
    int m_nSequenceId = 0;
    std::string m_name;
    float m_fDuration = 0.0f;
    int m_nChainedSequenceId = -1;
};

}  // namespace cocos2d::extension
