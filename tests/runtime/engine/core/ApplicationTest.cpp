/*
 * Checks that running an application launches it and returns before any frame is drawn, and that
 * frames follow from the run loop only if the launch succeeded. Each round resets the engine, so
 * the trace and the frame count start from nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCApplication.h"
#include "CCDirector.h"
#include "runtime/foundation/RunLoop.h"
#include "runtime/foundation/Trace.h"
#include "tests/runtime/engine/core/EngineFixture.h"

namespace {

// Its launch result is chosen by the test, and the trace entry shows when the launch callback ran.
class TestApplication : public cocos2d::CCApplication {
public:
    explicit TestApplication(bool launches) : m_launches(launches) {}
    bool applicationDidFinishLaunching() override {
        foundation::Trace::record("TestApplication.didFinishLaunching");
        return m_launches;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    bool m_launches;
};

class ApplicationTest : public EngineFixture {};

TEST_F(ApplicationTest, RunLaunchesReturnsAtOnceAndTheRunLoopDrivesTheFrames) {
    struct Case {
        const char* name;
        bool launches;
        unsigned int framesAfterOneSecond;
    };
    for (const Case& c : {Case{"launch succeeds", true, 60}, Case{"launch fails", false, 0}}) {
        resetEngine();
        // Constructing the object is what makes it the shared application, and leaving the round
        // destroys it, so the next one can take its place.
        TestApplication application(c.launches);
        EXPECT_EQ(cocos2d::CCApplication::sharedApplication(), &application) << c.name;
        EXPECT_EQ(application.run(), 0) << c.name;
        EXPECT_EQ(foundation::Trace::entries(),
                  (std::vector<std::string>{"Application.run", "TestApplication.didFinishLaunching"}))
            << c.name;
        EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getTotalFrames(), 0u) << c.name;
        // One second of run loop time gives 60 frames after a good launch and none after a failed
        // one, although run() returns 0 for both.
        foundation::RunLoop::main().advanceBy(1.0);
        EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getTotalFrames(), c.framesAfterOneSecond) << c.name;
    }
    EXPECT_EQ(cocos2d::CCApplication::sharedApplication(), nullptr)
        << "the application clears itself when it dies";
}

}  // namespace
