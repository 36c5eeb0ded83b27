/*
 * Shows a grid of cells through a clipped window and scrolls it by finger or by call. The view
 * holds a content layer, which holds the cell view; scrolling moves only the content layer. That
 * layer is anchored at its top left, so its y equals the view's height at the top of the list and
 * grows as the list scrolls down. A touch is claimed here but also passed on to the cells'
 * buttons, until it moves far enough to count as a drag and is cancelled for them. On release the
 * content may be thrown on, and is then pulled back within its limits.
 */
#include "extensions/src/LQUI/LQTableView.h"

#include <algorithm>

#include "CCActionEase.h"
#include "CCArray.h"
#include "CCCallFunc.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCEaseOut.h"
#include "CCGL.h"
#include "CCMoveBy.h"
#include "CCMoveTo.h"
#include "CCSequence.h"
#include "CCSet.h"
#include "CCTargetedTouchHandler.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"
#include "extensions/src/LQUI/LQCellView.h"
#include "runtime/foundation/Clock.h"

using cocos2d::CCArray;
using cocos2d::CCEvent;
using cocos2d::CCNode;
using cocos2d::ccp;
using cocos2d::CCPoint;
using cocos2d::CCRect;
using cocos2d::CCSize;
using cocos2d::CCTouch;

namespace {

// A finger that has moved this far is a drag, no longer a tap on a cell's button.
constexpr float kDragThreshold = 15.0f;
// Vertical drags move the content faster than the finger.
constexpr float kVerticalDragFactor = 1.4f;
// Points per millisecond from which a release throws the content.
constexpr double kThrowSpeed = 0.5;
constexpr float kThrowDuration = 0.3f;
constexpr float kSpringDuration = 0.3f;
// Above 1 the ease starts fast and slows down: at half the time a rate of 3 has covered 0.5^(1/3),
// about 79% of the way.
constexpr float kEaseRate = 3.0f;
constexpr float kScrollToDuration = 0.5f;

cocos2d::CCTouchDispatcher* dispatcher() {
    return cocos2d::CCDirector::sharedDirector()->getTouchDispatcher();
}

// Dispatches one touch in one phase, straight to every handler.
void dispatchOne(CCTouch* touch, CCEvent* event, unsigned int phase) {
    cocos2d::CCSet* set = cocos2d::CCSet::create();
    set->addObject(touch);
    dispatcher()->touches(set, event, phase);
}

}  // namespace

LQTableView::LQTableView() = default;

LQTableView::~LQTableView() = default;

