/*
 * Keeps the scene's list of touchable nodes and, for each touch that was taken, a claim naming the
 * nodes that took it. A began is offered along the list in drawing order and the takers are stored
 * as a claim; moved, ended and cancelled then go to the claim's nodes, and the last two drop it.
 * Handlers may remove nodes or send touches again in the middle of a delivery, so the loops walk
 * retained copies and check the live lists before each call. List and claims hold separate
 * references to a node.
 */
#include "CCScene.h"

#include <algorithm>
#include <climits>

#include "CCDirector.h"
#include "CCScriptSupport.h"
#include "CCSet.h"
#include "CCTargetedTouchHandler.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"

namespace cocos2d {

namespace {

CCTouchDispatcher* touchDispatcher() {
    return CCDirector::sharedDirector()->getTouchDispatcher();
}

// Nodes held for the length of a delivery: a node's handler may remove it, or its whole tree.
class RetainedNodes {
public:
    explicit RetainedNodes(std::vector<CCNode*> nodes) : m_nodes(std::move(nodes)) {
        for (CCNode* node : m_nodes) {
            node->retain();
        }
    }
    ~RetainedNodes() {
        for (CCNode* node : m_nodes) {
            node->release();
        }
    }
    // A copy would release the same nodes a second time.
    RetainedNodes(const RetainedNodes&) = delete;
    RetainedNodes& operator=(const RetainedNodes&) = delete;
    std::vector<CCNode*>& nodes() { return m_nodes; }

private:
    std::vector<CCNode*> m_nodes;
};

// A hidden node, or one under a hidden parent, shows nothing that could be touched.
bool isShown(const CCNode* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

void deliverToAllAtOnce(CCNode* node, CCTouch* touch, CCEvent* event, unsigned int phase) {
    // The set lives on the stack for this one call, so a handler must not keep the pointer to it.
    CCSet touches;
    touches.addObject(touch);
    switch (phase) {
        case CCTOUCHBEGAN:
            node->ccTouchesBegan(&touches, event);
            break;
        case CCTOUCHMOVED:
            node->ccTouchesMoved(&touches, event);
            break;
        case CCTOUCHENDED:
            node->ccTouchesEnded(&touches, event);
            break;
        case CCTOUCHCANCELLED:
            node->ccTouchesCancelled(&touches, event);
            break;
        default:
            break;
    }
}

// Began has no case here: ccTouchBegan calls the node itself, as it needs the returned answer.
void deliverToOneByOne(CCNode* node, CCTouch* touch, CCEvent* event, unsigned int phase) {
    switch (phase) {
        case CCTOUCHMOVED:
            node->ccTouchMoved(touch, event);
            break;
        case CCTOUCHENDED:
            node->ccTouchEnded(touch, event);
            break;
        case CCTOUCHCANCELLED:
            node->ccTouchCancelled(touch, event);
            break;
        default:
            break;
    }
}

}  // namespace

CCScene::CCScene() {
    m_bIgnoreAnchorPointForPosition = true;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
}

CCScene::~CCScene() {
    dropAllClaims();
    for (CCNode* node : m_touchableNodes) {
        node->release();
    }
}

CCScene* CCScene::create() {
    CCScene* scene = new CCScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool CCScene::init() {
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    return true;
}

void CCScene::visit() {
    // Must come before the visit, during which the nodes take their places in the draw order.
    CCNode::resetGlobalDrawOrder();
    CCNode::visit();
    // Saturates rather than overflowing after years of frames without a touch.
    if (m_nTouchBeganTime < INT_MAX) {
        ++m_nTouchBeganTime;
    }
}

void CCScene::onEnter() {
    // Before the children enter, so that the node touch system leads the nodes that register at
    // priority 0 with the dispatcher themselves.
    touchDispatcher()->addTargetedDelegate(this, 0, false);
    CCNode::onEnter();
}

void CCScene::onExit() {
    // The children exit first, while the list and the claims are still there for them to leave.
    CCNode::onExit();
    touchDispatcher()->removeDelegate(this);
    dropAllClaims();
    // Nodes that joined without entering (registered by hand) must not outlive the scene's run.
    std::vector<CCNode*> remaining;
    // Emptied before the releases: freeing a node can call back into the scene, which must not
    // change the vector being walked.
    remaining.swap(m_touchableNodes);
    for (CCNode* node : remaining) {
        node->release();
    }
}

void CCScene::addTouchableNode(CCNode* node) {
    if (node == nullptr || node == this || isTouchable(node)) {
        return;
    }
    node->retain();
    m_touchableNodes.push_back(node);
}

// Takes the node out of the list and out of each claim that holds it, giving back one reference
// for each. A claim left without nodes stays until its touch ends or the claims are dropped.
void CCScene::removeTouchableNode(CCNode* node) {
    const auto it = std::find(m_touchableNodes.begin(), m_touchableNodes.end(), node);
    if (it == m_touchableNodes.end()) {
        return;
    }
    m_touchableNodes.erase(it);
    for (TouchClaim& claim : m_touchClaims) {
        const auto held = std::find(claim.nodes.begin(), claim.nodes.end(), node);
        if (held != claim.nodes.end()) {
            claim.nodes.erase(held);
            node->release();
        }
    }
    // The list's own reference goes last, which keeps the node valid during the search through the
    // claims.
    node->release();
}

bool CCScene::ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent) {
    RetainedNodes candidates(m_touchableNodes);
    // Highest draw order first: nodes with 3, 7 and 0 are asked as 7, 3, 0, so one not drawn yet
    // comes last. The stable sort keeps registration order among equals.
    std::stable_sort(candidates.nodes().begin(), candidates.nodes().end(),
                     [](CCNode* a, CCNode* b) { return a->getDrawOrder() > b->getDrawOrder(); });
    std::vector<CCNode*> takers;
    bool swallowed = false;
    for (CCNode* node : candidates.nodes()) {
        // A node removed by an earlier node's handler is not asked any more.
        if (!isTouchable(node) || !isShown(node)) {
            continue;
        }
        // This mode has no answer to give, so the node counts as a taker at once and the touch
        // goes on to the nodes behind.
        if (node->getTouchMode() == kCCTouchesAllAtOnce) {
            deliverToAllAtOnce(node, pTouch, pEvent, CCTOUCHBEGAN);
            takers.push_back(node);
            continue;
        }
        if (node->ccTouchBegan(pTouch, pEvent)) {
            takers.push_back(node);
            if (node->isTouchSwallowEnabled()) {
                swallowed = true;
                break;
            }
        }
    }
    // A handler above may have removed a taker on the way.
    std::erase_if(takers, [this](CCNode* node) { return !isTouchable(node); });
    // Stored after the filter above: removeTouchableNode clears existing claims, but could not
    // reach a taker still waiting in the local list.
    addClaims(pTouch, takers);
    // Set anew for each began, so that the result of an earlier touch does not linger in the
    // registration.
    setSwallowsTouches(swallowed);
    return !takers.empty();
}

void CCScene::ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent) {
    dispatchClaimed(pTouch, pEvent, CCTOUCHMOVED);
}

void CCScene::ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent) {
    dispatchClaimed(pTouch, pEvent, CCTOUCHENDED);
}

