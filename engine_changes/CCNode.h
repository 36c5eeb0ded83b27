#pragma once

#include "CCAffineTransform.h"
#include "CCGeometry.h"
#include "CCObject.h"
#include "CCScriptSupport.h"
#include "CCTouchDelegateProtocol.h"

namespace cocos2d {

class CCArray;
class CCTouch;
class CCScene;
class CCScheduler;
class CCAction;
class CCActionManager;

// Tag of a node that was given none.
inline constexpr int kCCNodeTagInvalid = -1;

// How a touch-enabled node takes its touches: all at once as a set, or one by one, claiming each.
enum ccTouchesMode {
    kCCTouchesAllAtOnce,
    kCCTouchesOneByOne,
};

// The element of the scene tree.
//
// Children are kept sorted by z-order, equal z-orders in the order they were added (or last
// reordered). A node that enters a running parent gets onEnter and onEnterTransitionDidFinish;
// one that leaves it gets onExitTransitionDidStart and onExit, then cleanup when asked for.
//
// A node is also a touch delegate. With touch enabled it is registered while it runs: with a
// touch priority of 0 through the virtual registerWithTouchDispatcher (a plain node joins its
// scene's touchable nodes; layers and controls register with the dispatcher themselves), otherwise
// as a targeted delegate of the director's touch dispatcher at that priority. The node remembers
// which registration it made, and exit and a change of the touch flag while running undo exactly
// that one, whatever happened to the priority in between: a registration left behind would keep a
// node that shows touch off taking touches.
class CCNode : public CCObject, public CCTouchDelegate {
public:
    CCNode();
    ~CCNode() override;

    static CCNode* create();
    virtual bool init();

    // Geometry.
    virtual void setPosition(const CCPoint& position);
    void setPosition(float x, float y);
    virtual const CCPoint& getPosition() const { return m_obPosition; }
    void getPosition(float* x, float* y) const;
    float getPositionX() const { return m_obPosition.x; }
    float getPositionY() const { return m_obPosition.y; }
    void setPositionX(float x);
    void setPositionY(float y);
    // Anchor in fractions of the content size: (0, 0) bottom left, (1, 1) top right.
    virtual void setAnchorPoint(const CCPoint& anchorPoint);
    virtual const CCPoint& getAnchorPoint() const { return m_obAnchorPoint; }
    virtual const CCPoint& getAnchorPointInPoints() const { return m_obAnchorPointInPoints; }
    virtual void setContentSize(const CCSize& contentSize);
    virtual const CCSize& getContentSize() const { return m_obContentSize; }
    virtual void setScale(float scale);
    // The X scale; meaningful when both scales are equal.
    virtual float getScale() const { return m_fScaleX; }
    virtual void setScaleX(float fScaleX) { m_fScaleX = fScaleX; }
    virtual float getScaleX() const { return m_fScaleX; }
    virtual void setScaleY(float fScaleY) { m_fScaleY = fScaleY; }
    virtual float getScaleY() const { return m_fScaleY; }
    // Degrees, clockwise.
    virtual void setRotation(float fRotation) { m_fRotation = fRotation; }
    virtual float getRotation() const { return m_fRotation; }
    // A node that ignores its anchor for its position has its bottom left corner at the position
    // (scenes and layers do).
    virtual void ignoreAnchorPointForPosition(bool ignore) { m_bIgnoreAnchorPointForPosition = ignore; }
    virtual bool isIgnoreAnchorPointForPosition() const { return m_bIgnoreAnchorPointForPosition; }
    virtual void setVisible(bool visible) { m_bVisible = visible; }
    virtual bool isVisible() const { return m_bVisible; }