LQTableView* LQTableView::create(const CCRect& rect) {
    auto* view = new LQTableView();
    if (view->init(rect)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool LQTableView::init(const CCRect& rect) {
    // Alpha 0 keeps the yellow background unseen; debugForShowView raises it.
    if (!initWithColor(cocos2d::ccc4(255, 255, 0, 0), rect.size.width, rect.size.height)) {
        return false;
    }
    setPosition(rect.origin);
    m_viewRect = CCRect(0, 0, rect.size.width, rect.size.height);
    m_scrollContentSize = rect.size;

    m_pContentLayer = cocos2d::CCLayer::create();
    m_pCellView = LQCellView::create();
    if (m_pContentLayer == nullptr || m_pCellView == nullptr) {
        return false;
    }
    m_pContentLayer->setContentSize(rect.size);
    m_pContentLayer->ignoreAnchorPointForPosition(false);
    m_pContentLayer->setAnchorPoint(ccp(0, 1));
    m_pContentLayer->setPosition(ccp(0, rect.size.height));
    addChild(m_pContentLayer);
    // In the content layer's own coordinates this is its top left corner, so grid and layer share
    // that corner. moveToBottom relies on it.
    m_pCellView->setPosition(ccp(0, rect.size.height));
    m_pContentLayer->addChild(m_pCellView);

    setTouchMode(cocos2d::kCCTouchesOneByOne);
    setTouchEnabled(true);
    return true;
}

// Once the delegate is removed the end of a running touch no longer arrives, so tracking is
// dropped here too.
void LQTableView::onExit() {
    dispatcher()->removeDelegate(this);
    stopTracking();
    CCLayerColor::onExit();
}

void LQTableView::registerWithTouchDispatcher() {
    dispatcher()->addTargetedDelegate(this, m_nViewTouchPriority, true);
}

// Null while the list is not registered, so callers must check it.
cocos2d::CCTargetedTouchHandler* LQTableView::ownHandler() const {
    return dynamic_cast<cocos2d::CCTargetedTouchHandler*>(
        dispatcher()->findHandler(const_cast<LQTableView*>(this)));
}

void LQTableView::setSwallows(bool swallows) const {
    if (cocos2d::CCTargetedTouchHandler* handler = ownHandler()) {
        handler->setSwallowsTouches(swallows);
    }
}

bool LQTableView::isTracked(CCTouch* touch) const {
    return m_bTracking && touch != nullptr && touch->getID() == m_nTrackedTouchId;
}

// A hidden parent hides the list without changing the list's own flag, so the whole chain is
// checked before a touch is taken.
bool LQTableView::isShownWithAncestors() const {
    for (const CCNode* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

void LQTableView::stopTracking() {
    m_bTracking = false;
    m_nTrackedTouchId = 0;
    m_lastMovePoint = cocos2d::CCPointZero;
}

// Drops the movement across the scroll direction, so a slanted drag moves the content along one
// axis only.
CCPoint LQTableView::alongScrollAxis(CCPoint delta) const {
    if (m_bHorizontal) {
        delta.y = 0;
    } else {
        delta.x = 0;
    }
    return delta;
}

bool LQTableView::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    if (!isShownWithAncestors()) {
        return false;
    }
    const CCSize& viewSize = getContentSize();
    if (!CCRect(0, 0, viewSize.width, viewSize.height).containsPoint(convertTouchToNodeSpace(touch))) {
        return false;
    }
    // Our own re-dispatch below comes back here.
    if (isTracked(touch)) {
        return false;
    }
    m_bDragging = false;
    setSwallows(true);
    // Tracking must be set before the dispatch below: it is how the nested call recognises the
    // touch and declines it, letting it pass to the cells' buttons. Without it the dispatch would
    // call itself without end. The outer call then claims and swallows the touch, so handlers
    // after this one do not get it twice.
    m_bTracking = true;
    m_nTrackedTouchId = touch->getID();
    // A cell's button may remove the list while it handles the start.
    retain();
    dispatchOne(touch, event, cocos2d::CCTOUCHBEGAN);
    m_touchStartPoint = m_lastMovePoint = touch->getLocation();
    m_touchStartSeconds = foundation::Clock::current().steadySeconds();
    // A finger put down catches content that is still being thrown or springing back.
    m_pContentLayer->stopAllActions();
    release();
    return true;
}

void LQTableView::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    updateViewSize();
    if (!isTracked(touch)) {
        return;
    }
    const CCPoint location = touch->getLocation();
    CCPoint delta = location - m_lastMovePoint;
    // A finger moving 10 points up moves the content 14. The position is not limited during the
    // drag; constraintContent does that after the release.
    delta.y *= kVerticalDragFactor;
    m_pContentLayer->setPosition(m_pContentLayer->getPosition() + alongScrollAxis(delta));
    m_lastMovePoint = location;

    // Distance is taken from the start point in any direction, so movement across the scroll axis
    // also turns a tap into a drag.
    if (m_bDragging || m_touchStartPoint.getDistance(location) < kDragThreshold) {
        return;
    }
    m_bDragging = true;
    retain();
    // With swallowing on, the cancel would stop at this handler and the buttons would stay
    // pressed. m_bSendingCancel makes our own ccTouchCancelled ignore it, so tracking survives.
    setSwallows(false);
    m_bSendingCancel = true;
    dispatchOne(touch, event, cocos2d::CCTOUCHCANCELLED);
    m_bSendingCancel = false;
    // The cancel dropped our own claim too: the drag goes on here.
    if (cocos2d::CCTargetedTouchHandler* handler = ownHandler()) {
        handler->getClaimedTouches()->addObject(touch);
        handler->setSwallowsTouches(true);
    }
    release();
}

void LQTableView::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    // The end must also reach the cells' buttons that still hold the touch: a tap completes.
    setSwallows(false);
    if (!isTracked(touch)) {
        return;
    }
    const CCPoint location = touch->getLocation();
    // A release within the millisecond of its start counts as one millisecond, not as an
    // infinitely fast throw.
    const double elapsedMs =
        std::max(1.0, (foundation::Clock::current().steadySeconds() - m_touchStartSeconds) * 1000.0);
    // 100 points in 100 ms give 1.0 and throw the content; the same distance in 250 ms gives 0.4
    // and only settles it.
    const double speed = m_touchStartPoint.getDistance(location) / elapsedMs;
    if (speed < kThrowSpeed) {
        constraintContent();
    } else {
        // The throw repeats the finger's whole movement once more, without the vertical drag
        // factor. It may pass the end of the content, which the callback then corrects.
        const CCPoint delta = alongScrollAxis(location - m_touchStartPoint);
        m_pContentLayer->stopAllActions();
        m_pContentLayer->runAction(cocos2d::CCSequence::createWithTwoActions(
            cocos2d::CCEaseOut::create(cocos2d::CCMoveBy::create(kThrowDuration, delta), kEaseRate),
            cocos2d::CCCallFunc::create(this, callfunc_selector(LQTableView::constraintContent))));
    }
    stopTracking();
}

void LQTableView::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    if (m_bSendingCancel || !isTracked(touch)) {
        return;
    }
    // A cancel from outside ends the drag like a slow release, with no throw.
    stopTracking();
    constraintContent();
}

