/*
 * Repeats each kind of recorded device event 2000 times and checks that the list behind it stays
 * bounded without ending up empty. The events sit in one table: a case pairs a function that makes
 * the event happen with one that reports how many entries are held, and a single loop drives them
 * all. Most of the records belong to process-wide singletons or static classes, so the fixture
 * clears them before and after the test. The web views and the back list are locals of the test
 * and start fresh.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "CCNotificationCenter.h"
#include "SKPaymentQueue.h"
#include "runtime/foundation/Clock.h"
#include "runtime/foundation/RecentRecord.h"
#include "runtime/foundation/RunLoop.h"
#include "runtime/foundation/Trace.h"
#include "runtime/services/AlipaySDK.h"
#include "runtime/services/SystemSound.h"
#include "runtime/services/Tenpay.h"
#include "runtime/services/WXApi.h"
#include "runtime/uikit/UIAlertView.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIWebView.h"
#include "runtime/uikit/WKWebView.h"
#include "runtime/uikit/WebPageHistory.h"

namespace {

// A client runs for hours: what the stand-ins record of the device stays a recent window however
// often it happens.
class LongRunRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The manual clock goes in before the reset here and comes out after the reset in
        // TearDown, so both resets run under it.
        foundation::Clock::install(&clock);
        reset();
    }
    void TearDown() override {
        reset();
        // The clock is a member of the fixture, so the installed pointer has to be cleared before
        // the fixture is destroyed.
        foundation::Clock::install(nullptr);
    }
    static void reset() {
        foundation::RunLoop::main().resetForTesting();
        uikit::UIApplication::sharedApplication().resetForTesting();
        uikit::UIAlertView::resetForTesting();
        cocos2d::CCNotificationCenter::sharedNotificationCenter()->resetForTesting();
        services::SKPaymentQueue::defaultQueue().resetForTesting();
        services::AlipaySDK::defaultService().resetForTesting();
        services::SystemSound::resetForTesting();
        services::Tenpay::resetForTesting();
        services::WXApi::resetForTesting();
        // Cleared last, so that whatever the resets above may trace goes as well.
        foundation::Trace::clear();
    }

    foundation::ManualClock clock;
};

TEST_F(LongRunRecordsTest, EveryRecordKeepsARecentWindow) {
    uikit::UIApplication& application = uikit::UIApplication::sharedApplication();
    auto webView = std::make_shared<uikit::UIWebView>();
    auto wkWebView = std::make_shared<uikit::WKWebView>();
    uikit::WebPageHistory backList;
    services::SKPaymentQueue& queue = services::SKPaymentQueue::defaultQueue();
    struct Case {
        const char* name;
        std::function<void(const std::string& text)> happen;
        std::function<std::size_t()> recorded;
    };
    // The functions capture the locals above by reference, so those must be declared before the
    // table and outlive it.
    const Case cases[] = {
        {"opened URLs",
         [&](const std::string& text) { application.openURL("https://duskmere.example/" + text); },
         [&] { return application.openedURLs().size(); }},
        {"local notifications",
         [&](const std::string& text) {
             application.scheduleLocalNotification(uikit::UILocalNotification{});
         },
         [&] { return application.scheduledLocalNotifications().size(); }},
        {"ended background tasks",
         [&](const std::string&) {
             // The inner call runs first and its result is the task to end, so each round begins
             // and ends one task.
             application.endBackgroundTask(application.beginBackgroundTaskWithExpirationHandler({}));
         },
         [&] { return application.endedBackgroundTasks().size(); }},
        {"alerts",
         [](const std::string& text) { uikit::UIAlertView::create("", text, {}, "OK", {})->show(); },
         [] { return uikit::UIAlertView::shownAlerts().size(); }},
        {"web view loads",
         [&](const std::string& text) { webView->loadRequest("https://duskmere.example/" + text); },
         [&] { return webView->loadedURLs().size(); }},
        {"back list", [&](const std::string& text) { backList.visit(text); },
         [&] { return backList.pages().size(); }},
        {"web view pages", [&](const std::string& text) { webView->loadHTMLString(text); },
         [&] { return webView->loadedHTMLStrings().size(); }},
        {"web view scripts",
         [&](const std::string& text) { webView->stringByEvaluatingJavaScriptFromString(text); },
         [&] { return webView->evaluatedScripts().size(); }},
        {"WebKit loads",
         [&](const std::string& text) { wkWebView->loadRequest("https://duskmere.example/" + text); },
         [&] { return wkWebView->loadedURLs().size(); }},
        {"engine notifications",
         [](const std::string&) {
             cocos2d::CCNotificationCenter::sharedNotificationCenter()->postNotification(
                 "APP_ENTER_BACKGROUND");
         },
         [] { return cocos2d::CCNotificationCenter::sharedNotificationCenter()->postedNames().size(); }},
        {"store payments",
         [&](const std::string&) {
             queue.addPayment("gem.6");
             // Completing the payment yields the transaction to finish, so this must follow
             // addPayment. The case counts queued payments and finished transactions together,
             // which covers both ends of a purchase.
             queue.finishTransaction(queue.completePayment("gem.6"));
         },
         [&] { return queue.queuedPayments().size() + queue.finishedTransactions().size(); }},
        {"system sounds", [](const std::string&) { services::AudioServicesPlaySystemSound(1007); },
         [] { return services::SystemSound::playedSounds().size(); }},
        {"wallet return URLs",
         [](const std::string& text) {
             services::AlipaySDK::defaultService().processOrderWithPaymentResult("safepay://" + text, {});
             services::Tenpay::handlePayCallBack("tenpay://" + text);
             services::WXApi::handleOpenURL("wx://" + text, {});
         },
         [] {
             // Three separate records are added up here, one for each wallet, and this sum is why
             // the shared bound below is three limits rather than one.
             return services::AlipaySDK::defaultService().processedURLs().size() +
                    services::Tenpay::handledURLs().size() + services::WXApi::handledURLs().size();
         }},
    };
    constexpr int kTimes = 2000;
    for (const Case& c : cases) {
        for (int i = 0; i < kTimes; ++i) {
            c.happen(std::to_string(i));
        }
        // One bound serves all cases: a single record may hold one limit, the store case sums two
        // records and the wallet case three.
        EXPECT_LE(c.recorded(), 3 * foundation::kRecentRecordLimit) << c.name;
        // Without a lower bound, a record that never stored anything would pass the check above.
        EXPECT_GT(c.recorded(), 0u) << c.name;
    }
    // Only the back list case visits pages, with the texts "0" to "1999", so the current page is
    // "1999" and one step back gives "1998". Trimming must therefore drop the oldest pages, not
    // the newest.
    EXPECT_EQ(backList.currentURL(), std::to_string(kTimes - 1));
    EXPECT_TRUE(backList.goBack());
    EXPECT_EQ(backList.currentURL(), std::to_string(kTimes - 2)) << "the back list still steps back";
}

}  // namespace
