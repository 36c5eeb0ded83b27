/*
 * Checks that ObjcCalls::openUrl passes real URLs to the application object and gives back its
 * answer, while null or text that is no URL is turned down before the application is asked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extensions/src/native_calls/ObjcCalls.h"
#include "runtime/uikit/UIApplication.h"
#include "tests/support/DeviceFixture.h"

namespace {

using ObjcCallsOpenUrlTest = DeviceFixture;

TEST_F(ObjcCallsOpenUrlTest, TheSystemIsAskedOnlyForURLs) {
    struct Case {
        const char* name;
        const char* url;
        bool systemAccepts;
        bool expectedAnswer;
        // URLs the application was asked to open, listed even when it then refuses, so an empty
        // list means the call stopped earlier.
        std::vector<std::string> expectedAsked;
    };
    const Case cases[] = {
        {"accepted",
         "https://duskmere.example/notice?id=3",
         true,
         true,
         {"https://duskmere.example/notice?id=3"}},
        {"refused by the system",
         "itms-apps://itunes.apple.com/app/id1",
         false,
         false,
         {"itms-apps://itunes.apple.com/app/id1"}},
        {"not a URL", "open the shop", true, false, {}},
        {"no text", nullptr, true, false, {}},
    };
    for (const Case& c : cases) {
        uikit::UIApplication& application = uikit::UIApplication::sharedApplication();
        // The application object is shared, so URLs recorded for one case would otherwise show up
        // in the next.
        application.resetForTesting();
        application.setOpenURLAnswerForTesting(c.systemAccepts);
        EXPECT_EQ(ObjcCalls::openUrl(c.url), c.expectedAnswer) << c.name;
        EXPECT_EQ(application.openedURLs(), c.expectedAsked) << c.name;
    }
}

}  // namespace
