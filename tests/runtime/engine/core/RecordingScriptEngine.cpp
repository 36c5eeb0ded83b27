/*
 * Turns the engine's calls into a script engine into lines of text that tests can compare. Each
 * override formats its arguments at once and appends one line to the vector handed to install,
 * keeping no pointer to the node, object or touch it was given. The return values are fixed
 * answers, apart from the one for a touch that begins, which a test can choose.
 */
#include "tests/runtime/engine/core/RecordingScriptEngine.h"

#include <cstdio>

#include "CCNode.h"
#include "CCNotificationCenter.h"
#include "CCObject.h"
#include "CCSet.h"

namespace {

const char* nodeEventName(int action) {
    switch (action) {
        case cocos2d::kNodeOnEnter:
            return "enter";
        case cocos2d::kNodeOnExit:
            return "exit";
        case cocos2d::kNodeOnEnterTransitionDidFinish:
            return "enterTransitionFinish";
        case cocos2d::kNodeOnExitTransitionDidStart:
            return "exitTransitionStart";
        case cocos2d::kNodeOnCleanup:
            return "cleanup";
    }
    // An action without a case shows up as "?" in the line, so the call is still recorded.
    return "?";
}

}  // namespace

RecordingScriptEngine* RecordingScriptEngine::install(std::vector<std::string>& lines) {
    auto* engine = new RecordingScriptEngine(lines);
    cocos2d::CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
    return engine;
}

void RecordingScriptEngine::removeScriptObjectByCCObject(cocos2d::CCObject* object) {
    // The number is copied into the text now, because the object is being destroyed and cannot be
    // asked later.
    m_lines.push_back("removeObject:" + std::to_string(object->m_nLuaID));
}

void RecordingScriptEngine::removeScriptHandler(int handler) {
    m_lines.push_back("removeHandler:" + std::to_string(handler));
}

int RecordingScriptEngine::executeNodeEvent(cocos2d::CCNode* node, int action) {
    m_lines.push_back("node:" + std::to_string(node->getTag()) + ":" + nodeEventName(action));
    return 0;
}

int RecordingScriptEngine::executeSchedule(int handler, float dt, cocos2d::CCNode* node) {
    char line[64];
    // %g drops trailing zeros, so 0.25f comes out as "schedule:7:0.25" for handler 7, and tests
    // can compare the text exactly.
    std::snprintf(line, sizeof line, "schedule:%d:%g", handler, dt);
    m_lines.push_back(line);
    return 0;
}

int RecordingScriptEngine::executeNotificationEvent(cocos2d::CCNotificationCenter* center, const char* name) {
    // The call brings only a name, which several observers may share. The centre is asked for the
    // handler while the post is running, and so names the observer whose turn it is.
    m_lines.push_back(std::string("notification:") + name + ":" +
                      std::to_string(center->getObserverHandlerByName(name).id));
    return 0;
}

int RecordingScriptEngine::executeLayerTouchEvent(cocos2d::CCNode* layer, int eventType,
                                                  cocos2d::CCTouch* touch) {
    m_lines.push_back("layerTouch:" + std::to_string(layer->getTag()) + ":" + std::to_string(eventType));
    // Only the began event takes its answer from the test, 1 unless it was changed; the other
    // touch events get 0.
    return eventType == cocos2d::CCTOUCHBEGAN ? beganAnswer : 0;
}

int RecordingScriptEngine::executeLayerTouchesEvent(cocos2d::CCNode* layer, int eventType,
                                                    cocos2d::CCSet* touches) {
    // Records how many touches came together, not which: two touches of event type 1 on a layer
    // tagged 5 give "layerTouches:5:1:2".
    m_lines.push_back("layerTouches:" + std::to_string(layer->getTag()) + ":" + std::to_string(eventType) +
                      ":" + std::to_string(touches->count()));
    return 0;
}
