#pragma once

#include "CCObject.h"

namespace cocos2d {

// An integer as an engine object.
class CCInteger : public CCObject {
public:
    explicit CCInteger(int v) : m_nValue(v) {}
    static CCInteger* create(int v);
    int getValue() const { return m_nValue; }

private:
    int m_nValue;
};

}  // namespace cocos2d