void CCScene::ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent) {
    dispatchClaimed(pTouch, pEvent, CCTOUCHCANCELLED);
}

void CCScene::dispatchClaimed(CCTouch* pTouch, CCEvent* pEvent, unsigned int phase) {
    const TouchClaim* claim = claimOf(pTouch);
    if (claim == nullptr) {
        return;
    }
    // Copies the nodes out of the claim. The claim pointer is not used after this, because a
    // handler can add or erase claims and leave it dangling.
    RetainedNodes holders(claim->nodes);
    // The touch itself may lose its last other reference in a handler (its end frees the slot).
    pTouch->retain();
    bool swallowed = false;
    for (CCNode* node : holders.nodes()) {
        // Handlers may re-dispatch: a cancel sent from inside a handler frees the touch at once.
        const TouchClaim* current = claimOf(pTouch);
        // Covers both a claim dropped as a whole and a single node taken out of it by
        // removeTouchableNode.
        if (current == nullptr ||
            std::find(current->nodes.begin(), current->nodes.end(), node) == current->nodes.end()) {
            continue;
        }
        if (node->getTouchMode() == kCCTouchesAllAtOnce) {
            deliverToAllAtOnce(node, pTouch, pEvent, phase);
            continue;
        }
        deliverToOneByOne(node, pTouch, pEvent, phase);
        // Asked again in each phase: if the first of two holders turns swallowing on during a
        // moved, the second does not get that moved.
        if (node->isTouchSwallowEnabled()) {
            swallowed = true;
            break;
        }
    }
    // Follows the loop because the check before each delivery needs the claim. If a nested cancel
    // has already freed it, dropClaim finds nothing and returns.
    if (phase == CCTOUCHENDED || phase == CCTOUCHCANCELLED) {
        dropClaim(pTouch);
    }
    setSwallowsTouches(swallowed);
    // Balances the retain above; the touch may be freed here, so nothing uses it afterwards.
    pTouch->release();
}

