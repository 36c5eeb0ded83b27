/*
 * Keeps a tree of reference-counted nodes and passes enter, exit, cleanup and draw calls from
 * parent to children. Children are put in z-order place on insertion, so drawing walks the list
 * once and draws the node between its negative and its other children. The running flag ties the
 * parts together: adding and detaching children, scheduling, actions and touch switches read it to
 * act now or wait for the next enter. Life-cycle events walk a retained copy of the child list.
 * Timers, actions and touch registrations live outside the node, and are paused or undone while
 * the parent links still lead to the scene.
 */
#include "CCNode.h"

#include <cmath>
#include <vector>

#include "CCActionManager.h"
#include "CCArray.h"
#include "CCCommon.h"
#include "CCDirector.h"
#include "CCScene.h"
#include "CCScheduler.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"

namespace cocos2d {

namespace {

// Arrival numbers order children of equal z-order; one counter for the whole process.
unsigned int globalOrderOfArrival = 1;

// Draw positions of the frame being drawn; the running scene restarts it.
unsigned int globalDrawOrder = 0;

// Looked up afresh for each event. Callers test the result for null, so nodes also work where no
// script engine is set.
CCScriptEngineProtocol* scriptEngine() {
    return CCScriptEngineManager::sharedManager()->getScriptEngine();
}

// The children at one moment, held for the length of a walk: event handlers may add or remove
// children on the way.
class ChildrenSnapshot {
public:
    // Accepts null because a node has no child array until its first child is added; the walk is
    // then empty.
    explicit ChildrenSnapshot(const CCArray* children) {
        if (children != nullptr) {
            for (CCObject* object : *children) {
                object->retain();
                m_children.push_back(static_cast<CCNode*>(object));
            }
        }
    }
    // A child removed during the walk may lose its last reference here, so its destruction waits
    // until the walk is over.
    ~ChildrenSnapshot() {
        for (CCNode* child : m_children) {
            child->release();
        }
    }
    // A copy would release the children a second time without having retained them.
    ChildrenSnapshot(const ChildrenSnapshot&) = delete;
    ChildrenSnapshot& operator=(const ChildrenSnapshot&) = delete;
    std::vector<CCNode*>::const_iterator begin() const { return m_children.begin(); }
    std::vector<CCNode*>::const_iterator end() const { return m_children.end(); }

private:
    std::vector<CCNode*> m_children;
};

}  // namespace

CCNode::CCNode() = default;

// Virtual calls made from here reach CCNode's own version, not an override, because the derived
// part is already gone. A child that someone else still retains survives with a null parent and
// can be added elsewhere.
CCNode::~CCNode() {
    unregisterScriptHandler();
    if (m_pUserObject != nullptr) {
        m_pUserObject->release();
    }
    if (m_pChildren != nullptr) {
        // The children outlive nothing but this node's reference: they must not point back at it.
        for (CCObject* object : *m_pChildren) {
            static_cast<CCNode*>(object)->setParent(nullptr);
        }
        m_pChildren->release();
    }
}

void CCNode::setUserObject(CCObject* userObject) {
    // Retained first: the new object may be the one set now.
    if (userObject != nullptr) {
        userObject->retain();
    }
    if (m_pUserObject != nullptr) {
        m_pUserObject->release();
    }
    m_pUserObject = userObject;
}

// The result is autoreleased: the caller must retain it or add it to a parent to keep it. It
// builds a plain CCNode and runs CCNode's init, so a subclass needs a create of its own.
CCNode* CCNode::create() {
    CCNode* node = new CCNode();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool CCNode::init() {
    return true;
}

void CCNode::setPosition(const CCPoint& position) {
    m_obPosition = position;
}

// This and the single-axis setters go through the virtual setPosition(const CCPoint&), so a
// subclass that overrides that one sees these changes too.
void CCNode::setPosition(float x, float y) {
    setPosition(CCPoint(x, y));
}

// Either pointer may be null when the caller wants one coordinate.
void CCNode::getPosition(float* x, float* y) const {
    if (x != nullptr) {
        *x = m_obPosition.x;
    }
    if (y != nullptr) {
        *y = m_obPosition.y;
    }
}

void CCNode::setPositionX(float x) {
    setPosition(CCPoint(x, m_obPosition.y));
}

void CCNode::setPositionY(float y) {
    setPosition(CCPoint(m_obPosition.x, y));
}

// The anchor in points depends on both the fraction and the content size, so setContentSize
// repeats this product. For a size of 200 x 100 and an anchor of (0.5, 0.5) it is (100, 50).
void CCNode::setAnchorPoint(const CCPoint& anchorPoint) {
    m_obAnchorPoint = anchorPoint;
    m_obAnchorPointInPoints =
        CCPoint(m_obContentSize.width * m_obAnchorPoint.x, m_obContentSize.height * m_obAnchorPoint.y);
}

void CCNode::setContentSize(const CCSize& contentSize) {
    m_obContentSize = contentSize;
    m_obAnchorPointInPoints =
        CCPoint(m_obContentSize.width * m_obAnchorPoint.x, m_obContentSize.height * m_obAnchorPoint.y);
}

// Writes both fields directly; overrides of setScaleX and setScaleY are not called.
void CCNode::setScale(float scale) {
    m_fScaleX = scale;
    m_fScaleY = scale;
}

void CCNode::addChild(CCNode* child) {
    // The shorter overloads keep the z-order and tag the child already has. Null is passed on, so
    // that the full overload logs it.
    addChild(child, child != nullptr ? child->m_nZOrder : 0);
}

void CCNode::addChild(CCNode* child, int zOrder) {
    addChild(child, zOrder, child != nullptr ? child->m_nTag : 0);
}

void CCNode::addChild(CCNode* child, int zOrder, int tag) {
    if (child == nullptr) {
        CCLog("CCNode::addChild: the child is null");
        return;
    }
    // The self test is needed on its own: a root has no parent, and would otherwise become its own
    // child and make walks over the tree endless.
    if (child->m_pParent != nullptr || child == this) {
        CCLog("CCNode::addChild: the child already has a parent");
        return;
    }
    if (m_pChildren == nullptr) {
        m_pChildren = new CCArray();
        m_pChildren->initWithCapacity(4);
    }
    insertChild(child, zOrder);
    child->m_nTag = tag;
    child->setParent(this);
    // Comes after the parent and tag are set: registering touch climbs the parent links to find
    // the scene, and enter handlers may ask for either value.
    if (m_bRunning) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Expects an existing child array and a child that is not in it; callers check both.
void CCNode::insertChild(CCNode* child, int zOrder) {
    child->m_nZOrder = zOrder;
    child->m_uOrderOfArrival = globalOrderOfArrival++;
    // After every child of the same or a lower z-order.
    unsigned int index = m_pChildren->count();
    // Searches from the end, so adding at the highest z-order costs one comparison. With z-orders
    // -1, 0, 0, 2 and a new 0, index goes from 4 to 3 and stops at the equal 0: the child lands
    // between the last 0 and the 2.
    while (index > 0 && static_cast<CCNode*>(m_pChildren->objectAtIndex(index - 1))->m_nZOrder > zOrder) {
        --index;
    }
    m_pChildren->insertObject(child, index);
}

// Looks at direct children only, in z-order. Tags need not be unique, and the first match wins;
// kCCNodeTagInvalid finds the first child left untagged.
CCNode* CCNode::getChildByTag(int tag) const {
    if (m_pChildren == nullptr) {
        return nullptr;
    }
    for (CCObject* object : *m_pChildren) {
        auto* child = static_cast<CCNode*>(object);
        if (child->m_nTag == tag) {
            return child;
        }
    }
    return nullptr;
}

unsigned int CCNode::getChildrenCount() const {
    return m_pChildren != nullptr ? m_pChildren->count() : 0;
}

void CCNode::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void CCNode::removeFromParentAndCleanup(bool cleanup) {
    if (m_pParent != nullptr) {
        m_pParent->removeChild(this, cleanup);
    }
}

void CCNode::removeChild(CCNode* child) {
    removeChild(child, true);
}

void CCNode::removeChild(CCNode* child, bool cleanup) {
    if (m_pChildren == nullptr || child == nullptr || !m_pChildren->containsObject(child)) {
        return;
    }
    detachChild(child, cleanup);
}

void CCNode::removeChildByTag(int tag) {
    removeChildByTag(tag, true);
}

void CCNode::removeChildByTag(int tag, bool cleanup) {
    if (CCNode* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        CCLog("cocos2d: removeChildByTag(tag = %d): child not found!", tag);
    }
}

void CCNode::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

// Reads the list again on each turn, because exit and cleanup handlers run in between and may
// change it. Children they add meanwhile are removed as well.
void CCNode::removeAllChildrenWithCleanup(bool cleanup) {
    while (m_pChildren != nullptr && m_pChildren->count() > 0) {
        detachChild(static_cast<CCNode*>(m_pChildren->lastObject()), cleanup);
    }
}

// Expects a child of this node; callers check that.
void CCNode::detachChild(CCNode* child, bool doCleanup) {
    // Kept alive through its exit events, which may release the last other reference.
    child->retain();
    // The exit events run while the child still has its parent. onExit undoes the touch
    // registration, and for that it must climb to the scene.
    if (m_bRunning) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (doCleanup) {
        child->cleanup();
    }
    child->setParent(nullptr);
    m_pChildren->removeObject(child);
    child->release();
}

// Works as a move within the list, with no exit or enter events. The child gets a new arrival
// number even if its z-order stays the same: with A, B, C all at 0, reordering A to 0 gives B, C,
// A.
void CCNode::reorderChild(CCNode* child, int zOrder) {
    if (m_pChildren == nullptr || child == nullptr || !m_pChildren->containsObject(child)) {
        return;
    }
    // Removing the child from the array drops the array's reference, which may be the last one.
    child->retain();
    m_pChildren->removeObject(child);
    insertChild(child, zOrder);
    child->release();
}

void CCNode::setZOrder(int zOrder) {
    // With a parent, the field alone is not enough: the parent's list must stay sorted, as
    // insertion and visit rely on it.
    if (m_pParent != nullptr) {
        m_pParent->reorderChild(this, zOrder);
    } else {
        m_nZOrder = zOrder;
    }
}

void CCNode::childrenPerform(void (CCNode::*event)()) {
    const ChildrenSnapshot children(m_pChildren);
    for (CCNode* child : children) {
        (child->*event)();
    }
}

void CCNode::onEnter() {
    // Set before the script event, so that children added, timers scheduled and touch enabled by
    // the handler take effect at once.
    m_bRunning = true;
    if (m_bTouchEnabled) {
        registerTouch();
    }
    if (m_nScriptHandler) {
        if (CCScriptEngineProtocol* engine = scriptEngine()) {
            engine->executeNodeEvent(this, kNodeOnEnter);
        }
    }
    const ChildrenSnapshot children(m_pChildren);
    for (CCNode* child : children) {
        // A child added by an enter handler above has entered already.
        if (!child->isRunning() && child->getParent() == this) {
            child->onEnter();
        }
    }
    // Releases the timers and actions that were added paused before the node entered. The children
    // have entered by now.
    resumeSchedulerAndActions();
}

// Children are told before the node itself, the reverse of onEnter, where the node's script hears
// first.
void CCNode::onEnterTransitionDidFinish() {
    childrenPerform(&CCNode::onEnterTransitionDidFinish);
    if (m_nScriptHandler) {
        if (CCScriptEngineProtocol* engine = scriptEngine()) {
            engine->executeNodeEvent(this, kNodeOnEnterTransitionDidFinish);
        }
    }
}

void CCNode::onExitTransitionDidStart() {
    childrenPerform(&CCNode::onExitTransitionDidStart);
    if (m_nScriptHandler) {
        if (CCScriptEngineProtocol* engine = scriptEngine()) {
            engine->executeNodeEvent(this, kNodeOnExitTransitionDidStart);
        }
    }
}

// Timers, actions and touches stop before the script hears of the exit. Since the running flag is
// already off, whatever the handler schedules or runs on this node starts paused.
void CCNode::onExit() {
    pauseSchedulerAndActions();
    unregisterTouch();
    m_bRunning = false;
    if (m_nScriptHandler) {
        if (CCScriptEngineProtocol* engine = scriptEngine()) {
            engine->executeNodeEvent(this, kNodeOnExit);
        }
    }
    const ChildrenSnapshot children(m_pChildren);
    for (CCNode* child : children) {
        if (child->isRunning()) {
            child->onExit();
        }
    }
}

// The script handler stays registered, so a node that is added again later still reports its
// events.
void CCNode::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    if (m_nScriptHandler) {
        if (CCScriptEngineProtocol* engine = scriptEngine()) {
            engine->executeNodeEvent(this, kNodeOnCleanup);
        }
    }
    childrenPerform(&CCNode::cleanup);
}

void CCNode::registerScriptHandler(ScriptHandler handler) {
    unregisterScriptHandler();
    m_nScriptHandler = handler;
}

void CCNode::unregisterScriptHandler() {
    if (!m_nScriptHandler) {
        return;
    }
    // The field is cleared before the engine is called, so a nested call finds nothing left to
    // remove.
    const ScriptHandler released = m_nScriptHandler;
    m_nScriptHandler = ScriptHandler();
    if (CCScriptEngineProtocol* engine = scriptEngine()) {
        engine->removeScriptHandler(released.id);
    }
}

void CCNode::visit() {
    if (!m_bVisible) {
        return;
    }
    ++m_uVisitCount;
    if (m_pChildren == nullptr || m_pChildren->count() == 0) {
        // Incremented before use, so the first node drawn in a frame gets 1 and 0 stays free for
        // nodes not drawn yet.
        m_uDrawOrder = ++globalDrawOrder;
        draw();
        return;
    }
    unsigned int index = 0;
    // The list is sorted, so the negative z-orders form its front part; the second loop goes on
    // from the index where this one stops. With leaf children at -1, 0 and 2 and the counter at 0,
    // the child at -1 gets 1, this node 2, and the others 3 and 4.
    for (; index < m_pChildren->count(); ++index) {
        auto* child = static_cast<CCNode*>(m_pChildren->objectAtIndex(index));
        if (child->m_nZOrder >= 0) {
            break;
        }
        child->visit();
    }
    m_uDrawOrder = ++globalDrawOrder;
    draw();
    for (; m_pChildren != nullptr && index < m_pChildren->count(); ++index) {
        static_cast<CCNode*>(m_pChildren->objectAtIndex(index))->visit();
    }
}

CCScheduler* CCNode::getScheduler() const {
    return CCDirector::sharedDirector()->getScheduler();
}

CCActionManager* CCNode::getActionManager() const {
    return CCDirector::sharedDirector()->getActionManager();
}

void CCNode::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void CCNode::scheduleUpdateWithPriority(int priority) {
    getScheduler()->scheduleUpdateForTarget(this, priority, !m_bRunning);
}

void CCNode::unscheduleUpdate() {
    getScheduler()->unscheduleUpdateForTarget(this);
}

void CCNode::schedule(SEL_SCHEDULE selector) {
    schedule(selector, 0.0f, kCCRepeatForever, 0.0f);
}

void CCNode::schedule(SEL_SCHEDULE selector, float interval) {
    schedule(selector, interval, kCCRepeatForever, 0.0f);
}

void CCNode::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
    getScheduler()->scheduleSelector(selector, this, interval, repeat, delay, !m_bRunning);
}

// A repeat of 0 means no run beyond the first; the delay is the wait before it.
void CCNode::scheduleOnce(SEL_SCHEDULE selector, float delay) {
    schedule(selector, 0.0f, 0, delay);
}

void CCNode::unschedule(SEL_SCHEDULE selector) {
    getScheduler()->unscheduleSelector(selector, this);
}

void CCNode::unscheduleAllSelectors() {
    getScheduler()->unscheduleAllForTarget(this);
}

// Timers and actions are held by separate managers, so both must be resumed here and both paused
// in pauseSchedulerAndActions.
void CCNode::resumeSchedulerAndActions() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
}

