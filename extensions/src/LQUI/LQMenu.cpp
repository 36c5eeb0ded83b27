/*
 * Builds menus from an array, one item or a null-ended argument list, all through createWithArray,
 * and refuses touches that begin outside a world-space rectangle. The node's swallow flag is
 * switched with each such decision.
 */
#include "extensions/src/LQUI/LQMenu.h"

#include "CCArray.h"
#include "CCDirector.h"
#include "CCMenuItem.h"
#include "CCTouch.h"

// The window size is read once, here; a later change of it does not reach the rectangle.
LQMenu::LQMenu() {
    const cocos2d::CCSize window = cocos2d::CCDirector::sharedDirector()->getWinSize();
    m_touchRect = cocos2d::CCRect(0, 0, window.width, window.height);
}

LQMenu* LQMenu::createWithArray(cocos2d::CCArray* items) {
    auto* menu = new LQMenu();
    if (menu->initWithArray(items)) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

LQMenu* LQMenu::createWithItem(cocos2d::CCMenuItem* item) {
    // The null ends the argument list that createWithItems walks.
    return create(item, nullptr);
}

LQMenu* LQMenu::create(cocos2d::CCMenuItem* item, ...) {
    va_list args;
    va_start(args, item);
    LQMenu* menu = createWithItems(item, args);
    va_end(args);
    return menu;
}

LQMenu* LQMenu::createWithItems(cocos2d::CCMenuItem* firstItem, va_list args) {
    cocos2d::CCArray* items = cocos2d::CCArray::create();
    // Arguments are read until a null, so a caller that leaves it out makes this read past its
    // arguments.
    for (cocos2d::CCMenuItem* item = firstItem; item != nullptr; item = va_arg(args, cocos2d::CCMenuItem*)) {
        items->addObject(item);
    }
    return createWithArray(items);
}

bool LQMenu::ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) {
    const cocos2d::CCPoint world = convertToWorldSpace(convertTouchToNodeSpace(touch));
    if (m_touchRect.containsPoint(world)) {
        // Swallowing comes back with a touch the menu may take again, after a refusal turned it
        // off. The node flag only: the menu's own registration stays as it is.
        CCNode::setTouchSwallowEnabled(true);
        return CCMenu::ccTouchBegan(touch, event);
    }
    CCNode::setTouchSwallowEnabled(false);
    return false;
}

// Switching touch off and on also leaves a disabled menu enabled.
void LQMenu::resetTouchPriority(int priority) {
    m_nStoredTouchPriority = priority;
    setTouchEnabled(false);
    setTouchEnabled(true);
}