bool CCScene::isTouchable(CCNode* node) const {
    return std::find(m_touchableNodes.begin(), m_touchableNodes.end(), node) != m_touchableNodes.end();
}

CCScene::TouchClaim* CCScene::claimOf(CCTouch* touch) {
    for (TouchClaim& claim : m_touchClaims) {
        if (claim.touch == touch) {
            return &claim;
        }
    }
    return nullptr;
}

void CCScene::addClaims(CCTouch* touch, const std::vector<CCNode*>& nodes) {
    if (nodes.empty()) {
        return;
    }
    TouchClaim* claim = claimOf(touch);
    if (claim == nullptr) {
        // One reference for the claim, however many nodes it holds; dropClaim gives it back.
        touch->retain();
        m_touchClaims.push_back(TouchClaim{touch, {}});
        claim = &m_touchClaims.back();
    }
    // A began that a handler re-dispatches reaches the scene again for the same touch.
    for (CCNode* node : nodes) {
        // A node is listed once for a touch, so it gets each phase once and its single retain
        // matches the single release.
        if (std::find(claim->nodes.begin(), claim->nodes.end(), node) == claim->nodes.end()) {
            node->retain();
            claim->nodes.push_back(node);
        }
    }
}

void CCScene::dropClaim(CCTouch* touch) {
    const auto it = std::find_if(m_touchClaims.begin(), m_touchClaims.end(),
                                 [touch](const TouchClaim& claim) { return claim.touch == touch; });
    if (it == m_touchClaims.end()) {
        return;
    }
    // Moved out and erased before anything is released, so that a destructor calling back into the
    // scene finds the claims consistent and cannot invalidate the iterator.
    TouchClaim claim = std::move(*it);
    m_touchClaims.erase(it);
    for (CCNode* node : claim.nodes) {
        node->release();
    }
    claim.touch->release();
}

void CCScene::dropAllClaims() {
    // Looks at the vector afresh on each turn instead of iterating, since releases inside
    // dropClaim may change it.
    while (!m_touchClaims.empty()) {
        dropClaim(m_touchClaims.back().touch);
    }
}

void CCScene::setSwallowsTouches(bool swallows) {
    // Without a targeted handler for the scene, as when a touch handler made it exit, the cast
    // gives null and the flag is dropped.
    if (auto* handler = dynamic_cast<CCTargetedTouchHandler*>(touchDispatcher()->findHandler(this))) {
        handler->setSwallowsTouches(swallows);
    }
}

}  // namespace cocos2d
