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

// Every row of both routing tables, with types from the other table and outside both among the
// "any other" rows. The recording adapter answers no, so an answer of no shows that the adapter's
// answer was returned.
TEST_F(AppControllerUrlRoutingTest, EverySDKTypeReachesItsHookAndAnswersAsItsTableSays) {
    const std::string alipay = std::string("Adapter.addAlipayCallback:") + kUrl;
    const std::string handleWithSource = std::string("Adapter.handleOpenURL:") + kUrl + "|" + kSource;
    const std::string openWithAnnotation =
        std::string("Adapter.applicationOpenURLSourceApplicationAnnotation:") + kUrl + "|" + kSource;
    const std::string olderEntry = std::string("Adapter.applicationHandleOpenURL:") + kUrl;

    struct Row {
        std::vector<Entry> entries;
        std::vector<int> sdkTypes;
        std::string expectedHook;  // empty: no adapter hook is reached
        bool expectedAnswer;
    };
    const std::vector<Entry> tableA = {Entry::HandleOpenURL};
    const std::vector<Entry> tableB = {Entry::OpenURLSourceApplication, Entry::OpenURLOptions};
    const Row rows[] = {
        {tableA, {3, 4, 20, 24, 35, 41, 49, 61, 124, 136, 251}, alipay, true},
        {tableA, {10}, olderEntry, false},
        {tableA, {0, 1, 6, 28, 43, 205, 305, 999, kNoAdapter}, "", true},
        {tableB, {1, 10, 107, 140, 187, 197, 205, 209, 240, 241, 245, 251}, openWithAnnotation, false},
        {tableB, {4, 6, 25, 28, 41, 46, 54, 61, 81, 97, 139, 305}, handleWithSource, false},
        {tableB, {35, 43, 49, 124, 136}, alipay, true},
        {tableB, {0, 3, 20, 24, 999, kNoAdapter}, "", true},
    };

    AppController controller;
    uikit::UIApplication* application = &uikit::UIApplication::sharedApplication();
    const Value annotation(Dictionary{{"note", "annotation"}});
    for (const Row& row : rows) {
        for (const Entry entry : row.entries) {
            for (const int sdkType : row.sdkTypes) {
                const std::string name = "type " + std::to_string(sdkType) + " through " + nameOf(entry);
                std::shared_ptr<RecordingAdapter> adapter;
                if (sdkType != kNoAdapter) {
                    adapter = std::make_shared<RecordingAdapter>(sdkType);
                }
                SDKGameManager::sharedManager()->setCrtSDKObject(adapter);
                foundation::Trace::clear();

                bool answer = false;
                switch (entry) {
                    case Entry::HandleOpenURL:
                        answer = controller.applicationHandleOpenURL(application, kUrl);
                        break;
                    case Entry::OpenURLSourceApplication:
                        answer = controller.applicationOpenURLSourceApplicationAnnotation(
                            application, kUrl, kSource, annotation);
                        break;
                    case Entry::OpenURLOptions:
                        answer = controller.applicationOpenURLOptions(
                            application, kUrl,
                            Value(
                                Dictionary{{uikit::UIApplicationOpenURLOptionsSourceApplicationKey, kSource},
                                           {uikit::UIApplicationOpenURLOptionsAnnotationKey, annotation}}));
                        break;
                }

                std::vector<std::string> expectedTrace;
                if (!row.expectedHook.empty()) {
                    expectedTrace.push_back(row.expectedHook);
                }
                EXPECT_EQ(foundation::Trace::entriesWithPrefix("Adapter."), expectedTrace) << name;
                EXPECT_EQ(answer, row.expectedAnswer) << name;
                if (row.expectedHook == openWithAnnotation) {
                    EXPECT_EQ(adapter->lastArgument, annotation) << name;
                }
            }
        }
    }
}

}  // namespace
