#pragma once

#include <functional>
#include <string>
#include <vector>

#include "CCNode.h"
#include "CCObject.h"
#include "CCProtocols.h"
#include "CCScene.h"
#include "tests/runtime/engine/core/EngineFixture.h"

// The object a call-function action calls: runs the test's function, or writes its name.
class CallTarget : public cocos2d::CCObject {
public:
    static CallTarget* create(std::function<void(cocos2d::CCNode*)> onCall);
    void call() { m_onCall(nullptr); }
    void callWithNode(cocos2d::CCNode* node) { m_onCall(node); }

private:
    explicit CallTarget(std::function<void(cocos2d::CCNode*)> onCall) : m_onCall(std::move(onCall)) {}
    std::function<void(cocos2d::CCNode*)> m_onCall;
};

// A node with a colour and an opacity, for fades and tints; it counts its living instances so that
// tests can see when the action manager lets go of it.
class ColouredNode : public cocos2d::CCNode, public cocos2d::CCRGBAProtocol {
public:
    static ColouredNode* create();
    ~ColouredNode() override { --living; }

    void setColor(const cocos2d::ccColor3B& color) override { m_color = color; }
    const cocos2d::ccColor3B& getColor() override { return m_color; }
    const cocos2d::ccColor3B& getDisplayedColor() override { return m_color; }
    void setOpacity(GLubyte opacity) override { m_opacity = opacity; }
    GLubyte getOpacity() override { return m_opacity; }
    GLubyte getDisplayedOpacity() override { return m_opacity; }
    void setOpacityModifyRGB(bool value) override {}
    bool isOpacityModifyRGB() override { return false; }

    static int living;

private:
    ColouredNode() { ++living; }
    cocos2d::ccColor3B m_color = {255, 255, 255};
    GLubyte m_opacity = 255;
};

// A running scene, and frames of the director driven by the manual clock.
class ActionFixture : public EngineFixture {
protected:
    void SetUp() override;
    // Actions of nodes outside the scene would otherwise keep those nodes into the next test.
    void TearDown() override;

    // One director frame of dt seconds: the scheduler, and with it the action manager.
    void frame(double dt);
    void frames(int count, double dt);
    // A node already in the running scene.
    ColouredNode* runningNode();

    cocos2d::CCScene* scene = nullptr;
    std::vector<std::string> calls;
};
