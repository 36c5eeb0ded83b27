/*
 * Creates probe nodes whose single reference belongs to the autorelease pool, notes null arguments
 * before they are lost, and calls the tap handler with its three arguments.
 */
#include "tests/extensions/luabinding/ProbeNode.h"

#include "extensions/luabinding/ScriptHandlerCall.h"

ProbeNode* ProbeNode::create(const char* name) {
    auto* node = new ProbeNode();
    node->setLabel(name);
    node->autorelease();
    return node;
}

ProbeNode* ProbeNode::create(const char* name, int count, const cocos2d::CCSize& size) {
    ProbeNode* node = create(name);
    node->count = count;
    node->size = size;
    return node;
}

void ProbeNode::setLabel(const char* label) {
    // Noted first, because name stores both null and "" as empty text.
    nameWasNull = label == nullptr;
    name = label ? label : "";
}

void ProbeNode::setTarget(cocos2d::CCNode* node) {
    // Not retained, so the caller keeps the target alive.
    target = node;
    targetWasSet = true;
}

int ProbeNode::tap(int index) {
    return ScriptHandlerCall(tapHandler_.handler())
        .pushInt(index)
        .pushString("tap")
        .pushCCObject(this, "ProbeNode")
        .call();
}