void CCNode::pauseSchedulerAndActions() {
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
}

void CCNode::stopAllActions() {
    getActionManager()->removeAllActionsFromTarget(this);
}

CCAction* CCNode::runAction(CCAction* action) {
    getActionManager()->addAction(action, this, !m_bRunning);
    return action;
}

void CCNode::stopAction(CCAction* action) {
    getActionManager()->removeAction(action);
}

void CCNode::stopActionByTag(int tag) {
    // The cast turns -1 into the largest unsigned value. getActionByTag casts the same way, so
    // both agree on a negative tag.
    getActionManager()->removeActionByTag(static_cast<unsigned int>(tag), this);
}

CCAction* CCNode::getActionByTag(int tag) {
    return getActionManager()->getActionByTag(static_cast<unsigned int>(tag), this);
}

unsigned int CCNode::numberOfRunningActions() {
    return getActionManager()->numberOfRunningActionsInTarget(this);
}

// Anything new that affects the result must also join ParentTransformInputs, or a change to it
// would return the old matrix.
CCAffineTransform CCNode::nodeToParentTransform() const {
    const ParentTransformInputs inputs{m_obPosition, m_obAnchorPointInPoints,        m_fRotation, m_fScaleX,
                                       m_fScaleY,    m_bIgnoreAnchorPointForPosition};
    // The flag is needed because the stored inputs start out equal to those of a fresh node;
    // comparing alone would return the zeroed initial matrix.
    if (m_parentTransformKnown && inputs == m_parentTransformInputs) {
        return m_parentTransform;
    }
    float x = m_obPosition.x;
    float y = m_obPosition.y;
    // Adds the anchor offset that the step below takes off again. At scale 1 without rotation they
    // cancel out, which leaves the bottom left corner at the position.
    if (m_bIgnoreAnchorPointForPosition) {
        x += m_obAnchorPointInPoints.x;
        y += m_obAnchorPointInPoints.y;
    }
    // Rotation is clockwise in degrees; the transform's angle is counter-clockwise in radians.
    const float radians = -m_fRotation * static_cast<float>(M_PI) / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // Scale and rotate about the anchor point.
    const float ax = -m_obAnchorPointInPoints.x * m_fScaleX;
    const float ay = -m_obAnchorPointInPoints.y * m_fScaleY;
    // Moves the origin so that the anchor lands on the position. For position (100, 50), anchor in
    // points (10, 20), scale 2 and no rotation, ax is -20 and ay is -40, giving an origin of (80,
    // 10); the anchor then maps to (2 * 10 + 80, 2 * 20 + 10) = (100, 50).
    x += c * ax - s * ay;
    y += s * ax + c * ay;
    m_parentTransformInputs = inputs;
    m_parentTransform =
        CCAffineTransformMake(c * m_fScaleX, s * m_fScaleX, -s * m_fScaleY, c * m_fScaleY, x, y);
    m_parentTransformKnown = true;
    return m_parentTransform;
}

