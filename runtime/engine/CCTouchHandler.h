#pragma once

#include "CCObject.h"

namespace cocos2d {

class CCTouchDelegate;

// A delegate's registration with the touch dispatcher. It holds a reference to the delegate's
// engine object, so that a delegate is never called after it died.
class CCTouchHandler : public CCObject {
public:
    ~CCTouchHandler() override;

    CCTouchDelegate* getDelegate() const { return m_pDelegate; }
    int getPriority() const { return m_nPriority; }
    void setPriority(int nPriority) { m_nPriority = nPriority; }

protected:
    CCTouchHandler(CCTouchDelegate* pDelegate, int nPriority);

private:
    CCTouchDelegate* m_pDelegate;
    CCObject* m_pDelegateObject;
    int m_nPriority;
};

}  // namespace cocos2d
