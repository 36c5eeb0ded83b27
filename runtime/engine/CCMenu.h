#pragma once

#include <cstdarg>

#include "CCLayer.h"

namespace cocos2d {

class CCArray;
class CCMenuItem;

// The priority menus take touches at: before layers and scene nodes, after modal masks.
inline constexpr int kCCMenuHandlerPriority = -128;

enum tCCMenuState {
    kCCMenuStateWaiting,
    kCCMenuStateTrackingTouch,
};

// A layer of menu items taking touches one by one as a targeted delegate at
// kCCMenuHandlerPriority that swallows what it claims. A touch begins on the first visible,
// enabled item under it (while the menu, its ancestors and the item are visible and the menu is
// enabled); moving selects the item under the touch; ending activates the selected item;
// cancelling or leaving the scene unselects it.
class CCMenu : public CCLayer {
public:
    CCMenu();
    ~CCMenu() override;

    static CCMenu* create();
    // Items up to a null.
    static CCMenu* create(CCMenuItem* item, ...);
    static CCMenu* createWithArray(CCArray* pArrayOfItems);
    static CCMenu* createWithItem(CCMenuItem* item);
    static CCMenu* createWithItems(CCMenuItem* firstItem, va_list args);

    bool init() override;
    // A null array gives an empty menu.
    bool initWithArray(CCArray* pArrayOfItems);

    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void onExit() override;

    virtual bool isEnabled() const { return m_bEnabled; }
    virtual void setEnabled(bool value) { m_bEnabled = value; }
    tCCMenuState getState() const { return m_eState; }
    CCMenuItem* getSelectedItem() const { return m_pSelectedItem; }

protected:
    CCMenuItem* itemForTouch(CCTouch* touch);

    bool m_bEnabled = false;
    tCCMenuState m_eState = kCCMenuStateWaiting;
    CCMenuItem* m_pSelectedItem = nullptr;
};

}  // namespace cocos2d
