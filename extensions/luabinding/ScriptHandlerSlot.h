#pragma once

#include "CCScriptSupport.h"

// One handler id a native owner keeps for one purpose (a label's tap handler, an upload's
// progress handler). Storing a new id releases the one held first, so a script that registers
// again never leaves the old function pinned in the registry; the owner's death releases it too.
// Main thread only.
class ScriptHandlerSlot {
public:
    ScriptHandlerSlot() = default;
    ~ScriptHandlerSlot();
    ScriptHandlerSlot(const ScriptHandlerSlot&) = delete;
    ScriptHandlerSlot& operator=(const ScriptHandlerSlot&) = delete;

    // Releases the id held (unless it is handler itself), then keeps handler.
    void replace(cocos2d::ScriptHandler handler);
    // Releases the id held (removeScriptHandler) and keeps none.
    void release();

    cocos2d::ScriptHandler handler() const { return handler_; }
    explicit operator bool() const { return bool(handler_); }

private:
    cocos2d::ScriptHandler handler_;
};
