#pragma once

#include "CCNode.h"
#include "CCProtocols.h"
#include "CCScriptSupport.h"

namespace cocos2d {

// A tappable entry of a menu: a native target and selector, and a script tap handler, both
// called on activate while the item is enabled (native first). The item owns its script handler:
// replacing it, unregistering it and the item's death remove it from the script engine.
// The item has its own colour and opacity; the kinds with a label or images pass them on.
class CCMenuItem : public CCNode, public CCRGBAProtocol {
public:
    CCMenuItem();
    ~CCMenuItem() override;

    static CCMenuItem* create();
    static CCMenuItem* create(CCObject* rec, SEL_MenuHandler selector);
    bool initWithTarget(CCObject* rec, SEL_MenuHandler selector);

    // The item's rectangle in its parent's space (anchor and position applied).
    CCRect rect() const;
    virtual void activate();
    virtual void selected() { m_bSelected = true; }
    virtual void unselected() { m_bSelected = false; }
    virtual bool isEnabled() const { return m_bEnabled; }
    virtual void setEnabled(bool value) { m_bEnabled = value; }
    virtual bool isSelected() const { return m_bSelected; }
    void setTarget(CCObject* rec, SEL_MenuHandler selector);

    virtual void registerScriptTapHandler(ScriptHandler handler);
    virtual void unregisterScriptTapHandler();
    ScriptHandler getScriptTapHandler() const { return m_nScriptTapHandler; }

    void setColor(const ccColor3B& color) override { m_tColor = color; }
    const ccColor3B& getColor() override { return m_tColor; }
    const ccColor3B& getDisplayedColor() override { return m_tColor; }
    void setOpacity(GLubyte opacity) override { m_cOpacity = opacity; }
    GLubyte getOpacity() override { return m_cOpacity; }
    GLubyte getDisplayedOpacity() override { return m_cOpacity; }
    void setOpacityModifyRGB(bool value) override {}
    bool isOpacityModifyRGB() override { return false; }

protected:
    bool m_bSelected = false;
    bool m_bEnabled = false;
    CCObject* m_pListener = nullptr;
    SEL_MenuHandler m_pfnSelector = nullptr;
    ScriptHandler m_nScriptTapHandler;
    ccColor3B m_tColor = {255, 255, 255};
    GLubyte m_cOpacity = 255;
};

}  // namespace cocos2d
