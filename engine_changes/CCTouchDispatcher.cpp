/*
 * Delivers touch sets to registered delegates, in ascending order of priority. The methods for the
 * four phases meet in touches(), which offers single touches to the targeted handlers first and
 * passes what they leave to the standard ones as a set. Delegates may add or remove registrations
 * from inside a call: while m_nDispatchDepth is above 0 such changes wait in m_delegatesToRemove,
 * m_handlersToAdd and m_bToQuit, and applyPendingChanges carries them out when the outermost
 * dispatch ends. The handler lists hold one reference per entry, and a delegate has at most one
 * registration across both lists.
 */
#include "CCTouchDispatcher.h"

#include <algorithm>

#include "CCDirector.h"
#include "CCScene.h"
#include "CCScriptSupport.h"
#include "CCSet.h"
#include "CCStandardTouchHandler.h"
#include "CCTargetedTouchHandler.h"
#include "CCTouch.h"
#include "CCTouchDelegateProtocol.h"

namespace cocos2d {

namespace {

// Handlers held for the length of a dispatch, so that a delegate that unregisters (and so drops
// the dispatcher's reference) is still alive until its call returns.
class RetainedHandlers {
public:
    // Works on its own copy of the list, so the destructor releases exactly the handlers retained
    // here, however the dispatcher's list has changed.
    explicit RetainedHandlers(const std::vector<CCTouchHandler*>& handlers) : m_handlers(handlers) {
        for (CCTouchHandler* handler : m_handlers) {
            handler->retain();
        }
    }
    ~RetainedHandlers() {
        for (CCTouchHandler* handler : m_handlers) {
            handler->release();
        }
    }
    RetainedHandlers(const RetainedHandlers&) = delete;
    RetainedHandlers& operator=(const RetainedHandlers&) = delete;
    const std::vector<CCTouchHandler*>& handlers() const { return m_handlers; }

private:
    std::vector<CCTouchHandler*> m_handlers;
};

CCTouchHandler* handlerOf(const std::vector<CCTouchHandler*>& handlers, CCTouchDelegate* pDelegate) {
    for (CCTouchHandler* handler : handlers) {
        if (handler->getDelegate() == pDelegate) {
            return handler;
        }
    }
    return nullptr;
}

// A registration asked for while a dispatch runs waits for its end. Removed and added again in the
// same dispatch, the registration simply stays.
void queueAddition(CCTouchHandler* handler, bool registered, std::vector<CCTouchDelegate*>& delegatesToRemove,
                   std::vector<CCTouchHandler*>& handlersToAdd) {
    // The two queues never name the same delegate: an addition first cancels a waiting removal,
    // and removeDelegate first cancels a waiting addition.
    CCTouchDelegate* delegate = handler->getDelegate();
    const auto pending = std::find(delegatesToRemove.begin(), delegatesToRemove.end(), delegate);
    if (pending != delegatesToRemove.end()) {
        delegatesToRemove.erase(pending);
        return;
    }
    if (registered || handlerOf(handlersToAdd, delegate) != nullptr) {
        return;
    }
    // The queue's own reference, given back when the handler leaves the queue.
    handler->retain();
    handlersToAdd.push_back(handler);
}

}  // namespace

CCTouchDispatcher::CCTouchDispatcher() = default;

CCTouchDispatcher::~CCTouchDispatcher() {
    forceRemoveAllDelegates();
    // Handlers still waiting to be added are in neither list, so their references are dropped
    // separately.
    for (CCTouchHandler* handler : m_handlersToAdd) {
        handler->release();
    }
}

void CCTouchDispatcher::addStandardDelegate(CCTouchDelegate* pDelegate, int nPriority) {
    if (pDelegate == nullptr) {
        return;
    }
    CCTouchHandler* handler = CCStandardTouchHandler::handlerWithDelegate(pDelegate, nPriority);
    // Inside a dispatch the handler is queued instead, so the new delegate does not receive the
    // touches now being delivered.
    if (m_nDispatchDepth == 0) {
        forceAddHandler(handler, m_standardHandlers);
        return;
    }
    queueAddition(handler, isRegistered(pDelegate), m_delegatesToRemove, m_handlersToAdd);
}

void CCTouchDispatcher::addTargetedDelegate(CCTouchDelegate* pDelegate, int nPriority,
                                            bool bSwallowsTouches) {
    if (pDelegate == nullptr) {
        return;
    }
    CCTouchHandler* handler =
        CCTargetedTouchHandler::handlerWithDelegate(pDelegate, nPriority, bSwallowsTouches);
    if (m_nDispatchDepth == 0) {
        forceAddHandler(handler, m_targetedHandlers);
        return;
    }
    queueAddition(handler, isRegistered(pDelegate), m_delegatesToRemove, m_handlersToAdd);
}

void CCTouchDispatcher::removeDelegate(CCTouchDelegate* pDelegate) {
    if (pDelegate == nullptr) {
        return;
    }
    if (m_nDispatchDepth == 0) {
        forceRemoveDelegate(pDelegate);
        return;
    }
    // Added and removed in the same dispatch: the addition is simply dropped.
    const auto pendingAdd = std::find_if(m_handlersToAdd.begin(), m_handlersToAdd.end(),
                                         [&](CCTouchHandler* h) { return h->getDelegate() == pDelegate; });
    if (pendingAdd != m_handlersToAdd.end()) {
        CCTouchHandler* handler = *pendingAdd;
        m_handlersToAdd.erase(pendingAdd);
        handler->release();
        return;
    }
    // Queued at most once: queueAddition erases a single entry to cancel a removal, and a
    // duplicate would still remove the delegate.
    if (isRegistered(pDelegate) && !isRemovalPending(pDelegate)) {
        m_delegatesToRemove.push_back(pDelegate);
    }
}

void CCTouchDispatcher::removeAllDelegates() {
    if (m_nDispatchDepth == 0) {
        forceRemoveAllDelegates();
    } else {
        // From here isActive() is false for every delegate, so the running dispatch calls nobody
        // else, and the lists are emptied at its end.
        m_bToQuit = true;
    }
}

void CCTouchDispatcher::setPriority(int nPriority, CCTouchDelegate* pDelegate) {
    for (auto* handlers : {&m_targetedHandlers, &m_standardHandlers}) {
        CCTouchHandler* handler = handlerOf(*handlers, pDelegate);
        if (handler == nullptr || handler->getPriority() == nPriority) {
            continue;
        }
        handler->setPriority(nPriority);
        // forceAddHandler's binary search needs the list sorted. The sort is stable: with A at 0,
        // B at 0 and C at 5, moving A to 5 gives B, A, C, with A staying ahead of C. A dispatch
        // already running keeps the order of its snapshot.
        std::stable_sort(handlers->begin(), handlers->end(), [](CCTouchHandler* a, CCTouchHandler* b) {
            return a->getPriority() < b->getPriority();
        });
    }
}

CCTouchHandler* CCTouchDispatcher::findHandler(CCTouchDelegate* pDelegate) {
    if (CCTouchHandler* handler = handlerOf(m_targetedHandlers, pDelegate)) {
        return handler;
    }
    return handlerOf(m_standardHandlers, pDelegate);
}

void CCTouchDispatcher::touches(CCSet* pTouches, CCEvent* pEvent, unsigned int uIndex) {
    if (pTouches == nullptr || uIndex >= ccTouchMax) {
        return;
    }
    // A delegate may start another dispatch from its call. The depth then goes 1, 2, 1, and
    // pending changes wait for 0, when no handler loop is running any more.
    ++m_nDispatchDepth;
    {
        // The touches that no targeted delegate swallows go on to the standard delegates.
        CCSet unswallowed(*pTouches);
        // Swallowed touches leave the copy, not pTouches: with three touches and one swallowed the
        // standard delegates get two, and with all swallowed they are not called.
        dispatchToTargeted(pTouches, &unswallowed, pEvent, uIndex);
        if (unswallowed.count() > 0) {
            dispatchToStandard(&unswallowed, pEvent, uIndex);
        }
    }
    --m_nDispatchDepth;
    if (m_nDispatchDepth == 0) {
        applyPendingChanges();
    }
}

void CCTouchDispatcher::dispatchToTargeted(CCSet* pTouches, CCSet* pUnswallowed, CCEvent* pEvent,
                                           unsigned int uIndex) {
    if (m_targetedHandlers.empty()) {
        return;
    }
    // Both handlers and touches are walked through copies, since a delegate's call may alter the
    // originals.
    const RetainedHandlers snapshot(m_targetedHandlers);
    const CCSet touches(*pTouches);
    for (CCObject* object : touches) {
        auto* touch = static_cast<CCTouch*>(object);
        for (CCTouchHandler* baseHandler : snapshot.handlers()) {
            auto* handler = static_cast<CCTargetedTouchHandler*>(baseHandler);
            CCTouchDelegate* delegate = handler->getDelegate();
            // Asked before each call, because an earlier delegate may have removed this one or all
            // of them.
            if (!isActive(delegate)) {
                continue;
            }
            bool claimed = false;
            // A touch is claimed when the began call returns true; the later phases reach just the
            // handlers holding that claim.
            if (uIndex == CCTOUCHBEGAN) {
                claimed = delegate->ccTouchBegan(touch, pEvent);
                if (claimed) {
                    handler->getClaimedTouches()->addObject(touch);
                }
            } else if (handler->getClaimedTouches()->containsObject(touch)) {
                claimed = true;
                switch (uIndex) {
                    case CCTOUCHMOVED:
                        delegate->ccTouchMoved(touch, pEvent);
                        break;
                    case CCTOUCHENDED:
                        delegate->ccTouchEnded(touch, pEvent);
                        // The claim ends with the touch; left in place, it would match if the same
                        // touch object came again.
                        handler->getClaimedTouches()->removeObject(touch);
                        break;
                    case CCTOUCHCANCELLED:
                        delegate->ccTouchCancelled(touch, pEvent);
                        handler->getClaimedTouches()->removeObject(touch);
                        break;
                    default:
                        break;
                }
            }
            // Read after the call: the delegate may have changed its mind while handling the touch.
            if (claimed && handler->isSwallowsTouches()) {
                pUnswallowed->removeObject(touch);
                // Handlers further down the order do not see a swallowed touch. One that is
                // claimed without swallowing is still offered to the next handler.
                break;
            }
        }
    }
}

void CCTouchDispatcher::dispatchToStandard(CCSet* pTouches, CCEvent* pEvent, unsigned int uIndex) {
    if (m_standardHandlers.empty()) {
        return;
    }
    const RetainedHandlers snapshot(m_standardHandlers);
    // Every active delegate gets the same set; there is no claiming or swallowing at this stage.
    for (CCTouchHandler* handler : snapshot.handlers()) {
        CCTouchDelegate* delegate = handler->getDelegate();
        if (!isActive(delegate)) {
            continue;
        }
        switch (uIndex) {
            case CCTOUCHBEGAN:
                delegate->ccTouchesBegan(pTouches, pEvent);
                break;
            case CCTOUCHMOVED:
                delegate->ccTouchesMoved(pTouches, pEvent);
                break;
            case CCTOUCHENDED:
                delegate->ccTouchesEnded(pTouches, pEvent);
                break;
            case CCTOUCHCANCELLED:
                delegate->ccTouchesCancelled(pTouches, pEvent);
                break;
            default:
                break;
        }
    }
}

void CCTouchDispatcher::touchesBegan(CCSet* touches, CCEvent* pEvent) {
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    // Before the first scene has been drawn there is nothing to touch: the set goes, as it does in
    // a scene's first frames.
    if (scene == nullptr || scene->getTouchBeganTime() < kCCTouchBeganFrameThreshold) {
        // Only the began phase is held back here. Later phases of a dropped touch still go
        // through, but targeted handlers ignore it because none has claimed it.
        return;
    }
    // Counted as accepted even when dispatching is off, so the debounce runs from this touch.
    scene->setTouchBeganTime(0);
    if (m_bDispatchEvents) {
        this->touches(touches, pEvent, CCTOUCHBEGAN);
    }
}

void CCTouchDispatcher::touchesMoved(CCSet* touches, CCEvent* pEvent) {
    if (m_bDispatchEvents) {
        this->touches(touches, pEvent, CCTOUCHMOVED);
    }
}

void CCTouchDispatcher::touchesEnded(CCSet* touches, CCEvent* pEvent) {
    if (m_bDispatchEvents) {
        this->touches(touches, pEvent, CCTOUCHENDED);
    }
}

void CCTouchDispatcher::touchesCancelled(CCSet* touches, CCEvent* pEvent) {
    if (m_bDispatchEvents) {
        this->touches(touches, pEvent, CCTOUCHCANCELLED);
    }
}

void CCTouchDispatcher::resetForTesting() {
    for (CCTouchHandler* handler : m_handlersToAdd) {
        handler->release();
    }
    m_handlersToAdd.clear();
    m_delegatesToRemove.clear();
    m_bToQuit = false;
    m_nDispatchDepth = 0;
    forceRemoveAllDelegates();
    m_bDispatchEvents = true;
}

void CCTouchDispatcher::forceAddHandler(CCTouchHandler* pHandler, std::vector<CCTouchHandler*>& handlers) {
    // Looks in both lists, so a delegate registered as targeted cannot also be added as standard;
    // the first registration stands.
    if (isRegistered(pHandler->getDelegate())) {
        return;
    }
    // After every handler of the same or a lower priority: equal priorities keep their order.
    const auto position = std::upper_bound(
        handlers.begin(), handlers.end(), pHandler->getPriority(),
        [](int priority, CCTouchHandler* existing) { return priority < existing->getPriority(); });
    pHandler->retain();
    // Into priorities -1, 0, 0, 5 a new 0 goes at index 3, just before the 5.
    handlers.insert(position, pHandler);
}

void CCTouchDispatcher::forceRemoveDelegate(CCTouchDelegate* pDelegate) {
    for (auto* handlers : {&m_targetedHandlers, &m_standardHandlers}) {
        const auto it = std::find_if(handlers->begin(), handlers->end(),
                                     [&](CCTouchHandler* h) { return h->getDelegate() == pDelegate; });
        if (it != handlers->end()) {
            CCTouchHandler* handler = *it;
            // Out of the list before the release, which may destroy the handler.
            handlers->erase(it);
            handler->release();
        }
    }
}

void CCTouchDispatcher::forceRemoveAllDelegates() {
    // Both lists are emptied before the first release, so code run by a handler's destruction
    // finds no stale entries.
    std::vector<CCTouchHandler*> released;
    released.swap(m_targetedHandlers);
    released.insert(released.end(), m_standardHandlers.begin(), m_standardHandlers.end());
    m_standardHandlers.clear();
    for (CCTouchHandler* handler : released) {
        handler->release();
    }
}

bool CCTouchDispatcher::isRegistered(CCTouchDelegate* pDelegate) const {
    return handlerOf(m_targetedHandlers, pDelegate) != nullptr ||
           handlerOf(m_standardHandlers, pDelegate) != nullptr;
}

bool CCTouchDispatcher::isActive(CCTouchDelegate* pDelegate) const {
    return !m_bToQuit && !isRemovalPending(pDelegate);
}

bool CCTouchDispatcher::isRemovalPending(CCTouchDelegate* pDelegate) const {
    return std::find(m_delegatesToRemove.begin(), m_delegatesToRemove.end(), pDelegate) !=
           m_delegatesToRemove.end();
}

void CCTouchDispatcher::applyPendingChanges() {
    const std::vector<CCTouchDelegate*> toRemove = std::move(m_delegatesToRemove);
    // A moved-from vector is in an unspecified state, so it is cleared explicitly.
    m_delegatesToRemove.clear();
    for (CCTouchDelegate* delegate : toRemove) {
        forceRemoveDelegate(delegate);
    }
    const std::vector<CCTouchHandler*> toAdd = std::move(m_handlersToAdd);
    m_handlersToAdd.clear();
    for (CCTouchHandler* handler : toAdd) {
        // The queue mixes both kinds of handler, so the type decides the list.
        if (dynamic_cast<CCTargetedTouchHandler*>(handler) != nullptr) {
            forceAddHandler(handler, m_targetedHandlers);
        } else {
            forceAddHandler(handler, m_standardHandlers);
        }
        // Gives back queueAddition's reference; forceAddHandler has taken its own if it kept the
        // handler.
        handler->release();
    }
    if (m_bToQuit) {
        // Until this is reset, isActive() would refuse every delegate in later dispatches.
        m_bToQuit = false;
        forceRemoveAllDelegates();
    }
}

}  // namespace cocos2d
