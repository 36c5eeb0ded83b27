#pragma once

#include <vector>

#include "CCObject.h"
#include "EGLTouchDelegate.h"

namespace cocos2d {

class CCSet;
class CCTouchDelegate;
class CCTouchHandler;

// Number of touch phases (CCTOUCHBEGAN .. CCTOUCHCANCELLED of CCScriptSupport.h).
inline constexpr unsigned int ccTouchMax = 4;

// The director's touch dispatcher, the GL view's touch delegate.
//
// Targeted handlers come first, by ascending priority (equal priorities in registration order);
// each touch goes to them one at a time: in the began phase a handler that returns true claims the
// touch and then gets its moved, ended and cancelled phases; a claimed touch that the handler
// swallows goes no further. Standard handlers then get the touches nobody swallowed, as a set.
//
// Delegates may add and remove registrations, and call touches() again, while a dispatch runs:
// changes wait until the outermost dispatch ends, and a delegate whose removal is waiting is not
// called any more.
class CCTouchDispatcher : public CCObject, public EGLTouchDelegate {
public:
    CCTouchDispatcher();
    ~CCTouchDispatcher() override;

    bool init() { return true; }

    bool isDispatchEvents() const { return m_bDispatchEvents; }
    void setDispatchEvents(bool bDispatchEvents) { m_bDispatchEvents = bDispatchEvents; }

    // A delegate already registered (of either kind) is not added again.
    void addStandardDelegate(CCTouchDelegate* pDelegate, int nPriority);
    void addTargetedDelegate(CCTouchDelegate* pDelegate, int nPriority, bool bSwallowsTouches);
    // Harmless for a delegate that is not registered.
    void removeDelegate(CCTouchDelegate* pDelegate);
    void removeAllDelegates();
    void setPriority(int nPriority, CCTouchDelegate* pDelegate);
    // The registration of a delegate (targeted first, then standard), or null.
    CCTouchHandler* findHandler(CCTouchDelegate* pDelegate);

    // Dispatches a set of touches in one phase (CCTOUCHBEGAN .. CCTOUCHCANCELLED). Controls call it
    // directly to re-dispatch a touch from inside their own handler: it is not debounced, since the
    // outer began has just restarted the scene's count.
    void touches(CCSet* pTouches, CCEvent* pEvent, unsigned int uIndex);

    // The GL view's entries; each dispatches when event dispatching is on. New touches are
    // debounced by the running scene's drawn frames: below kCCTouchBeganFrameThreshold the whole
    // set is dropped (and without a running scene too); otherwise the scene's count starts again
    // at 0. Moved, ended and cancelled touches are never held back, also for a dropped began.
    void touchesBegan(CCSet* touches, CCEvent* pEvent) override;
    void touchesMoved(CCSet* touches, CCEvent* pEvent) override;
    void touchesEnded(CCSet* touches, CCEvent* pEvent) override;
    void touchesCancelled(CCSet* touches, CCEvent* pEvent) override;

    // Registrations in dispatch order, for tests.
    const std::vector<CCTouchHandler*>& targetedHandlers() const { return m_targetedHandlers; }
    const std::vector<CCTouchHandler*>& standardHandlers() const { return m_standardHandlers; }

    // Drops every registration and pending change and switches dispatching on.
    void resetForTesting();

private:
    void forceAddHandler(CCTouchHandler* pHandler, std::vector<CCTouchHandler*>& handlers);
    void forceRemoveDelegate(CCTouchDelegate* pDelegate);
    void forceRemoveAllDelegates();
    bool isRegistered(CCTouchDelegate* pDelegate) const;
    bool isRemovalPending(CCTouchDelegate* pDelegate) const;
    // Not waiting for its removal: the delegate is still called.
    bool isActive(CCTouchDelegate* pDelegate) const;
    void dispatchToTargeted(CCSet* pTouches, CCSet* pUnswallowed, CCEvent* pEvent, unsigned int uIndex);
    void dispatchToStandard(CCSet* pTouches, CCEvent* pEvent, unsigned int uIndex);
    void applyPendingChanges();

    std::vector<CCTouchHandler*> m_targetedHandlers;
    std::vector<CCTouchHandler*> m_standardHandlers;
    // Dispatches running (nested when a delegate re-dispatches).
    int m_nDispatchDepth = 0;
    std::vector<CCTouchHandler*> m_handlersToAdd;
    std::vector<CCTouchDelegate*> m_delegatesToRemove;
    bool m_bToQuit = false;
    bool m_bDispatchEvents = true;
};

}  // namespace cocos2d
