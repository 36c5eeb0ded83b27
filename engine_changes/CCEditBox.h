#pragma once

#include <memory>

#include "CCEditBoxImpl.h"
#include "CCGeometry.h"
#include "CCNode.h"

namespace cocos2d::extension {

// A text input box over the platform's edit-box implementation. Only what scripts reach through
// the native modules is here.
class CCEditBox : public CCNode {
public:
    static CCEditBox* create(const CCSize& size);
    bool initWithSize(const CCSize& size);

    // Forwarded to the implementation, which does nothing on this platform.
    void setLabelVisible(bool visible);
    CCEditBoxImpl* getEditBoxImpl() const { return m_pEditBoxImpl.get(); }

private:
    std::unique_ptr<CCEditBoxImpl> m_pEditBoxImpl;
};

}  // namespace cocos2d::extension