CCAffineTransform CCNode::parentToNodeTransform() const {
    return CCAffineTransformInvert(nodeToParentTransform());
}

// Applies the node's own transform first, then each parent's up to and including the root's. The
// order matters, as these transforms do not commute. The virtual call lets a parent's override
// take part.
CCAffineTransform CCNode::nodeToWorldTransform() const {
    CCAffineTransform transform = nodeToParentTransform();
    for (const CCNode* parent = m_pParent; parent != nullptr; parent = parent->m_pParent) {
        transform = CCAffineTransformConcat(transform, parent->nodeToParentTransform());
    }
    return transform;
}

CCAffineTransform CCNode::worldToNodeTransform() const {
    return CCAffineTransformInvert(nodeToWorldTransform());
}

CCPoint CCNode::convertToNodeSpace(const CCPoint& worldPoint) const {
    return CCPointApplyAffineTransform(worldPoint, worldToNodeTransform());
}

CCPoint CCNode::convertToWorldSpace(const CCPoint& nodePoint) const {
    return CCPointApplyAffineTransform(nodePoint, nodeToWorldTransform());
}

// The anchor is subtracted after the conversion, in the node's own unscaled units: with an anchor
// in points of (10, 20), the world point under the anchor converts to (10, 20) and comes out as
// (0, 0).
CCPoint CCNode::convertToNodeSpaceAR(const CCPoint& worldPoint) const {
    return convertToNodeSpace(worldPoint) - m_obAnchorPointInPoints;
}

