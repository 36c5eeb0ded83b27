#pragma once

#include <string>
#include <vector>

#include "CCScriptSupport.h"

// A script engine that writes down every call the engine makes into it, one line each
// ("node:<tag>:enter", "schedule:7", "removeHandler:3", ...), and answers touch-began with
// beganAnswer.
class RecordingScriptEngine : public cocos2d::CCScriptEngineProtocol {
public:
    // Installed as the engine's script engine (the manager owns it); the lines outlive it.
    static RecordingScriptEngine* install(std::vector<std::string>& lines);

    void removeScriptObjectByCCObject(cocos2d::CCObject* object) override;
    void removeScriptHandler(int handler) override;
    int executeString(const char* code) override { return 0; }
    int executeScriptFile(const char* filename) override { return 0; }
    int executeGlobalFunction(const char* functionName) override { return 0; }
    int executeNodeEvent(cocos2d::CCNode* node, int action) override;
    int executeSchedule(int handler, float dt, cocos2d::CCNode* node) override;
    int executeNotificationEvent(cocos2d::CCNotificationCenter* center, const char* name) override;
    int executeLayerTouchEvent(cocos2d::CCNode* layer, int eventType, cocos2d::CCTouch* touch) override;
    int executeLayerTouchesEvent(cocos2d::CCNode* layer, int eventType, cocos2d::CCSet* touches) override;

    int beganAnswer = 1;

private:
    explicit RecordingScriptEngine(std::vector<std::string>& lines) : m_lines(lines) {}
    std::vector<std::string>& m_lines;
};
