/*
 * Checks how a text list of alarms becomes local notifications. Groups end in <group> and their
 * fields are split by <team>: the second is a day code, then come hour, minute and text.
 * setAlamsValue keeps the list with the server time and the current day of the cycle, getAlarmTime
 * turns one alarm into a delay in milliseconds, and registerLocalNotification schedules the list.
 * The last test goes through the app delegate, which schedules on entering the background and
 * cancels on return.
 */
#include "extensions/src/native_calls/ObjcCalls.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ios/AppController.h"
#include "runtime/foundation/Value.h"
#include "runtime/services/TimeZone.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UILocalNotification.h"
#include "tests/support/DeviceFixture.h"

namespace {

using foundation::Value;

constexpr std::int64_t kMinute = 60000;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;
// 2026-12-21 19:30:45 UTC, in milliseconds: a server time of day of 19:30 at minute precision.
constexpr std::int64_t kServerAt1930 = 1797881445000;
constexpr int kEightHoursEast = 8 * 3600;

class ObjcCallsAlarmsTest : public DeviceFixture {
protected:
    // The kept alarms and the default time zone are static state, so both are set before a test
    // and undone after it. A zone offset of zero makes the times of day independent of the
    // machine.
    void SetUp() override {
        DeviceFixture::SetUp();
        ObjcCalls::resetForTesting();
        services::TimeZone::setDefaultForTesting(0);
    }
    void TearDown() override {
        services::TimeZone::setDefaultForTesting(std::nullopt);
        ObjcCalls::resetForTesting();
        DeviceFixture::TearDown();
    }

    // The server time travels as decimal text, the form setAlamsValue takes.
    static void keepAlarms(const std::string& alarms, std::int64_t serverTime, int currSeason) {
        ObjcCalls::setAlamsValue(alarms.c_str(), std::to_string(serverTime).c_str(), currSeason);
    }
    static const std::vector<uikit::UILocalNotification>& scheduled() {
        return uikit::UIApplication::sharedApplication().scheduledLocalNotifications();
    }
};

TEST_F(ObjcCallsAlarmsTest, DelayUntilTheNextRingOfTheAlarm) {
    struct Case {
        const char* name;
        int dayCode;
        int currSeason;
        int hour;
        int minute;
        std::int64_t expectedDelay;
        std::int64_t serverTime = kServerAt1930;
        int zoneOffset = 0;
    };
    // Codes 1 to 3 are days in a cycle of four. From day 3 to day 1 is 1 - 3 + 4 = 2 days, plus 30
    // minutes to 20:00. On its own day an alarm at 8:00 has passed, so it waits 4 days less 11.5
    // hours. Code 0 rings daily. Codes such as 5, 7 or -1 count as today and are not moved on, so
    // their delay can be negative. In the last case 11:30 UTC is 19:30 eight hours east.
    const Case cases[] = {
        {"every day, later today", 0, 1, 20, 0, 30 * kMinute},
        {"every day, passed: tomorrow", 0, 1, 8, 0, 12 * kHour + 30 * kMinute},
        {"every day, this minute: one day", 0, 1, 19, 30, kDay},
        {"cycle day ahead", 3, 1, 8, 0, kDay + 12 * kHour + 30 * kMinute},
        {"cycle day behind wraps round", 1, 3, 20, 0, 2 * kDay + 30 * kMinute},
        {"own cycle day, passed: next cycle", 2, 2, 8, 0, 3 * kDay + 12 * kHour + 30 * kMinute},
        {"own cycle day, later today", 2, 2, 20, 0, 30 * kMinute},
        {"own cycle day, this minute: now", 2, 2, 19, 30, 0},
        {"code outside the cycle, later today", 5, 2, 20, 0, 30 * kMinute},
        {"code outside the cycle, passed: in the past", 7, 2, 8, 0, -(11 * kHour + 30 * kMinute)},
        {"negative code, passed: in the past", -1, 2, 19, 0, -30 * kMinute},
        {"time of day in the device's zone", 0, 1, 20, 0, 30 * kMinute,
         kServerAt1930 - kEightHoursEast * 1000LL, kEightHoursEast},
    };
    for (const Case& c : cases) {
        services::TimeZone::setDefaultForTesting(c.zoneOffset);
        // The list may be empty here: getAlarmTime takes its alarm as arguments and needs just the
        // kept server time and cycle day.
        keepAlarms("", c.serverTime, c.currSeason);
        EXPECT_EQ(ObjcCalls::getAlarmTime(c.hour, c.minute, c.dayCode), c.expectedDelay) << c.name;
    }
}

TEST_F(ObjcCallsAlarmsTest, EachAlarmBecomesAWeeklyNotificationMeasuredFromTheAdvancedServerClock) {
    keepAlarms(
        "11<team>0<team>21<team>0<team>Boss arrives<group>12<team>3<team>8<team>0<team>Season gift<group>",
        kServerAt1930, 1);
    // One hour in the background later, the server says 20:30.
    clock().advance(3600);
    const double now = clock().secondsSince1970();
    ObjcCalls::registerLocalNotification();

    ASSERT_EQ(scheduled().size(), 2u);
    const Value userInfo(foundation::Dictionary{{"key", Value("name")}});
    // Fire dates are in seconds on the device clock, while the delays are in milliseconds. From
    // 20:30, 21:00 is 30 minutes away. Day 3 at 8:00 is two days less 12.5 hours, that is one day
    // and 11.5 hours.
    const uikit::UILocalNotification expected[] = {
        {now + 30 * 60, uikit::UILocalNotificationDefaultTimeZone, uikit::NSCalendarUnitWeekOfYear,
         uikit::UILocalNotificationDefaultSoundName, "Boss arrives", 1, userInfo},
        {now + (kDay + 11 * kHour + 30 * kMinute) / 1000, uikit::UILocalNotificationDefaultTimeZone,
         uikit::NSCalendarUnitWeekOfYear, uikit::UILocalNotificationDefaultSoundName, "Season gift", 1,
         userInfo},
    };
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(scheduled()[i], expected[i]) << "notification " << i << ": " << scheduled()[i].alertBody
                                               << " at +" << scheduled()[i].fireDate - now << " s";
    }
}