// The anchor is added before the conversion, so the offset is scaled and rotated with the node.
CCPoint CCNode::convertToWorldSpaceAR(const CCPoint& nodePoint) const {
    return convertToWorldSpace(nodePoint + m_obAnchorPointInPoints);
}

CCPoint CCNode::convertTouchToNodeSpace(CCTouch* touch) const {
    return touch != nullptr ? convertToNodeSpace(touch->getLocation()) : CCPointZero;
}

CCPoint CCNode::convertTouchToNodeSpaceAR(CCTouch* touch) const {
    return touch != nullptr ? convertToNodeSpaceAR(touch->getLocation()) : CCPointZero;
}

// For a rotated node this is the upright rectangle around the turned corners: 100 x 50 turned by
// 90 degrees gives 50 x 100. Children that reach outside the content size are not counted.
CCRect CCNode::boundingBox() const {
    const CCRect rect(0, 0, m_obContentSize.width, m_obContentSize.height);
    return CCRectApplyAffineTransform(rect, nodeToParentTransform());
}

void CCNode::setTouchEnabled(bool enabled) {
    if (m_bTouchEnabled == enabled) {
        return;
    }
    m_bTouchEnabled = enabled;
    // Outside a running tree the flag alone is stored, and onEnter registers from it.
    if (m_bRunning) {
        if (enabled) {
            registerTouch();
        } else {
            unregisterTouch();
        }
    }
}