// Grows the scroll size by whatever part of the child sticks out of the area covered so far. The
// area extends downwards from the view's top, so its lower edge is viewSize.y - s.height. In a
// view 300 high, a grid 500 high hanging from y = 300 has its bottom at -200, and the height
// becomes 300 + 200 = 500.
void LQTableView::updateViewSizeByChild(CCNode* child, CCPoint viewSize) {
    const CCPoint& p = child->getPosition();
    const CCSize& size = child->getContentSize();
    const CCPoint& anchor = child->getAnchorPoint();
    const float left = p.x - size.width * anchor.x;
    const float right = p.x + size.width * (1 - anchor.x);
    const float top = p.y + size.height * (1 - anchor.y);
    const float bottom = p.y - size.height * anchor.y;
    CCSize& s = m_scrollContentSize;
    s.width += std::max(0.0f, -left) + std::max(0.0f, right - s.width);
    s.height += std::max(0.0f, top - s.height) + std::max(0.0f, (viewSize.y - s.height) - bottom);
}

void LQTableView::updateViewSize() {
    CCArray* children = m_pContentLayer->getChildren();
    if (children == nullptr) {
        return;
    }
    const CCSize& viewSize = getContentSize();
    // Starting from the view's size keeps the scroll size from being smaller than the view, which
    // the limits in constraintContent depend on.
    m_scrollContentSize = viewSize;
    for (unsigned int i = 0; i < children->count(); ++i) {
        updateViewSizeByChild(static_cast<CCNode*>(children->objectAtIndex(i)),
                              ccp(viewSize.width, viewSize.height));
    }
}