    // Tree.
    virtual void addChild(CCNode* child);
    virtual void addChild(CCNode* child, int zOrder);
    // A null child or one that already has a parent is refused (logged).
    virtual void addChild(CCNode* child, int zOrder, int tag);
    virtual CCNode* getChildByTag(int tag) const;
    // Null until the first child is added.
    virtual CCArray* getChildren() const { return m_pChildren; }
    unsigned int getChildrenCount() const;
    virtual void setParent(CCNode* parent) { m_pParent = parent; }
    virtual CCNode* getParent() const { return m_pParent; }
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(CCNode* child);
    // Harmless for a node that is not a child.
    virtual void removeChild(CCNode* child, bool cleanup);
    virtual void removeChildByTag(int tag);
    virtual void removeChildByTag(int tag, bool cleanup);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Moves the child to its place for the new z-order, after the children already there.
    virtual void reorderChild(CCNode* child, int zOrder);
    virtual void setZOrder(int zOrder);
    virtual int getZOrder() const { return m_nZOrder; }
    virtual void setTag(int tag) { m_nTag = tag; }
    virtual int getTag() const { return m_nTag; }
    virtual void* getUserData() const { return m_pUserData; }
    virtual void setUserData(void* userData) { m_pUserData = userData; }
    // An object the node keeps for its owner: retained while set, released with the node.
    virtual CCObject* getUserObject() { return m_pUserObject; }
    virtual void setUserObject(CCObject* userObject);
    unsigned int getOrderOfArrival() const { return m_uOrderOfArrival; }
    void setOrderOfArrival(unsigned int orderOfArrival) { m_uOrderOfArrival = orderOfArrival; }