TEST_F(ObjcCallsAlarmsTest, GroupsThatCannotBeReadOrRingInThePastAreSkipped) {
    struct Case {
        const char* name;
        std::string alarms;
        std::vector<std::string> expectedTexts;
    };
    // A bad group is dropped without stopping the ones after it, which is why most cases end in a
    // readable "Ok". An empty field counts as non-numeric, but "20h" is read as 20. Day code 7 at
    // 8:00 lies 11.5 hours back and is dropped, while code 0 at the same hour moves to tomorrow.
    const Case cases[] = {
        {"empty list", "", {}},
        {"trailing and empty groups", "<group>1<team>0<team>20<team>0<team>Ok<group><group>", {"Ok"}},
        {"too few fields", "1<team>0<team>20<group>1<team>0<team>20<team>0<team>Ok", {"Ok"}},
        {"non-numeric fields",
         "1<team>x<team>20<team>0<team>A<group>1<team>0<team><team>0<team>B<group>"
         "1<team>0<team>20<team>0<team>Ok",
         {"Ok"}},
        {"lenient digits", "1<team>0<team>20h<team>0m<team>Ok", {"Ok"}},
        {"hour or minute out of range",
         "1<team>0<team>24<team>0<team>A<group>1<team>0<team>8<team>60<team>B",
         {}},
        {"ring in the past", "1<team>7<team>8<team>0<team>Past<group>1<team>0<team>8<team>0<team>Ok", {"Ok"}},
        {"extra fields ignored", "1<team>0<team>20<team>0<team>Ok<team>more", {"Ok"}},
    };
    for (const Case& c : cases) {
        // Removes the notifications of the case before, whose "Ok" would otherwise be counted
        // again.
        uikit::UIApplication::sharedApplication().cancelAllLocalNotifications();
        keepAlarms(c.alarms, kServerAt1930, 2);
        ObjcCalls::registerLocalNotification();
        std::vector<std::string> texts;
        for (const uikit::UILocalNotification& notification : scheduled()) {
            texts.push_back(notification.alertBody);
            EXPECT_GE(notification.fireDate, clock().secondsSince1970()) << c.name;
        }
        EXPECT_EQ(texts, c.expectedTexts) << c.name;
    }
}

TEST_F(ObjcCallsAlarmsTest, AServerTimeThatIsNotANumberFallsBackToTheDeviceClock) {
    // The device clock reads 22:13:20 UTC; the alarm at 23:00 is 47 minutes past 22:13.
    ObjcCalls::setAlamsValue("1<team>0<team>23<team>0<team>Boss", "soon", 1);
    ObjcCalls::registerLocalNotification();
    ASSERT_EQ(scheduled().size(), 1u);
    // The seconds are left out of the time of day but stay in the fire date, so the alarm is due
    // at 23:00:20.
    EXPECT_EQ(scheduled()[0].fireDate, clock().secondsSince1970() + 47 * 60);
}

TEST_F(ObjcCallsAlarmsTest, TheDelegateSchedulesOnlyInTheBackgroundAndCancelsOnReturn) {
    AppController::registerClasses();
    AppController controller;
    uikit::UIApplication* application = &uikit::UIApplication::sharedApplication();
    AppController::setAlamsData(Value(foundation::Dictionary{
        {"alamsData", Value("1<team>0<team>20<team>0<team>Boss<group>")},
        {"systemTime", Value(kServerAt1930)},
        {"currSeason", Value(1)},
    }));
    // Handing over the list must not schedule anything yet.
    EXPECT_TRUE(scheduled().empty());

    controller.applicationDidEnterBackground(application);
    ASSERT_EQ(scheduled().size(), 1u);
    EXPECT_EQ(scheduled()[0].fireDate, clock().secondsSince1970() + 30 * 60)
        << "a server time passed as a number is read as its digits";

    controller.applicationWillEnterForeground(application);
    EXPECT_TRUE(scheduled().empty());
    // The list has to survive the return to the foreground, and one notification rather than two
    // shows that the cancelled one did not come back.
    controller.applicationDidEnterBackground(application);
    EXPECT_EQ(scheduled().size(), 1u) << "every entry into the background schedules the list again";
}

}  // namespace