void CCNode::registerWithTouchDispatcher() {
    if (CCScene* scene = getScene()) {
        scene->addTouchableNode(this);
    }
}

// Tries both places, since an override of registerWithTouchDispatcher may have used the dispatcher
// instead of the scene.
void CCNode::unregisterWithTouchDispatcher() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    if (CCScene* scene = getScene()) {
        scene->removeTouchableNode(this);
    }
}

void CCNode::resetRegisterWithTouchDispatcher(int priority, bool swallow) {
    m_nTouchPriority = priority;
    m_bTouchSwallow = swallow;
}

void CCNode::registerTouch() {
    // Keeps one registration at a time, whether the call comes from onEnter or from
    // setTouchEnabled.
    if (m_eTouchRegistration != TouchRegistration::None) {
        return;
    }
    if (m_nTouchPriority != 0) {
        CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_nTouchPriority,
                                                                                m_bTouchSwallow);
        m_eTouchRegistration = TouchRegistration::Targeted;
    } else {
        // Recorded before the virtual call, so an override that leads back here does not register
        // twice.
        m_eTouchRegistration = TouchRegistration::Ordinary;
        registerWithTouchDispatcher();
    }
}

void CCNode::unregisterTouch() {
    // Copied and cleared first, so a nested call finds None and does nothing.
    const TouchRegistration made = m_eTouchRegistration;
    m_eTouchRegistration = TouchRegistration::None;
    switch (made) {
        case TouchRegistration::Targeted:
            CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
            break;
        case TouchRegistration::Ordinary:
            unregisterWithTouchDispatcher();
            break;
        case TouchRegistration::None:
            break;
    }
}

// Draw numbers can be compared only within one frame, as counting starts over here.
void CCNode::resetGlobalDrawOrder() {
    globalDrawOrder = 0;
}

// Climbs to the root and gives null when that is no scene, as in a subtree not yet added to one.
// The const_cast is there because callers change the scene's list of touchable nodes.
CCScene* CCNode::getScene() const {
    const CCNode* root = this;
    while (root->m_pParent != nullptr) {
        root = root->m_pParent;
    }
    return dynamic_cast<CCScene*>(const_cast<CCNode*>(root));
}

}  // namespace cocos2d
