#pragma once

#include <string>

#include "CCGeometry.h"
#include "CCNode.h"
#include "ccTypes.h"
#include "extensions/luabinding/ScriptHandlerSlot.h"

// A node of the tests' own that records what its binding hands it, so that the binding
// conventions can be checked once from Lua, the way every native module's binding uses them.
// Its script class derives from CCSprite, as the modules' sprite classes do.
class ProbeNode : public cocos2d::CCNode {
public:
    static ProbeNode* create(const char* name);
    static ProbeNode* create(const char* name, int count, const cocos2d::CCSize& size);

    std::string name;
    bool nameWasNull = false;
    int count = 0;
    float scaleValue = 0;
    unsigned int limit = 0;
    bool flag = false;
    cocos2d::ccColor3B color{0, 0, 0};
    cocos2d::CCNode* target = nullptr;
    bool targetWasSet = false;
    cocos2d::CCSize size;

    void setLabel(const char* label);
    void setTarget(cocos2d::CCNode* node);

    // One slot for the tap handler: a new one replaces (and releases) the old.
    void registerTapHandler(cocos2d::ScriptHandler handler) { tapHandler_.replace(handler); }
    void unregisterTapHandler() { tapHandler_.release(); }
    cocos2d::ScriptHandler tapHandler() const { return tapHandler_.handler(); }
    // Calls the tap handler with (index, "tap", this) and returns its result.
    int tap(int index);

private:
    ScriptHandlerSlot tapHandler_;
};

// A plain object scripts create with new / new_local and destroy with delete, counting the live
// ones so tests see every destruction.
class ProbeCounter : public cocos2d::CCObject {
public:
    ProbeCounter() { ++live; }
    ~ProbeCounter() override { --live; }

    static inline int live = 0;
};
