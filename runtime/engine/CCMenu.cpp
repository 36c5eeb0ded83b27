/*
 * Lets the user press one of several items with a single touch and lays the items out in a column
 * or row. The touch methods form a small state machine: ccTouchBegan claims a touch that hits an
 * item and starts tracking, ccTouchMoved shifts the selection to the item under the finger, and
 * ccTouchEnded activates the selected one. Ending, cancelling or leaving the scene returns the
 * state to waiting, without which no further touch would be accepted. The align methods place
 * children around the menu's origin.
 */
#include "CCMenu.h"

#include "CCArray.h"
#include "CCDirector.h"
#include "CCMenuItem.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"

namespace cocos2d {

namespace {

constexpr float kDefaultPadding = 5.0f;

}  // namespace

CCMenu::CCMenu() = default;
CCMenu::~CCMenu() = default;

CCMenu* CCMenu::create() {
    return createWithArray(nullptr);
}

CCMenu* CCMenu::create(CCMenuItem* item, ...) {
    va_list args;
    va_start(args, item);
    CCMenu* menu = createWithItems(item, args);
    va_end(args);
    return menu;
}

CCMenu* CCMenu::createWithArray(CCArray* pArrayOfItems) {
    auto* menu = new CCMenu();
    if (menu->initWithArray(pArrayOfItems)) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

CCMenu* CCMenu::createWithItem(CCMenuItem* item) {
    return create(item, nullptr);
}

CCMenu* CCMenu::createWithItems(CCMenuItem* firstItem, va_list args) {
    CCArray* items = CCArray::create();
    // The list must end with a null pointer, as nothing else tells the loop where to stop. A null
    // first item gives an empty menu.
    for (CCMenuItem* item = firstItem; item != nullptr; item = va_arg(args, CCMenuItem*)) {
        items->addObject(item);
    }
    return createWithArray(items);
}

bool CCMenu::init() {
    return initWithArray(nullptr);
}

bool CCMenu::initWithArray(CCArray* pArrayOfItems) {
    if (!CCLayer::init()) {
        return false;
    }
    // Priority and mode are set before touch is enabled, so on a new menu these setters do not
    // cause a repeated registration.
    setTouchPriority(kCCMenuHandlerPriority);
    setTouchMode(kCCTouchesOneByOne);
    setTouchEnabled(true);
    m_bEnabled = true;
    // The menu sits at the window's centre with its items placed around it.
    const CCSize winSize = CCDirector::sharedDirector()->getWinSize();
    // With the anchor ignored, the position is the menu's origin, so an item at (0, 0) appears at
    // the centre of the window and not at its corner.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    setContentSize(winSize);
    setPosition(CCPoint(winSize.width / 2, winSize.height / 2));
    if (pArrayOfItems != nullptr) {
        int z = 0;
        for (CCObject* object : *pArrayOfItems) {
            // Objects that are not menu items are skipped and use up no z value, so the added
            // items are numbered from 0 without gaps.
            if (auto* item = dynamic_cast<CCMenuItem*>(object)) {
                addChild(item, z);
                ++z;
            }
        }
    }
    m_pSelectedItem = nullptr;
    m_eState = kCCMenuStateWaiting;
    return true;
}

void CCMenu::registerWithTouchDispatcher() {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kCCMenuHandlerPriority,
                                                                            true);
}

CCMenuItem* CCMenu::itemForTouch(CCTouch* touch) {
    const CCPoint touchLocation = touch->getLocation();
    CCArray* children = getChildren();
    if (children == nullptr) {
        return nullptr;
    }
    // The first match in the child array wins where items overlap. Hidden or disabled items are
    // passed over, so they do not block one behind them.
    for (CCObject* object : *children) {
        auto* item = dynamic_cast<CCMenuItem*>(object);
        if (item == nullptr || !item->isVisible() || !item->isEnabled()) {
            continue;
        }
        const CCPoint local = item->convertToNodeSpace(touchLocation);
        CCRect r = item->rect();
        // The touch was converted to the item's own space, where its corner is (0, 0), so only the
        // size of the rect may count, not its place in the menu.
        r.origin = CCPointZero;
        if (r.containsPoint(local)) {
            return item;
        }
    }
    return nullptr;
}

bool CCMenu::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    // While one touch is tracked, a second one is refused, so at most one item is selected at a
    // time.
    if (m_eState != kCCMenuStateWaiting || !m_bVisible || !m_bEnabled) {
        return false;
    }
    // The menu's own flag says nothing about its ancestors; without this walk, a menu inside a
    // hidden node would still take touches.
    for (CCNode* ancestor = m_pParent; ancestor != nullptr; ancestor = ancestor->getParent()) {
        if (!ancestor->isVisible()) {
            return false;
        }
    }
    m_pSelectedItem = itemForTouch(touch);
    if (m_pSelectedItem == nullptr) {
        return false;
    }
    m_eState = kCCMenuStateTrackingTouch;
    m_pSelectedItem->selected();
    return true;
}

