/*
 * Turns delegate callbacks into strings appended to one vector, so the order of the strings is the
 * order of the calls and a test can compare a whole run at once. The two URL callbacks put the URL
 * into their line, while the launch options, the annotation and the application pointer are
 * dropped.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/uikit/UIApplication.h"

namespace uikit {

// Records what the application tells its delegate, one line a call. The record may be shared, so
// that a test reads it after the run released the delegate.
class RecordingDelegate : public UIApplicationDelegate {
public:
    // The default argument is evaluated anew at each construction, so delegates made without a
    // record don't share one. A record passed in must not be null, since the callbacks write
    // through it unchecked.
    explicit RecordingDelegate(
        std::shared_ptr<std::vector<std::string>> record = std::make_shared<std::vector<std::string>>())
        : record(std::move(record)) {}

    std::shared_ptr<std::vector<std::string>> record;

    bool applicationDidFinishLaunchingWithOptions(UIApplication*, const foundation::Value&) override {
        record->push_back("didFinishLaunching");
        return true;
    }
    // Answers false where the longer form below answers true, so the two differ in their result as
    // well as in their line.
    bool applicationHandleOpenURL(UIApplication*, const std::string& url) override {
        record->push_back("handleOpenURL:" + url);
        return false;
    }
    bool applicationOpenURLSourceApplicationAnnotation(UIApplication*, const std::string& url,
                                                       const std::string& source,
                                                       const foundation::Value&) override {
        record->push_back("openURL:" + url + " from:" + source);
        return true;
    }
    void applicationWillResignActive(UIApplication*) override { record->push_back("willResignActive"); }
    void applicationDidBecomeActive(UIApplication*) override { record->push_back("didBecomeActive"); }
    void applicationDidEnterBackground(UIApplication*) override { record->push_back("didEnterBackground"); }
    void applicationWillEnterForeground(UIApplication*) override { record->push_back("willEnterForeground"); }
    void applicationWillTerminate(UIApplication*) override { record->push_back("willTerminate"); }
};

}  // namespace uikit