// Brings the content layer back into its range: x from view width minus scroll width to 0, y from
// view height to scroll height. For a 320 by 300 view over 400 by 500 content that is -80 to 0 and
// 300 to 500. Content already in range starts no action.
void LQTableView::constraintContent() {
    updateViewSize();
    const CCPoint position = m_pContentLayer->getPosition();
    const CCSize& view = getContentSize();
    const CCSize& scroll = m_scrollContentSize;
    CCPoint target = position;
    if (target.x > 0) {
        target.x = 0;
    } else if (target.x < view.width - scroll.width) {
        target.x = view.width - scroll.width;
    }
    if (target.y < view.height) {
        target.y = view.height;
    } else if (target.y > scroll.height) {
        target.y = scroll.height;
    }
    if (target.x == position.x && target.y == position.y) {
        m_pContentLayer->setPosition(position);
        return;
    }
    // An action still running would go on changing the position against the spring.
    m_pContentLayer->stopAllActions();
    m_pContentLayer->runAction(cocos2d::CCSequence::createWithTwoActions(
        cocos2d::CCEaseOut::create(cocos2d::CCMoveTo::create(kSpringDuration, target), kEaseRate),
        cocos2d::CCCallFunc::create(this, callfunc_selector(LQTableView::scrollingEnd))));
}

void LQTableView::scrollingEnd() {
    m_pContentLayer->stopAllActions();
}

void LQTableView::setCellSize(float width, float height) {
    m_pCellView->setCellSize(width, height);
}

void LQTableView::setColumnNum(int columns) {
    m_pCellView->setColumnNum(columns);
}

void LQTableView::addCell(CCNode* cell, bool layout) {
    m_pCellView->addGrid(cell, layout);
}

void LQTableView::addCellWithArray(CCArray* cells) {
    m_pCellView->addGrids(cells);
}

void LQTableView::insertCell(CCNode* cell, unsigned int index, bool layout) {
    m_pCellView->insertGrid(cell, index, layout);
}

void LQTableView::removeCell(CCNode* cell) {
    m_pCellView->removeGrid(cell);
}

void LQTableView::removeCellWithArray(CCArray* cells) {
    m_pCellView->removeGrids(cells);
}

void LQTableView::removeAllCells() {
    m_pCellView->removeAllGrids();
}

// Does not stop a running action itself; each caller does so first.
void LQTableView::moveContentTo(const CCPoint& target, bool animate) {
    if (animate) {
        m_pContentLayer->runAction(cocos2d::CCMoveTo::create(kScrollToDuration, target));
    } else {
        m_pContentLayer->setPosition(target);
    }
}

void LQTableView::moveToWithIndex(unsigned int index, bool animate) {
    // 0 is what getIndexWithChild gives for a node that is not a cell: there is nowhere to go.
    if (index == 0) {
        return;
    }
    m_pContentLayer->stopAllActions();
    const CCSize& view = getContentSize();
    if (!m_bHorizontal) {
        // The last cell's index equals the count, so it and larger numbers go to the end of the
        // list.
        if (index >= m_pCellView->getCellCount()) {
            moveToBottom(animate);
            return;
        }
        // Puts the top of the cell's row at the top of the view: with a view 300 high, rows of 50
        // and 3 columns, index 7 is in row 3 and y becomes 300 + 2 * 50 = 400.
        const auto row = static_cast<float>(m_pCellView->getRowCountWithIndex(index));
        moveContentTo(ccp(0, view.height + (row - 1) * m_pCellView->getCellHeight()), animate);
        return;
    }
    const auto columns = static_cast<unsigned int>(m_pCellView->getColumnNum());
    // An index beyond the first row counts as the last column. Index 4 of 5 columns, each 100
    // wide, gives 300; a 320-wide view limits that to 500 - 320 = 180.
    float x = m_pCellView->getCellWidth() * static_cast<float>(std::min(columns, index) - 1);
    // The furthest offset that still keeps the view filled.
    const float limit = std::max(0.0f, m_pCellView->getContentSize().width - view.width);
    x = std::min(x, limit);
    moveContentTo(ccp(-x, m_pContentLayer->getPositionY()), animate);
}

