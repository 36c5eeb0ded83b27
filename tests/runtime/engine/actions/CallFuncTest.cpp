/*
 * Checks that call actions reach script functions and member functions at the right time, and that
 * they hold what they call for exactly as long as they need it. Script calls and handler removals
 * are written by the installed recorder into the fixture's list of calls, so their order can be
 * compared as text. Object targets are followed through their reference count instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CCCallFunc.h"
#include "CCCallFuncN.h"
#include "CCDelayTime.h"
#include "CCRepeat.h"
#include "CCSequence.h"
#include "tests/runtime/engine/actions/ActionFixture.h"
#include "tests/runtime/engine/actions/ScriptCallRecorder.h"

namespace {

using namespace cocos2d;

class CallFuncTest : public ActionFixture {
protected:
    void SetUp() override {
        ActionFixture::SetUp();
        // Installed after the base set-up, so that the engine is already running when the recorder
        // joins it.
        ScriptCallRecorder::install(calls);
    }
};

TEST_F(CallFuncTest, ScriptFunctionsAreCalledThroughTheScriptEngineAndReleasedWithTheAction) {
    ColouredNode* node = runningNode();
    node->setTag(5);
    // The first handler is called at the step at zero, the second at 0.5 s, which is the third
    // frame. The 5 in its record is the node's tag.
    node->runAction(CCSequence::create(CCCallFunc::create(ScriptHandler(7)), CCDelayTime::create(0.5f),
                                       CCCallFuncN::create(ScriptHandler(8)), nullptr));
    frame(0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"callFunc:7"}));
    frames(2, 0.25);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"callFunc:7", "callFunc:8:5", "removeHandler:7", "removeHandler:8"}))
        << "the node-passing form passes the node; both handlers go with the finished sequence";
}

TEST_F(CallFuncTest, CopiesShareTheScriptFunctionWhichIsReleasedOnceByTheLastOfThem) {
    CCCallFunc* original = CCCallFunc::create(ScriptHandler(9));
    // Holds the original through the frames below, which drain the autorelease pool.
    original->retain();
    CCCallFunc* copied = original->copy();
    EXPECT_EQ(copied->getScriptHandler(), ScriptHandler(9));

    ColouredNode* node = runningNode();
    node->runAction(CCRepeat::create(copied, 2));
    copied->release();
    // The repeat and the copy end here, but the original still holds the handler, so no removal is
    // recorded yet.
    frames(2, 0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"callFunc:9", "callFunc:9"}));
    original->release();
    EXPECT_EQ(calls.back(), "removeHandler:9");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "removeHandler:9"), 1);
}

TEST_F(CallFuncTest, MemberFunctionsGetTheirNodeAndTheirObjectLivesAsLongAsTheAction) {
    ColouredNode* node = runningNode();
    node->setTag(3);
    CCNode* seen = nullptr;
    CallTarget* target = CallTarget::create([&seen](CCNode* passed) { seen = passed; });
    // The test's own reference, so that the target can still be asked for its count when the
    // action and the pool have let go.
    target->retain();
    const unsigned int referencesBefore = target->retainCount();
    node->runAction(CCCallFuncN::create(target, callfuncN_selector(CallTarget::callWithNode)));
    // The count goes from 2 to 3: the pool's, the test's and the action's. After the frame the
    // test's alone is left.
    EXPECT_EQ(target->retainCount(), referencesBefore + 1);
    frame(0.25);
    EXPECT_EQ(seen, node);
    EXPECT_EQ(target->retainCount(), 1u) << "the finished action let go of it";
    target->release();
}

}  // namespace
