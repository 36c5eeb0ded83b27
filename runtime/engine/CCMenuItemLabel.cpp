/*
 * Shows a label inside a menu item and answers presses by scaling the whole item, not the label
 * alone. Each zoom carries the same tag, so a press or a release can find the one still running,
 * and m_fOriginalScale holds the resting scale they work from. In the same way m_tColorBackup
 * keeps the normal colour while a disabled item shows another.
 */
#include "CCMenuItemLabel.h"

#include "CCScaleTo.h"

namespace cocos2d {

namespace {

// The tag of the press zoom, so a new press or release replaces the running one.
constexpr int kZoomActionTag = static_cast<int>(0xc0c05002);
constexpr float kZoomDuration = 0.1f;

void colorOf(CCNode* node, const ccColor3B& color) {
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(node)) {
        rgba->setColor(color);
    }
}

}  // namespace

CCMenuItemLabel::CCMenuItemLabel() = default;
CCMenuItemLabel::~CCMenuItemLabel() = default;

CCMenuItemLabel* CCMenuItemLabel::create(CCNode* label) {
    return create(label, nullptr, nullptr);
}

CCMenuItemLabel* CCMenuItemLabel::create(CCNode* label, CCObject* target, SEL_MenuHandler selector) {
    auto* item = new CCMenuItemLabel();
    if (item->initWithLabel(label, target, selector)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool CCMenuItemLabel::initWithLabel(CCNode* label, CCObject* target, SEL_MenuHandler selector) {
    if (label == nullptr || !initWithTarget(target, selector)) {
        return false;
    }
    m_fOriginalScale = 1.0f;
    m_tColorBackup = ccWHITE;
    setLabel(label);
    return true;
}

void CCMenuItemLabel::setLabel(CCNode* label) {
    // Setting the current label again must not reach removeChild, which could drop the last
    // reference to it.
    if (label == nullptr || label == m_pLabel) {
        return;
    }
    if (m_pLabel != nullptr) {
        removeChild(m_pLabel, true);
    }
    addChild(label);
    // With its anchor at the corner, the label covers the item's own rectangle, which takes the
    // label's size.
    label->setAnchorPoint(CCPoint(0, 0));
    setContentSize(label->getContentSize());
    m_pLabel = label;
}

void CCMenuItemLabel::setString(const char* label) {
    if (auto* text = dynamic_cast<CCLabelProtocol*>(m_pLabel)) {
        text->setString(label);
        setContentSize(m_pLabel->getContentSize());
    }
}

void CCMenuItemLabel::activate() {
    if (m_bEnabled) {
        // Stops all actions on the item, not just the zoom, and restores the scale before the
        // target is called.
        stopAllActions();
        setScale(m_fOriginalScale);
        CCMenuItem::activate();
    }
}

void CCMenuItemLabel::selected() {
    if (!m_bEnabled) {
        return;
    }
    CCMenuItem::selected();
    // While a zoom runs, the current scale is an in-between value, so the resting scale is read
    // only when none is found. Pressed again at 1.1 on its way back to 1.0, the item still aims
    // for 1.2; reading the scale then would make it 1.32.
    if (CCAction* running = getActionByTag(kZoomActionTag)) {
        stopAction(running);
    } else {
        m_fOriginalScale = getScale();
    }
    CCAction* zoom = CCScaleTo::create(kZoomDuration, m_fOriginalScale * 1.2f);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void CCMenuItemLabel::unselected() {
    if (!m_bEnabled) {
        return;
    }
    CCMenuItem::unselected();
    stopActionByTag(kZoomActionTag);
    CCAction* zoom = CCScaleTo::create(kZoomDuration, m_fOriginalScale);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void CCMenuItemLabel::setEnabled(bool enabled) {
    // Compared before the base call changes the flag; an unchanged value leaves the label's colour
    // alone.
    if (m_bEnabled != enabled) {
        colorOf(m_pLabel, enabled ? m_tColorBackup : m_tDisabledColor);
    }
    CCMenuItem::setEnabled(enabled);
}

void CCMenuItemLabel::setColor(const ccColor3B& color) {
    CCMenuItem::setColor(color);
    // Stored even while the item is disabled, so enabling it later shows the newest colour.
    m_tColorBackup = color;
    if (m_bEnabled) {
        colorOf(m_pLabel, color);
    }
}

void CCMenuItemLabel::setOpacity(GLubyte opacity) {
    CCMenuItem::setOpacity(opacity);
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(m_pLabel)) {
        rgba->setOpacity(opacity);
    }
}

}  // namespace cocos2d