void CCMenu::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    if (m_eState != kCCMenuStateTrackingTouch) {
        return;
    }
    // Reset before the item is activated, so that code run by activate() already finds the menu
    // ready for a new touch.
    m_eState = kCCMenuStateWaiting;
    // The selection is null when the finger was last seen outside the items; lifting it there
    // activates nothing.
    if (CCMenuItem* item = m_pSelectedItem) {
        // The item may remove the menu from the scene when it is activated.
        item->retain();
        retain();
        item->unselected();
        item->activate();
        item->release();
        release();
    }
}

void CCMenu::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    if (m_eState != kCCMenuStateTrackingTouch) {
        return;
    }
    if (m_pSelectedItem != nullptr) {
        m_pSelectedItem->unselected();
    }
    m_eState = kCCMenuStateWaiting;
}

void CCMenu::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    if (m_eState != kCCMenuStateTrackingTouch) {
        return;
    }
    CCMenuItem* currentItem = itemForTouch(touch);
    // Sliding off an item sets the selection to null but keeps tracking, so sliding back selects
    // it again.
    if (currentItem != m_pSelectedItem) {
        if (m_pSelectedItem != nullptr) {
            m_pSelectedItem->unselected();
        }
        m_pSelectedItem = currentItem;
        if (m_pSelectedItem != nullptr) {
            m_pSelectedItem->selected();
        }
    }
}

void CCMenu::onExit() {
    // Ends a press that is still going on when the menu leaves the scene. Otherwise the item would
    // stay highlighted and the menu would refuse touches after it is shown again.
    if (m_eState == kCCMenuStateTrackingTouch) {
        if (m_pSelectedItem != nullptr) {
            m_pSelectedItem->unselected();
            m_pSelectedItem = nullptr;
        }
        m_eState = kCCMenuStateWaiting;
    }
    CCLayer::onExit();
}

void CCMenu::alignItemsVertically() {
    alignItemsVerticallyWithPadding(kDefaultPadding);
}

void CCMenu::alignItemsVerticallyWithPadding(float padding) {
    CCArray* children = getChildren();
    if (children == nullptr) {
        return;
    }
    // Starting at minus one padding cancels the extra one the loop adds after the last child. Two
    // items 40 high with padding 5 give -5 + 45 + 45 = 85.
    float height = -padding;
    for (CCObject* object : *children) {
        auto* child = static_cast<CCNode*>(object);
        height += child->getContentSize().height * child->getScaleY() + padding;
    }
    float y = height / 2.0f;
    for (CCObject* object : *children) {
        auto* child = static_cast<CCNode*>(object);
        const float childHeight = child->getContentSize().height * child->getScaleY();
        // y is the top edge of the next child, and half the height is taken off to reach its
        // centre. In the example y starts at 42.5, and the items land at 22.5 and -22.5. This
        // assumes children anchored at their middle.
        child->setPosition(CCPoint(0, y - childHeight / 2.0f));
        y -= childHeight + padding;
    }
}

void CCMenu::alignItemsHorizontally() {
    alignItemsHorizontallyWithPadding(kDefaultPadding);
}

void CCMenu::alignItemsHorizontallyWithPadding(float padding) {
    CCArray* children = getChildren();
    if (children == nullptr) {
        return;
    }
    float width = -padding;
    for (CCObject* object : *children) {
        auto* child = static_cast<CCNode*>(object);
        width += child->getContentSize().width * child->getScaleX() + padding;
    }
    // Runs from the left edge to the right: widths 100 and 60 with padding 5 total 165, so x
    // starts at -82.5 and the centres fall at -32.5 and 52.5.
    float x = -width / 2.0f;
    for (CCObject* object : *children) {
        auto* child = static_cast<CCNode*>(object);
        const float childWidth = child->getContentSize().width * child->getScaleX();
        child->setPosition(CCPoint(x + childWidth / 2.0f, 0));
        x += childWidth + padding;
    }
}

}  // namespace cocos2d
