/*
 * Keeps a control's flags and delivers its events. The flag setters store a flag, recompute the
 * single state from all three and then call needsLayout(), which subclasses override.
 * sendActionsForControlEvents() splits a mask into single bits and, for each one, calls the
 * matching targets first and the script handler second. Targets are plain pointers, while script
 * handlers belong to the control and are removed from the engine when replaced, removed or at
 * destruction.
 */
#include "CCControl.h"

#include "CCDirector.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"

namespace cocos2d {

namespace {

void removeHandler(ScriptHandler handler) {
    if (!handler) {
        return;
    }
    if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
        engine->removeScriptHandler(handler.id);
    }
}

// The names the engine's scripts see for each event bit, in bit order.
constexpr const char* kControlEventNames[kControlEventTotalNumber] = {
    "touchDown",     "touchDragInside", "touchDragOutside", "touchDragEnter", "touchDragExit",
    "touchUpInside", "touchUpOutside",  "touchCancel",      "valueChanged",
};

}  // namespace

CCControl::CCControl() = default;

CCControl::~CCControl() {
    for (auto& [event, handler] : m_scriptHandlers) {
        removeHandler(handler);
    }
}

CCControl* CCControl::create() {
    auto* control = new CCControl();
    if (control->init()) {
        control->autorelease();
        return control;
    }
    // A control that failed to initialise was never autoreleased, so it is deleted directly.
    delete control;
    return nullptr;
}

bool CCControl::init() {
    if (!CCLayer::init()) {
        return false;
    }
    setTouchMode(kCCTouchesOneByOne);
    setTouchEnabled(true);
    m_bEnabled = true;
    m_bSelected = false;
    m_bHighlighted = false;
    updateState();
    return true;
}

void CCControl::registerWithTouchDispatcher() {
    // The last argument makes the dispatcher swallow a touch that this control claims, so
    // delegates after it don't get it.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), true);
}

void CCControl::setEnabled(bool enabled) {
    m_bEnabled = enabled;
    updateState();
    needsLayout();
}

void CCControl::setSelected(bool selected) {
    m_bSelected = selected;
    updateState();
    needsLayout();
}

void CCControl::setHighlighted(bool highlighted) {
    m_bHighlighted = highlighted;
    updateState();
    needsLayout();
}

// The flags can be set together but the state is one value, so the order decides: disabled beats
// highlighted, which beats selected. An enabled control that is both selected and highlighted
// reports highlighted, and falls back to selected when the highlight ends.
void CCControl::updateState() {
    if (!m_bEnabled) {
        m_eState = CCControlStateDisabled;
    } else if (m_bHighlighted) {
        m_eState = CCControlStateHighlighted;
    } else if (m_bSelected) {
        m_eState = CCControlStateSelected;
    } else {
        m_eState = CCControlStateNormal;
    }
}

bool CCControl::hasVisibleParents() const {
    for (const CCNode* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

CCPoint CCControl::getTouchLocation(CCTouch* touch) {
    return convertToNodeSpace(touch->getLocation());
}

bool CCControl::isTouchInside(CCTouch* touch) {
    // The bounding box is in the parent's space, so the touch is converted to that space and not
    // to the control's own; without a parent the touch location is used as it is.
    const CCPoint location =
        getParent() != nullptr ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    return boundingBox().containsPoint(location);
}

void CCControl::addTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action,
                                                    CCControlEvent controlEvents) {
    m_targets.push_back(Target{target, action, controlEvents});
}

void CCControl::removeTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action,
                                                       CCControlEvent controlEvents) {
    // A null action matches every action of the target. One shared bit is enough to remove the
    // whole entry: an entry for touch down and touch up inside (1 | 32 = 33) goes entirely when 32
    // is passed.
    std::erase_if(m_targets, [&](const Target& entry) {
        return entry.target == target && (action == nullptr || entry.action == action) &&
               (entry.events & controlEvents) != 0;
    });
}

void CCControl::sendActionsForControlEvents(CCControlEvent controlEvents) {
    // A target or handler may remove this control from its parent.
    retain();
    for (int i = 0; i < kControlEventTotalNumber; ++i) {
        // Bits are sent in ascending order, so a mask of 33 sends touch down (1) and then touch up
        // inside (32), each as a separate call with one bit.
        const CCControlEvent event = 1u << i;
        if ((controlEvents & event) == 0) {
            continue;
        }
        // A callback may add or remove targets, which would invalidate iteration over m_targets.
        // The copy is taken afresh for each bit, so such changes count from the next bit on.
        const std::vector<Target> targets = m_targets;
        for (const Target& entry : targets) {
            if ((entry.events & event) != 0 && entry.target != nullptr && entry.action != nullptr) {
                (entry.target->*entry.action)(this, event);
            }
        }
        // Looked up after the targets have run, so a handler they replaced or removed is not
        // called with its old id.
        const ScriptHandler handler = getHandleOfControlEvent(event);
        if (handler) {
            if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
                engine->executeEvent(handler.id, kControlEventNames[i], this, "CCControl");
            }
        }
    }
    release();
}

// The map key is the exact value passed, and sending looks up single bits, so a handler has to be
// added under one event bit to be found.
void CCControl::addHandleOfControlEvent(ScriptHandler handler, CCControlEvent controlEvent) {
    auto it = m_scriptHandlers.find(controlEvent);
    if (it != m_scriptHandlers.end()) {
        // Adding the same handler again must not remove it from the engine, as the map would then
        // keep a dead id.
        if (it->second == handler) {
            return;
        }
        removeHandler(it->second);
    }
    m_scriptHandlers[controlEvent] = handler;
}

void CCControl::removeHandleOfControlEvent(CCControlEvent controlEvent) {
    auto it = m_scriptHandlers.find(controlEvent);
    if (it == m_scriptHandlers.end()) {
        return;
    }
    // The entry leaves the map before the engine is told, so the map no longer offers the id while
    // it is being removed.
    const ScriptHandler old = it->second;
    m_scriptHandlers.erase(it);
    removeHandler(old);
}

ScriptHandler CCControl::getHandleOfControlEvent(CCControlEvent controlEvent) const {
    auto it = m_scriptHandlers.find(controlEvent);
    return it != m_scriptHandlers.end() ? it->second : ScriptHandler();
}

}  // namespace cocos2d
