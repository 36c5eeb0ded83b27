#pragma once

#include <map>
#include <vector>

#include "CCLayer.h"
#include "CCProtocols.h"

namespace cocos2d {

class CCTouch;

// The events a control sends, as a bit mask.
typedef unsigned int CCControlEvent;
enum {
    CCControlEventTouchDown = 1 << 0,
    CCControlEventTouchDragInside = 1 << 1,
    CCControlEventTouchDragOutside = 1 << 2,
    CCControlEventTouchDragEnter = 1 << 3,
    CCControlEventTouchDragExit = 1 << 4,
    CCControlEventTouchUpInside = 1 << 5,
    CCControlEventTouchUpOutside = 1 << 6,
    CCControlEventTouchCancel = 1 << 7,
    CCControlEventValueChanged = 1 << 8,
};
inline constexpr int kControlEventTotalNumber = 9;

typedef unsigned int CCControlState;
enum {
    CCControlStateNormal = 1 << 0,
    CCControlStateHighlighted = 1 << 1,
    CCControlStateDisabled = 1 << 2,
    CCControlStateSelected = 1 << 3,
};

typedef void (CCObject::*SEL_CCControlHandler)(CCObject*, CCControlEvent);
#define cccontrol_selector(_SELECTOR) (cocos2d::SEL_CCControlHandler)(&_SELECTOR)

// The base of the engine's controls: a layer taking touches one by one as a targeted delegate at
// its touch priority, swallowing what it claims, that tells its targets and script handlers of
// its control events.
class CCControl : public CCLayer, public CCRGBAProtocol {
public:
    CCControl();
    ~CCControl() override;
    static CCControl* create();
    bool init() override;

    void registerWithTouchDispatcher() override;

    virtual void setEnabled(bool enabled);
    virtual bool isEnabled() const { return m_bEnabled; }
    virtual void setSelected(bool selected);
    virtual bool isSelected() const { return m_bSelected; }
    virtual void setHighlighted(bool highlighted);
    virtual bool isHighlighted() const { return m_bHighlighted; }
    CCControlState getState() const { return m_eState; }
    // The control and every ancestor are visible.
    bool hasVisibleParents() const;

    // The touch in the control's space, and whether it lies on the control's bounding box.
    virtual CCPoint getTouchLocation(CCTouch* touch);
    virtual bool isTouchInside(CCTouch* touch);

    // Targets are not retained: their owner removes them before it dies.
    void addTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action,
                                             CCControlEvent controlEvents);
    void removeTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action,
                                                CCControlEvent controlEvents);
    virtual void sendActionsForControlEvents(CCControlEvent controlEvents);

    // The control owns the handlers: replacing one, removing it and the control's death remove it
    // from the script engine. The handler gets the event's name and the control.
    void addHandleOfControlEvent(ScriptHandler handler, CCControlEvent controlEvent);
    void removeHandleOfControlEvent(CCControlEvent controlEvent);
    ScriptHandler getHandleOfControlEvent(CCControlEvent controlEvent) const;

    // RGBA.
    void setColor(const ccColor3B& color) override { m_tColor = color; }
    const ccColor3B& getColor() override { return m_tColor; }
    const ccColor3B& getDisplayedColor() override { return m_tColor; }
    void setOpacity(GLubyte opacity) override { m_cOpacity = opacity; }
    GLubyte getOpacity() override { return m_cOpacity; }
    GLubyte getDisplayedOpacity() override { return m_cOpacity; }
    void setOpacityModifyRGB(bool value) override { m_bOpacityModifyRGB = value; }
    bool isOpacityModifyRGB() override { return m_bOpacityModifyRGB; }

protected:
    // Called when the enabled, selected or highlighted flag changes.
    virtual void needsLayout() {}

    bool m_bEnabled = false;
    bool m_bSelected = false;
    bool m_bHighlighted = false;
    CCControlState m_eState = CCControlStateNormal;

private:
    struct Target {
        CCObject* target;
        SEL_CCControlHandler action;
        CCControlEvent events;
    };
    void updateState();
    std::vector<Target> m_targets;
    std::map<CCControlEvent, ScriptHandler> m_scriptHandlers;
    ccColor3B m_tColor = {255, 255, 255};
    GLubyte m_cOpacity = 255;
    bool m_bOpacityModifyRGB = false;
};

}  // namespace cocos2d
