#pragma once

#include <cstdarg>

#include "CCGeometry.h"
#include "CCMenu.h"

// A menu that takes touches only inside its touch rectangle (world space; the window by
// default), so items scrolled out of a clipped area cannot be pressed there.
class LQMenu : public cocos2d::CCMenu {
public:
    LQMenu();
    static LQMenu* createWithArray(cocos2d::CCArray* items);
    // A null item gives an empty menu.
    static LQMenu* createWithItem(cocos2d::CCMenuItem* item);
    // Items up to a null.
    static LQMenu* create(cocos2d::CCMenuItem* item, ...);
    static LQMenu* createWithItems(cocos2d::CCMenuItem* firstItem, va_list args);

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    virtual const cocos2d::CCRect& getTouchRect() const { return m_touchRect; }
    virtual void setTouchRect(const cocos2d::CCRect& rect) { m_touchRect = rect; }
    // Stores the number and registers the menu again; the menu's dispatch order is its own.
    void resetTouchPriority(int priority);
    int getStoredTouchPriority() const { return m_nStoredTouchPriority; }

private:
    cocos2d::CCRect m_touchRect;
    int m_nStoredTouchPriority = -127;
};
