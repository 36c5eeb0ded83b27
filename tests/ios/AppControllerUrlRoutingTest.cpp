/*
 * Sends one URL through the three URL entry points of the application delegate and checks which
 * adapter hook it reaches and what answer comes back. A table pairs an SDK type with an entry, the
 * expected hook and the expected answer. For each row the test puts a recording adapter of that
 * type, or none, into the shared SDKGameManager, clears the shared trace, makes the call and
 * compares trace and answer with the row. Manager and trace outlive a row, so both have to be set
 * anew before the call.
 */
#include <memory>
#include <string>
#include <vector>

#include "extensions/ios/channel/SDKGameManager.h"
#include "ios/AppController.h"
#include "runtime/foundation/Trace.h"
#include "runtime/uikit/UIApplication.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/RecordingAdapter.h"

namespace {

using foundation::Dictionary;
using foundation::Value;

// Marks a row that runs with no adapter at all. It differs from types 0 and 999, where an adapter
// is present but no hook is expected to be reached.
constexpr int kNoAdapter = -1;
constexpr char kUrl[] = "duskmere://pay?result=ok";
constexpr char kSource[] = "com.alipay.iphoneclient";

enum class Entry { HandleOpenURL, OpenURLSourceApplication, OpenURLOptions };

const char* nameOf(Entry entry) {
    switch (entry) {
        case Entry::HandleOpenURL:
            return "handleOpenURL";
        case Entry::OpenURLSourceApplication:
            return "openURL:sourceApplication:annotation:";
        case Entry::OpenURLOptions:
            return "openURL:options:";
    }
    // Reached only for a value outside the enumerators. The switch has no default, so a compiler
    // that warns about unhandled enumerators can point here when an entry is added.
    return "";
}

using AppControllerUrlRoutingTest = DeviceFixture;

// The recording adapter answers no, so an answer of no shows that the adapter's answer was returned.
TEST_F(AppControllerUrlRoutingTest, EachSDKTypeReachesItsHookAndAnswersAsItsTableSays) {
    const std::string alipay = std::string("Adapter.addAlipayCallback:") + kUrl;
    const std::string handleWithSource = std::string("Adapter.handleOpenURL:") + kUrl + "|" + kSource;
    const std::string openWithAnnotation =
        std::string("Adapter.applicationOpenURLSourceApplicationAnnotation:") + kUrl + "|" + kSource;
    const std::string olderEntry = std::string("Adapter.applicationHandleOpenURL:") + kUrl;

    struct Case {
        int sdkType;
        Entry entry;
        std::string expectedHook;  // empty: no adapter hook is reached
        bool expectedAnswer;
    };
    // The same type can take different hooks by entry. Type 251 through HandleOpenURL expects the
    // Alipay hook and the answer true, while through the source-application entry it expects the
    // annotation hook and passes on the adapter's false. Where no hook is expected, the answer is
    // true.
    const Case cases[] = {
        // The system's own adapter: payments come back through the source-application entry only.
        {28, Entry::HandleOpenURL, "", true},
        {28, Entry::OpenURLSourceApplication, handleWithSource, false},
        {28, Entry::OpenURLOptions, handleWithSource, false},
        {251, Entry::HandleOpenURL, alipay, true},
        {251, Entry::OpenURLSourceApplication, openWithAnnotation, false},
        {35, Entry::HandleOpenURL, alipay, true},
        {35, Entry::OpenURLSourceApplication, alipay, true},
        {49, Entry::HandleOpenURL, alipay, true},
        {49, Entry::OpenURLSourceApplication, alipay, true},
        {10, Entry::HandleOpenURL, olderEntry, false},
        {10, Entry::OpenURLSourceApplication, openWithAnnotation, false},
        {6, Entry::OpenURLOptions, handleWithSource, false},
        {0, Entry::HandleOpenURL, "", true},
        {0, Entry::OpenURLSourceApplication, "", true},
        {999, Entry::HandleOpenURL, "", true},
        {999, Entry::OpenURLOptions, "", true},
        {kNoAdapter, Entry::HandleOpenURL, "", true},
        {kNoAdapter, Entry::OpenURLSourceApplication, "", true},
    };

    AppController controller;
    uikit::UIApplication* application = &uikit::UIApplication::sharedApplication();
    const Value annotation(Dictionary{{"note", "annotation"}});
    for (const Case& testCase : cases) {
        const std::string name =
            "type " + std::to_string(testCase.sdkType) + " through " + nameOf(testCase.entry);
        // Starts empty for every row, so a kNoAdapter row hands the manager a null pointer and
        // replaces the adapter left by the row before.
        std::shared_ptr<RecordingAdapter> adapter;
        if (testCase.sdkType != kNoAdapter) {
            adapter = std::make_shared<RecordingAdapter>(testCase.sdkType);
        }
        SDKGameManager::sharedManager()->setCrtSDKObject(adapter);
        // Cleared after the adapter is in place and right before the call, so the comparison below
        // sees only what this row's entry caused.
        foundation::Trace::clear();

        bool answer = false;
        switch (testCase.entry) {
            case Entry::HandleOpenURL:
                answer = controller.applicationHandleOpenURL(application, kUrl);
                break;
            case Entry::OpenURLSourceApplication:
                answer = controller.applicationOpenURLSourceApplicationAnnotation(application, kUrl, kSource,
                                                                                  annotation);
                break;
            case Entry::OpenURLOptions:
                // This entry has no separate source and annotation parameters. Both travel in the
                // options dictionary, and the expected hook text still ends in the source, which
                // shows that it was taken out of there.
                answer = controller.applicationOpenURLOptions(
                    application, kUrl,
                    Value(Dictionary{{uikit::UIApplicationOpenURLOptionsSourceApplicationKey, kSource},
                                     {uikit::UIApplicationOpenURLOptionsAnnotationKey, annotation}}));
                break;
        }

        // Holds one entry or none. Comparing the whole list makes a second hook, or a hook where
        // none is due, fail as well as a wrong one.
        std::vector<std::string> expectedTrace;
        if (!testCase.expectedHook.empty()) {
            expectedTrace.push_back(testCase.expectedHook);
        }
        EXPECT_EQ(foundation::Trace::entriesWithPrefix("Adapter."), expectedTrace) << name;
        EXPECT_EQ(answer, testCase.expectedAnswer) << name;
        // The trace text carries the URL and source but not the annotation, so that is checked on
        // the adapter itself. The rows with this hook are of types 251 and 10, so the adapter is
        // not null here.
        if (testCase.expectedHook == openWithAnnotation) {
            EXPECT_EQ(adapter->lastArgument, annotation) << name;
        }
    }
}

}  // namespace
