/*
 * Checks what UIApplication remembers and reports when a program changes its settings, opens URLs
 * or schedules local notifications. Settings are judged by their getters and by the text entries
 * in foundation::Trace, URLs by the list the application keeps of those put to the system. The
 * application and the trace are both shared between tests, so the fixture clears them first.
 */
#include "runtime/uikit/UIApplication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/foundation/Trace.h"

namespace uikit {
namespace {

class UIApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        application.resetForTesting();
        // Cleared after the reset, so a test can compare the whole trace without entries from
        // earlier tests or from the reset itself.
        foundation::Trace::clear();
    }
    void TearDown() override { application.resetForTesting(); }

    UIApplication& application = UIApplication::sharedApplication();
};

TEST_F(UIApplicationTest, EverySettingIsRecordedAsTheDeviceShowsIt) {
    // Badge and status bar are each set twice. The getters must give the last value, while the
    // trace keeps both writes in order, with booleans as 1 and 0.
    application.setApplicationIconBadgeNumber(0);
    application.setStatusBarHidden(true);
    application.setIdleTimerDisabled(true);
    application.setApplicationIconBadgeNumber(3);
    application.setStatusBarHidden(false);

    EXPECT_EQ(application.applicationIconBadgeNumber(), 3);
    EXPECT_FALSE(application.isStatusBarHidden());
    EXPECT_TRUE(application.isIdleTimerDisabled());
    EXPECT_EQ(foundation::Trace::entries(),
              (std::vector<std::string>{"Application.badge=0", "Application.statusBarHidden=1",
                                        "Application.idleTimerDisabled=1", "Application.badge=3",
                                        "Application.statusBarHidden=0"}));
}

TEST_F(UIApplicationTest, OpenURLAsksTheSystemOnlyForURLs) {
    struct Case {
        const char* name;
        std::string url;
        bool systemAnswer;
        bool opened;
        // Whether the URL got as far as the system, apart from the answer: a URL the system
        // refuses is asked about but not opened.
        bool asked;
    };
    const Case cases[] = {
        {"web page", "http://example.com/pay?id=1", true, true, true},
        {"another app's scheme", "weixin://app/pay", true, true, true},
        {"system says no", "alipay://result", false, false, true},
        {"not a URL", "not a url", true, false, false},
        {"empty text", "", true, false, false},
    };
    for (const Case& c : cases) {
        application.resetForTesting();
        application.setOpenURLAnswerForTesting(c.systemAnswer);
        EXPECT_EQ(application.openURL(c.url), c.opened) << c.name;
        EXPECT_EQ(application.canOpenURL(c.url), c.opened) << c.name;
        // Both openURL and canOpenURL have run by now, yet the URL is expected once, so canOpenURL
        // must not add to the list.
        EXPECT_EQ(application.openedURLs(),
                  c.asked ? std::vector<std::string>{c.url} : std::vector<std::string>{})
            << c.name;
    }
}

TEST_F(UIApplicationTest, LocalNotificationsAreScheduledAndCancelled) {
    UILocalNotification morning;
    morning.fireDate = 1'700'003'600;
    morning.repeatInterval = NSCalendarUnitDay;
    morning.soundName = UILocalNotificationDefaultSoundName;
    morning.alertBody = "The market opens";
    morning.applicationIconBadgeNumber = 1;
    morning.userInfo = foundation::Dictionary{{"key", "name"}};
    UILocalNotification evening = morning;
    // Twelve hours later: 1'700'003'600 + 43'200 = 1'700'046'800. Apart from this and the body,
    // the copy equals morning.
    evening.fireDate += 12 * 3600;
    evening.alertBody = "The arena opens";

    application.scheduleLocalNotification(morning);
    application.scheduleLocalNotification(evening);
    application.scheduleLocalNotification(morning);
    // Equal copies of morning stand before and after evening. One cancel removes the first copy
    // and leaves the second, so the list becomes evening, morning and not evening alone.
    application.cancelLocalNotification(morning);
    EXPECT_EQ(application.scheduledLocalNotifications(),
              (std::vector<UILocalNotification>{evening, morning}));

    application.cancelAllLocalNotifications();
    EXPECT_TRUE(application.scheduledLocalNotifications().empty());
    EXPECT_EQ(foundation::Trace::entries().back(), "Application.cancelAllLocalNotifications");
}

}  // namespace
}  // namespace uikit
