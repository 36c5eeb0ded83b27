/*
 * Writes each handler removal and call-function event as one text line into a vector the caller
 * owns, which must therefore outlive the recorder.
 */
#include "tests/runtime/engine/actions/ScriptCallRecorder.h"

#include "CCCallFunc.h"
#include "CCNode.h"

ScriptCallRecorder* ScriptCallRecorder::install(std::vector<std::string>& lines) {
    auto* engine = new ScriptCallRecorder(lines);
    cocos2d::CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
    return engine;
}

void ScriptCallRecorder::removeScriptHandler(int handler) {
    m_lines.push_back("removeHandler:" + std::to_string(handler));
}

int ScriptCallRecorder::executeCallFuncActionEvent(cocos2d::CCCallFunc* pAction, cocos2d::CCObject* pTarget) {
    std::string line = "callFunc:" + std::to_string(pAction->getScriptHandler().id);
    // A null target or one that is not a node fails the cast, so the line then ends after the
    // handler id.
    if (auto* node = dynamic_cast<cocos2d::CCNode*>(pTarget)) {
        line += ":" + std::to_string(node->getTag());
    }
    m_lines.push_back(line);
    return 0;
}
