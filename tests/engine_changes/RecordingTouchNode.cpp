/*
 * Turns each touch callback into one line of text, appended to a list that the test owns and
 * shares between its nodes. The single-touch callbacks go through record and the set callbacks
 * through recordSet, so the order of the lines is the order in which the nodes were called. Only
 * ccTouchBegan gives an answer, from onBegan if it is set and from the fixed claim otherwise.
 */
#include "tests/engine_changes/RecordingTouchNode.h"

#include "CCSet.h"
#include "CCTouch.h"

RecordingTouchNode* RecordingTouchNode::create(std::string name, std::vector<std::string>& calls,
                                               bool claims) {
    auto* node = new RecordingTouchNode(std::move(name), calls, claims);
    node->setTouchEnabled(true);
    node->autorelease();
    return node;
}

// Keeps a reference to the list, which therefore has to outlive the node.
RecordingTouchNode::RecordingTouchNode(std::string name, std::vector<std::string>& calls, bool claims)
    : m_name(std::move(name)), m_calls(calls), m_claims(claims) {}

bool RecordingTouchNode::ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent*) {
    // Written before onBegan runs, so lines from a dispatch nested inside the handler come after
    // this one.
    record("began", touch);
    return onBegan ? onBegan(touch) : m_claims;
}

void RecordingTouchNode::ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent*) {
    record("moved", touch);
}

void RecordingTouchNode::ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent*) {
    record("ended", touch);
}

void RecordingTouchNode::ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent*) {
    record("cancelled", touch);
}

void RecordingTouchNode::ccTouchesBegan(cocos2d::CCSet* touches, cocos2d::CCEvent*) {
    recordSet("begans", touches);
}

void RecordingTouchNode::ccTouchesMoved(cocos2d::CCSet* touches, cocos2d::CCEvent*) {
    recordSet("moveds", touches);
}

void RecordingTouchNode::ccTouchesEnded(cocos2d::CCSet* touches, cocos2d::CCEvent*) {
    recordSet("endeds", touches);
}

void RecordingTouchNode::ccTouchesCancelled(cocos2d::CCSet* touches, cocos2d::CCEvent*) {
    recordSet("cancelleds", touches);
}

void RecordingTouchNode::record(const char* phase, const cocos2d::CCTouch* touch) {
    m_calls.push_back(m_name + "." + phase + ":" + std::to_string(touch->getID()));
}

void RecordingTouchNode::recordSet(const char* phase, cocos2d::CCSet* touches) {
    std::string ids;
    // Ids are joined in the set's own order: touches 3 and 5, met in that order, give "3,5".
    for (cocos2d::CCObject* object : *touches) {
        ids += (ids.empty() ? "" : ",") + std::to_string(static_cast<cocos2d::CCTouch*>(object)->getID());
    }
    m_calls.push_back(m_name + "." + phase + ":" + ids);
}
