#pragma once

#include "CCApplication.h"
#include "runtime/foundation/Trace.h"

// An engine application that only records what the application delegate asks of it, so that
// the delegate's order can be read without the script host's start-up in between.
class RecordingEngineApplication : public cocos2d::CCApplication {
public:
    bool applicationDidFinishLaunching() override {
        foundation::Trace::record("EngineApplication.didFinishLaunching");
        return true;
    }
    void applicationDidEnterBackground() override {
        foundation::Trace::record("EngineApplication.didEnterBackground");
    }
    void applicationWillEnterForeground() override {
        foundation::Trace::record("EngineApplication.willEnterForeground");
    }
};