void LQTableView::moveToWithChild(CCNode* child, bool animate) {
    // A null child gives index 1 and so leads to the first cell; a node that is no cell moves
    // nothing.
    moveToWithIndex(m_pCellView->getIndexWithChild(child), animate);
}

void LQTableView::moveToTop(bool animate) {
    m_pContentLayer->stopAllActions();
    moveContentTo(ccp(0, getContentSize().height), animate);
}

void LQTableView::moveToBottom(bool animate) {
    m_pContentLayer->stopAllActions();
    const float gridHeight = m_pCellView->getContentSize().height;
    // With the layer's top at the grid's height, the grid's bottom lies on the view's lower edge.
    // A grid that fits would leave a gap above it that way, so it goes to the top.
    if (gridHeight > m_viewRect.size.height) {
        moveContentTo(ccp(0, gridHeight), animate);
    } else {
        moveToTop(animate);
    }
}

const CCPoint& LQTableView::getViewPosition() const {
    return m_pContentLayer->getPosition();
}

void LQTableView::setViewPosition(const CCPoint& position) {
    m_pContentLayer->setPosition(position);
}

CCRect LQTableView::getViewRect() const {
    // The position is in the parent's space, so the parent converts it; without a parent it is
    // used as it stands.
    const CCPoint origin =
        getParent() != nullptr ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    return CCRect(origin.x, origin.y, m_viewRect.size.width, m_viewRect.size.height);
}

void LQTableView::resetViewRect(const CCRect& rect) {
    setContentSize(rect.size);
    m_scrollContentSize = rect.size;
    m_pContentLayer->setContentSize(rect.size);
    setPosition(rect.origin);
}

// Registration reads the stored number, so it is set before touch goes off and on again. A list
// with touch disabled ends up enabled.
void LQTableView::resetTouchPriority(int priority) {
    m_nViewTouchPriority = priority;
    setTouchEnabled(false);
    setTouchEnabled(true);
}

void LQTableView::debugForShowView() {
    setOpacity(60);
}

void LQTableView::visit() {
    if (!isVisible()) {
        return;
    }
    const CCSize& size = getContentSize();
    preVisitWithClippingRect(CCRect(0, 0, size.width, size.height));
    CCLayerColor::visit();
    cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
    // Puts back the clipping found before the visit; otherwise nodes drawn later inside an outer
    // clipped area would spill out of it.
    if (m_bOuterScissorEnabled) {
        view->setScissorInPoints(m_outerScissorRect.origin.x, m_outerScissorRect.origin.y,
                                 m_outerScissorRect.size.width, m_outerScissorRect.size.height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void LQTableView::preVisitWithClippingRect(CCRect rect) {
    cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
    m_bOuterScissorEnabled = view->isScissorEnabled();
    m_outerScissorRect = m_bOuterScissorEnabled ? view->getScissorRect() : CCRect();
    glEnable(GL_SCISSOR_TEST);
    // The corners in world space: the view's own scale (and its parents') counts once.
    const CCPoint a = convertToWorldSpace(rect.origin);
    const CCPoint b = convertToWorldSpace(ccp(rect.getMaxX(), rect.getMaxY()));
    const float scale = cocos2d::CCDirector::sharedDirector()->getContentScaleFactor();
    // A negative scale can swap the corners, so each edge is picked by min or max.
    float left = std::min(a.x, b.x) * scale;
    float bottom = std::min(a.y, b.y) * scale;
    float right = std::max(a.x, b.x) * scale;
    float top = std::max(a.y, b.y) * scale;
    // Clips to the overlap with the outer area, so a list inside another never draws beyond it.
    // Areas that do not meet give a negative size, which is held to 0 below.
    if (m_bOuterScissorEnabled) {
        left = std::max(left, m_outerScissorRect.getMinX());
        bottom = std::max(bottom, m_outerScissorRect.getMinY());
        right = std::min(right, m_outerScissorRect.getMaxX());
        top = std::min(top, m_outerScissorRect.getMaxY());
    }
    view->setScissorInPoints(left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom));
}
