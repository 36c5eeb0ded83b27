/*
 * Builds a button from a label and a background sprite and turns touches into highlighting and
 * control events. Every factory and init variant ends in initWithLabelAndBackgroundSprite(), which
 * takes references to both parts, adds them as children and lays them out. A claimed touch starts
 * in ccTouchBegan(), passes through ccTouchMoved() and finishes in ccTouchEnded() or
 * ccTouchCancelled(); m_isPushed and m_touchWasInside carry its progress between these calls.
 * Highlight changes go through setHighlighted(), which also runs the zoom.
 */
#include "CCControlButton.h"

#include <algorithm>

#include "CCAction.h"
#include "CCLabelTTF.h"
#include "CCProtocols.h"
#include "CCScale9Sprite.h"
#include "CCScaleTo.h"
#include "CCTouch.h"

namespace cocos2d {

namespace {

// The room left around the title inside the background.
constexpr float kMarginHorizontal = 12.0f;
constexpr float kMarginVertical = 2.0f;
constexpr float kZoomScale = 1.1f;
constexpr float kZoomDuration = 0.05f;

}  // namespace

CCControlButton::CCControlButton() = default;

// These are the button's own references, held in addition to those the child list has.
CCControlButton::~CCControlButton() {
    if (m_titleLabel != nullptr) {
        m_titleLabel->release();
    }
    if (m_backgroundSprite != nullptr) {
        m_backgroundSprite->release();
    }
}

CCControlButton* CCControlButton::create() {
    auto* button = new CCControlButton();
    if (button->init()) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

CCControlButton* CCControlButton::create(CCNode* label, CCScale9Sprite* backgroundSprite) {
    auto* button = new CCControlButton();
    if (button->initWithLabelAndBackgroundSprite(label, backgroundSprite)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

CCControlButton* CCControlButton::create(std::string title, const char* fontName, float fontSize) {
    auto* button = new CCControlButton();
    if (button->initWithTitleAndFontNameAndFontSize(std::move(title), fontName, fontSize)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

CCControlButton* CCControlButton::create(CCScale9Sprite* sprite) {
    auto* button = new CCControlButton();
    if (button->initWithBackgroundSprite(sprite)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

bool CCControlButton::init() {
    return initWithLabelAndBackgroundSprite(CCLabelTTF::create("", "Helvetica", 12),
                                            CCScale9Sprite::create());
}

bool CCControlButton::initWithLabelAndBackgroundSprite(CCNode* label, CCScale9Sprite* backgroundSprite) {
    // Checked before anything changes, so a rejected call leaves an already working button with
    // its old label and background. The two casts are needed because the parameter is a plain
    // CCNode.
    if (label == nullptr || backgroundSprite == nullptr || dynamic_cast<CCLabelProtocol*>(label) == nullptr ||
        dynamic_cast<CCRGBAProtocol*>(label) == nullptr) {
        return false;
    }
    // A second initialisation keeps the layer's first one.
    if (!m_parentInited) {
        if (!CCControl::init()) {
            return false;
        }
        m_parentInited = true;
    }
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(ccp(0.5f, 0.5f));
    m_isPushed = false;
    m_zoomOnTouchDown = true;
    // The new parts are retained before the old ones are let go, because a second initialisation
    // may pass the same label or sprite again and removing it first could destroy it.
    label->retain();
    backgroundSprite->retain();
    if (m_titleLabel != nullptr) {
        removeChild(m_titleLabel, true);
        m_titleLabel->release();
    }
    if (m_backgroundSprite != nullptr) {
        removeChild(m_backgroundSprite, true);
        m_backgroundSprite->release();
    }
    m_titleLabel = label;
    m_backgroundSprite = backgroundSprite;
    m_titleLabel->setAnchorPoint(ccp(0.5f, 0.5f));
    // The background has the lower z-order, so the title is drawn over it.
    addChild(m_backgroundSprite, 0);
    addChild(m_titleLabel, 1);
    needsLayout();
    return true;
}

bool CCControlButton::initWithTitleAndFontNameAndFontSize(std::string title, const char* fontName,
                                                          float fontSize) {
    // A null font name becomes an empty one here, while a null title must not reach this point,
    // since std::string can't be built from it.
    CCLabelTTF* label = CCLabelTTF::create(title.c_str(), fontName != nullptr ? fontName : "", fontSize);
    return initWithLabelAndBackgroundSprite(label, CCScale9Sprite::create());
}

bool CCControlButton::initWithBackgroundSprite(CCScale9Sprite* sprite) {
    return initWithLabelAndBackgroundSprite(CCLabelTTF::create("", "Arial", 30), sprite);
}

std::string CCControlButton::getCurrentTitle() const {
    // The label is stored as a CCNode, so its text is reached through the label interface; a null
    // text also gives "".
    auto* label = dynamic_cast<CCLabelProtocol*>(m_titleLabel);
    const char* text = label != nullptr ? label->getString() : nullptr;
    return text != nullptr ? text : "";
}

void CCControlButton::setPreferredSize(const CCSize& size) {
    m_preferredSize = size;
    needsLayout();
}

void CCControlButton::setAdjustBackgroundImage(bool adjust) {
    m_doesAdjustBackgroundImage = adjust;
    needsLayout();
}

void CCControlButton::needsLayout() {
    // The inherited setters call this too, and they can run before the button has its parts.
    if (m_titleLabel == nullptr || m_backgroundSprite == nullptr) {
        return;
    }
    const CCSize titleSize = m_titleLabel->boundingBox().size;
    CCSize size;
    if (m_doesAdjustBackgroundImage) {
        // The margin is added on both sides: a 100 by 20 title gives 124 by 24. With a preferred
        // size of 150 by 10, the larger value of each dimension wins below and the button becomes
        // 150 by 24.
        size = CCSize(titleSize.width + 2 * kMarginHorizontal, titleSize.height + 2 * kMarginVertical);
    } else {
        size = m_backgroundSprite->getPreferredSize();
    }
    size.width = std::max(size.width, m_preferredSize.width);
    size.height = std::max(size.height, m_preferredSize.height);
    // Background and button get the same size, so the touch area matches what is drawn, and both
    // parts are centred in it.
    m_backgroundSprite->setContentSize(size);
    setContentSize(size);
    m_titleLabel->setPosition(ccp(size.width / 2, size.height / 2));
    m_backgroundSprite->setPosition(ccp(size.width / 2, size.height / 2));
}

void CCControlButton::setHighlighted(bool highlighted) {
    CCControl::setHighlighted(highlighted);
    // A zoom still running from the last change is stopped first, or two scale actions would pull
    // the button in different directions.
    if (CCAction* running = getActionByTag(kZoomActionTag)) {
        stopAction(running);
    }
    if (m_zoomOnTouchDown) {
        // Both end scales are absolute, so a quick press and release can't add up: the new zoom
        // starts at whatever scale was reached and ends at 1.1 or 1.
        CCAction* zoom = CCScaleTo::create(kZoomDuration, highlighted ? kZoomScale : 1.0f);
        zoom->setTag(kZoomActionTag);
        runAction(zoom);
    }
}

bool CCControlButton::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    // Returning false leaves the touch unclaimed, so it can go on to other delegates and this
    // button gets no further calls for it.
    if (!isTouchInside(touch) || !isEnabled() || !hasVisibleParents()) {
        return false;
    }
    m_isPushed = true;
    // The touch starts inside, so a first move that stays inside sends drag inside and not drag
    // enter.
    m_touchWasInside = true;
    setHighlighted(true);
    sendActionsForControlEvents(CCControlEventTouchDown);
    return true;
}

void CCControlButton::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    // A button disabled or selected in mid-touch drops its highlight once and sends no drag events
    // from then on.
    if (!isEnabled() || !m_isPushed || isSelected()) {
        if (isHighlighted()) {
            setHighlighted(false);
        }
        return;
    }
    // The event depends on this position and the previous one. After a press, moves that are
    // inside, outside, outside, inside send drag inside, drag exit, drag outside, drag enter. Only
    // the two crossings change the highlight, so the zoom isn't restarted on every move.
    const bool inside = isTouchInside(touch);
    if (inside && !m_touchWasInside) {
        setHighlighted(true);
        sendActionsForControlEvents(CCControlEventTouchDragEnter);
    } else if (inside) {
        sendActionsForControlEvents(CCControlEventTouchDragInside);
    } else if (m_touchWasInside) {
        setHighlighted(false);
        sendActionsForControlEvents(CCControlEventTouchDragExit);
    } else {
        sendActionsForControlEvents(CCControlEventTouchDragOutside);
    }
    m_touchWasInside = inside;
}

void CCControlButton::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    // The pushed flag and highlight are cleared before the event goes out, so a target that asks
    // the button sees it already released.
    m_isPushed = false;
    setHighlighted(false);
    sendActionsForControlEvents(isTouchInside(touch) ? CCControlEventTouchUpInside
                                                     : CCControlEventTouchUpOutside);
}

// The position doesn't matter here: a cancelled touch never counts as a press, so neither touch up
// event is sent.
void CCControlButton::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    m_isPushed = false;
    setHighlighted(false);
    sendActionsForControlEvents(CCControlEventTouchCancel);
}

}  // namespace cocos2d