    // Life cycle. Each recurses into the children.
    virtual bool isRunning() const { return m_bRunning; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops the node's actions and scheduled selectors.
    virtual void cleanup();

    // The script function told of the node's life-cycle events (enter, exit, transition ends,
    // cleanup) through the script engine's executeNodeEvent. The node owns the handler: replacing
    // or unregistering it, and the node's death, remove it from the script engine.
    virtual void registerScriptHandler(ScriptHandler handler);
    virtual void unregisterScriptHandler();
    ScriptHandler getScriptHandler() const { return m_nScriptHandler; }

    // Drawing. visit() does nothing for an invisible node; otherwise it visits the children with a
    // negative z-order, draws the node, then visits the other children.
    virtual void visit();
    virtual void draw() {}
    // Times this node was visited while visible, for tests.
    unsigned int getVisitCount() const { return m_uVisitCount; }

    // Scheduling, through the director's scheduler. Selectors of a node that is not running are
    // scheduled paused and run once it enters.
    CCScheduler* getScheduler() const;
    CCActionManager* getActionManager() const;
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    void unscheduleAllSelectors();
    void resumeSchedulerAndActions();
    void pauseSchedulerAndActions();
    void stopAllActions();

    // Actions, through the director's action manager. An action run on a node that is not
    // running waits, paused, until the node enters.
    CCAction* runAction(CCAction* action);
    void stopAction(CCAction* action);
    void stopActionByTag(int tag);
    CCAction* getActionByTag(int tag);
    unsigned int numberOfRunningActions();

    // Transforms between this node's space and its parent's or the world's (the scene's).
    virtual CCAffineTransform nodeToParentTransform() const;
    virtual CCAffineTransform parentToNodeTransform() const;
    virtual CCAffineTransform nodeToWorldTransform() const;
    virtual CCAffineTransform worldToNodeTransform() const;
    CCPoint convertToNodeSpace(const CCPoint& worldPoint) const;
    CCPoint convertToWorldSpace(const CCPoint& nodePoint) const;
    // The same, with the node's anchor point as origin.
    CCPoint convertToNodeSpaceAR(const CCPoint& worldPoint) const;
    CCPoint convertToWorldSpaceAR(const CCPoint& nodePoint) const;
    CCPoint convertTouchToNodeSpace(CCTouch* touch) const;
    CCPoint convertTouchToNodeSpaceAR(CCTouch* touch) const;
    // The node's content rectangle in its parent's space.
    CCRect boundingBox() const;

    // Touch.
    virtual bool isTouchEnabled() const { return m_bTouchEnabled; }
    // While running, enabling registers as onEnter does and disabling undoes the registration.
    virtual void setTouchEnabled(bool enabled);
    virtual void setTouchMode(ccTouchesMode mode) { m_eTouchMode = mode; }
    virtual int getTouchMode() const { return m_eTouchMode; }
    // Whether a touch this node claims is kept from the touchable nodes behind it (and from the
    // dispatcher's later delegates). Read after each call to the node, so it may change its mind
    // while it handles the touch.
    virtual void setTouchSwallowEnabled(bool swallow) { m_bTouchSwallowEnabled = swallow; }
    virtual bool isTouchSwallowEnabled() const { return m_bTouchSwallowEnabled; }
    // The ordinary registration: a plain node joins its scene's touchable nodes.
    virtual void registerWithTouchDispatcher();
    // Leaves the dispatcher and the scene's touchable nodes; harmless where it is not registered.
    virtual void unregisterWithTouchDispatcher();
    // Priority and swallow flag of the node's own targeted registration (priority 0: the ordinary
    // registration). They take effect at the next onEnter; a running node keeps its registration.
    void resetRegisterWithTouchDispatcher(int priority, bool swallow);
    // Stored for scripts; nothing reads it.
    void setIsCancellTouch(bool isCancellTouch) { m_bIsCancellTouch = isCancellTouch; }

    // Position of the node's own drawing in the last frame (1 first; 0 not drawn yet): the scene
    // offers touches to the node drawn on top first.
    unsigned int getDrawOrder() const { return m_uDrawOrder; }
    // The scene restarts the count at each frame.
    static void resetGlobalDrawOrder();

protected:
    // The scene the node is in (the root of its tree, when that is a scene), or null.
    CCScene* getScene() const;
    void insertChild(CCNode* child, int zOrder);
    void detachChild(CCNode* child, bool doCleanup);
    void childrenPerform(void (CCNode::*event)());

    float m_fRotation = 0.0f;
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;
    CCPoint m_obPosition;
    CCPoint m_obAnchorPointInPoints;
    CCPoint m_obAnchorPoint;
    CCSize m_obContentSize;
    int m_nZOrder = 0;
    CCArray* m_pChildren = nullptr;
    CCNode* m_pParent = nullptr;
    int m_nTag = kCCNodeTagInvalid;
    void* m_pUserData = nullptr;
    CCObject* m_pUserObject = nullptr;
    unsigned int m_uOrderOfArrival = 0;
    bool m_bRunning = false;
    bool m_bVisible = true;
    bool m_bIgnoreAnchorPointForPosition = false;
    ScriptHandler m_nScriptHandler;
    unsigned int m_uVisitCount = 0;

    // The touch-delegate part.
    bool m_bTouchEnabled = false;
    ccTouchesMode m_eTouchMode = kCCTouchesOneByOne;
    bool m_bTouchSwallowEnabled = true;
    int m_nTouchPriority = 0;
    bool m_bTouchSwallow = false;
    bool m_bIsCancellTouch = false;

private:
    enum class TouchRegistration { None, Ordinary, Targeted };
    void registerTouch();
    void unregisterTouch();

    TouchRegistration m_eTouchRegistration = TouchRegistration::None;
    unsigned int m_uDrawOrder = 0;

    // What nodeToParentTransform was last computed from, and its result. Every draw walks its
    // node's parents up to the scene, and most nodes do not move between frames; the inputs
    // are compared rather than marked dirty, since subclasses set the fields directly.
    struct ParentTransformInputs {
        CCPoint position;
        CCPoint anchorPointInPoints;
        float rotation = 0.0f;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        bool ignoreAnchorPointForPosition = false;
        bool operator==(const ParentTransformInputs&) const = default;
    };
    mutable ParentTransformInputs m_parentTransformInputs;
    mutable CCAffineTransform m_parentTransform{};
    mutable bool m_parentTransformKnown = false;
};

}  // namespace cocos2d
