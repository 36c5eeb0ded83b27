#pragma once

#include "CCGeometry.h"
#include "CCLayerColor.h"

namespace cocos2d {
class CCArray;
class CCTargetedTouchHandler;
}  // namespace cocos2d

class LQCellView;

// The game's scrolling list: a clipped viewport over a grid of cells. Its content layer (anchor
// (0, 1), top edge at the view's top) holds the grid; scrolling moves the content layer.
//
// Touches: a targeted delegate at the view's touch priority (−128) that swallows. A touch that
// begins inside the view is re-dispatched as began so the buttons and menus in the cells (and the
// scene's touchable nodes) see it; once it has moved 15 points they are sent a cancel and the
// list takes the drag alone. The list follows one touch at a time: the last one to begin inside.
// A release under half a point per millisecond springs the content back into range; a faster one
// throws it on by the whole gesture first.
class LQTableView : public cocos2d::CCLayerColor {
public:
    LQTableView();
    ~LQTableView() override;
    static LQTableView* create(const cocos2d::CCRect& rect);
    virtual bool init(const cocos2d::CCRect& rect);

    void onExit() override;
    void visit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    // A cancel from outside (not the one the list sends at the drag threshold) ends the tracking
    // and springs the content back, as a release would.
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    // Sets the scissor box to the rectangle (in the view's space) in world pixels, within any
    // clip already in force.
    virtual void preVisitWithClippingRect(cocos2d::CCRect rect);

    void updateViewSizeByChild(cocos2d::CCNode* child, cocos2d::CCPoint viewSize);
    void updateViewSize();
    void constraintContent();
    void scrollingEnd();

    void setHorizontal(bool horizontal) { m_bHorizontal = horizontal; }
    bool isHorizontal() const { return m_bHorizontal; }
    void setCellSize(float width, float height);
    void setColumnNum(int columns);
    void addCell(cocos2d::CCNode* cell, bool layout = true);
    void addCellWithArray(cocos2d::CCArray* cells);
    void insertCell(cocos2d::CCNode* cell, unsigned int index, bool layout = true);
    void removeCell(cocos2d::CCNode* cell);
    void removeCellWithArray(cocos2d::CCArray* cells);
    void removeAllCells();

    // Index counted from 1; 0 (not a cell) is ignored.
    void moveToWithIndex(unsigned int index, bool animate = true);
    void moveToWithChild(cocos2d::CCNode* child, bool animate = true);
    void moveToTop(bool animate = true);
    void moveToBottom(bool animate = true);

    const cocos2d::CCPoint& getViewPosition() const;
    void setViewPosition(const cocos2d::CCPoint& position);
    // The view's origin in world space with its creation size.
    cocos2d::CCRect getViewRect() const;
    // The view's position and size (and the content layer's size); the content stays where it is.
    void resetViewRect(const cocos2d::CCRect& rect);
    // Used at the view's next registration with the dispatcher.
    void resetTouchPriority(int priority);
    int getViewTouchPriority() const { return m_nViewTouchPriority; }
    // Shows the view's area in yellow.
    void debugForShowView();

    cocos2d::CCLayer* getContentLayer() const { return m_pContentLayer; }
    LQCellView* getCellView() const { return m_pCellView; }
    const cocos2d::CCSize& getScrollContentSize() const { return m_scrollContentSize; }
    bool isDragging() const { return m_bDragging; }
    bool isTracking() const { return m_bTracking; }

private:
    cocos2d::CCTargetedTouchHandler* ownHandler() const;
    void setSwallows(bool swallows) const;
    bool isTracked(cocos2d::CCTouch* touch) const;
    bool isShownWithAncestors() const;
    void stopTracking();
    cocos2d::CCPoint alongScrollAxis(cocos2d::CCPoint delta) const;
    void moveContentTo(const cocos2d::CCPoint& target, bool animate);

    LQCellView* m_pCellView = nullptr;
    cocos2d::CCLayer* m_pContentLayer = nullptr;
    cocos2d::CCRect m_viewRect;
    cocos2d::CCSize m_scrollContentSize;
    bool m_bDragging = false;
    bool m_bHorizontal = false;
    int m_nViewTouchPriority = -128;
    bool m_bTracking = false;
    int m_nTrackedTouchId = 0;
    cocos2d::CCPoint m_lastMovePoint;
    cocos2d::CCPoint m_touchStartPoint;
    double m_touchStartSeconds = 0;
    // The cancel the list itself sends at the drag threshold must not end its own tracking.
    bool m_bSendingCancel = false;
    // The clip in force before this view's visit, put back after it.
    bool m_bOuterScissorEnabled = false;
    cocos2d::CCRect m_outerScissorRect;
};
