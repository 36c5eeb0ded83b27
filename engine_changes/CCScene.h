#pragma once

#include <vector>

#include "CCNode.h"

namespace cocos2d {

class CCTouch;

// Drawn frames a scene must show, since it was made or since the last accepted touch-began,
// before it accepts a new touch-began (about 183 ms at 60 frames a second): a second tap that
// lands while the screen still answers the first one is dropped.
inline constexpr int kCCTouchBeganFrameThreshold = 11;

// The root of a node tree that the director runs. Its content size is the window size, and its
// bottom left corner sits at the window's.
//
// The scene counts its drawn frames for the touch dispatcher's touch-began debounce.
//
// It also carries the node touch system: touch-enabled nodes of its tree that take the ordinary
// registration join its touchable nodes. While it runs, the scene is a targeted delegate of the
// director's touch dispatcher at priority 0, so nodes with their own negative priority come first.
// Each touch is offered to the touchable nodes that are shown, the node drawn last (on top)
// first, equal positions in registration order:
// - a one-by-one node claims a touch by returning true from ccTouchBegan, and then gets its moved,
//   ended and cancelled phases; a claim by a node that swallows goes no further, neither to the
//   nodes behind nor to the dispatcher's later delegates;
// - an all-at-once node gets every touch as a set of one, in every phase, and never swallows.
// A node that leaves the touchable nodes gets nothing more, also for touches it holds.
class CCScene : public CCNode {
public:
    CCScene();
    ~CCScene() override;

    static CCScene* create();
    bool init() override;

    // Drawn frames since construction or since the last accepted touch-began; it stops at INT_MAX.
    int getTouchBeganTime() const { return m_nTouchBeganTime; }
    void setTouchBeganTime(int touchBeganTime) { m_nTouchBeganTime = touchBeganTime; }
    // Stored for scripts; nothing reads it.
    void setLoadingTime(bool loadingTime) { m_bLoadingTime = loadingTime; }

    // Restarts the frame's draw order, visits the tree and counts the drawn frame.
    void visit() override;

    void onEnter() override;
    void onExit() override;

    // Registration order; a node already there, or the scene itself, is not added again.
    void addTouchableNode(CCNode* node);
    // Harmless for a node that is not there.
    void removeTouchableNode(CCNode* node);
    const std::vector<CCNode*>& touchableNodes() const { return m_touchableNodes; }

    // The scene's touches are its touchable nodes': it takes no registration of its own.
    void registerWithTouchDispatcher() override {}
    void unregisterWithTouchDispatcher() override {}

    bool ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent) override;
    void ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent) override;
    void ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent) override;
    void ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent) override;

private:
    // The nodes that took one touch, in the order they took it. Touch and nodes are retained.
    struct TouchClaim {
        CCTouch* touch;
        std::vector<CCNode*> nodes;
    };

    bool isTouchable(CCNode* node) const;
    TouchClaim* claimOf(CCTouch* touch);
    void addClaims(CCTouch* touch, const std::vector<CCNode*>& nodes);
    void dropClaim(CCTouch* touch);
    void dropAllClaims();
    // Delivers a later phase to the nodes holding the touch; they still hold it when ended or
    // cancelled comes back, and ended and cancelled then free it.
    void dispatchClaimed(CCTouch* pTouch, CCEvent* pEvent, unsigned int phase);
    // The scene's own registration swallows whatever its nodes swallow.
    void setSwallowsTouches(bool swallows);

    int m_nTouchBeganTime = 0;
    bool m_bLoadingTime = true;
    std::vector<CCNode*> m_touchableNodes;
    std::vector<TouchClaim> m_touchClaims;
};

}  // namespace cocos2d
