#pragma once

#include <string>
#include <vector>

#include "CCScriptSupport.h"

// A script engine that writes down the calls actions make into it: "callFunc:<handler>" or
// "callFunc:<handler>:<target tag>" for a call-function action, "removeHandler:<handler>".
class ScriptCallRecorder : public cocos2d::CCScriptEngineProtocol {
public:
    // Installed as the engine's script engine (the manager owns it); the lines outlive it.
    static ScriptCallRecorder* install(std::vector<std::string>& lines);

    void removeScriptObjectByCCObject(cocos2d::CCObject* object) override {}
    void removeScriptHandler(int handler) override;
    int executeString(const char* code) override { return 0; }
    int executeScriptFile(const char* filename) override { return 0; }
    int executeGlobalFunction(const char* functionName) override { return 0; }
    int executeNodeEvent(cocos2d::CCNode* node, int action) override { return 0; }
    int executeSchedule(int handler, float dt, cocos2d::CCNode* node) override { return 0; }
    int executeNotificationEvent(cocos2d::CCNotificationCenter* center, const char* name) override {
        return 0;
    }
    int executeLayerTouchEvent(cocos2d::CCNode* layer, int eventType, cocos2d::CCTouch* touch) override {
        return 0;
    }
    int executeLayerTouchesEvent(cocos2d::CCNode* layer, int eventType, cocos2d::CCSet* touches) override {
        return 0;
    }
    int executeCallFuncActionEvent(cocos2d::CCCallFunc* pAction, cocos2d::CCObject* pTarget) override;

private:
    explicit ScriptCallRecorder(std::vector<std::string>& lines) : m_lines(lines) {}
    std::vector<std::string>& m_lines;
};
