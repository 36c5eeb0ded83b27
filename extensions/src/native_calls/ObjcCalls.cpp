/*
 * Turns the alarm list handed over by the scripts into local notifications, and passes URL and
 * voice conversion calls on to the system and the converter. setAlamsValue must come first: it
 * stores the list, the server time and the cycle day in static fields that the other alarm methods
 * read. registerLocalNotification then splits the list, has getAlarmTime compute a delay for each
 * readable alarm, and schedules those whose delay is not negative. The fields have no lock of
 * their own.
 */
#include "extensions/src/native_calls/ObjcCalls.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "extensions/src/VoiceConverter/VoiceConverter.h"
#include "runtime/foundation/Clock.h"
#include "runtime/foundation/Log.h"
#include "runtime/services/TimeZone.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UILocalNotification.h"

std::string ObjcCalls::m_alarmsStr;
std::string ObjcCalls::m_systemTime;
std::int64_t ObjcCalls::m_startAppTime = 0;
std::int32_t ObjcCalls::m_currSeason = 0;

namespace {

constexpr std::int64_t kMillisecondsPerDay = 86400000;
constexpr std::int64_t kSecondsPerDay = 86400;
constexpr int kCycleDays = 4;

std::int64_t deviceNowSeconds() {
    return static_cast<std::int64_t>(foundation::Clock::current().secondsSince1970());
}

// Returns at least one part: an empty text gives one empty part, and a separator at the end gives
// an empty last one. The parts are views into text, which must outlive them. The separator must
// not be empty, or the search would never advance.
std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t found = text.find(separator, start);
        if (found == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The lenient integer of a field: its leading digits, the rest ignored. A field with no digits in
// front is not a number at all.
template <class Integer>
std::optional<Integer> leadingInteger(std::string_view field) {
    field = trimmed(field);
    // std::from_chars accepts a minus sign but no plus sign, so a plus is taken off first.
    if (!field.empty() && field.front() == '+') {
        field.remove_prefix(1);
    }
    Integer number{};
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), number);
    if (error != std::errc() || end == field.data()) {
        return std::nullopt;
    }
    return number;
}

// Stricter than leadingInteger: apart from surrounding blanks the whole text must be the number,
// so "12a" gives nothing here but 12 there. A number too large for the type gives nothing in both.
template <class Integer>
std::optional<Integer> wholeInteger(std::string_view text) {
    text = trimmed(text);
    Integer number{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return number;
}

struct Alarm {
    int dayCode = 0;
    int hour = 0;
    int minute = 0;
    std::string text;
};

// The first field is skipped and fields after the fifth are ignored. Hour and minute are checked
// against the clock's range here, but the day code is not; registerLocalNotification drops the
// negative delays that an odd one can lead to.
std::optional<Alarm> readAlarm(std::string_view group) {
    const std::vector<std::string_view> fields = split(group, "<team>");
    if (fields.size() < 5) {
        return std::nullopt;
    }
    std::optional<int> dayCode = leadingInteger<int>(fields[1]);
    std::optional<int> hour = leadingInteger<int>(fields[2]);
    std::optional<int> minute = leadingInteger<int>(fields[3]);
    if (!dayCode || !hour || !minute || *hour < 0 || *hour > 23 || *minute < 0 || *minute > 59) {
        return std::nullopt;
    }
    return Alarm{*dayCode, *hour, *minute, std::string(fields[4])};
}

}  // namespace

void ObjcCalls::setAlamsValue(const char* alarms, const char* systemTime, int currSeason) {
    m_alarmsStr = alarms != nullptr ? alarms : "";
    m_systemTime = systemTime != nullptr ? systemTime : "";
    m_currSeason = currSeason;
    // Taken together with the server time, since serverNowMilliseconds adds the device seconds
    // passed since this moment.
    m_startAppTime = deviceNowSeconds();
}

std::optional<std::int64_t> ObjcCalls::serverNowMilliseconds() {
    std::optional<std::int64_t> serverTime = wholeInteger<std::int64_t>(m_systemTime);
    if (!serverTime) {
        return std::nullopt;
    }
    // A stored server time of 1000000 read 5 device seconds later gives 1005000.
    return *serverTime + (deviceNowSeconds() - m_startAppTime) * 1000;
}

std::int64_t ObjcCalls::getAlarmTime(int hour, int minute, int dayCode) {
    // Without a readable server clock the device's own is the best guess of the server's.
    const std::int64_t serverNow = serverNowMilliseconds().value_or(deviceNowSeconds() * 1000);
    const std::int64_t serverSeconds = serverNow / 1000;
    const std::int64_t localSeconds =
        serverSeconds + services::TimeZone::defaultSecondsFromGMT(static_cast<double>(serverSeconds));
    // The remainder of a negative number is negative in C++; adding a day and reducing again keeps
    // the result within 0 to 86399. For example, −3600 becomes 82800.
    const std::int64_t secondOfDay = ((localSeconds % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
    // Whole minutes, in milliseconds: 10:30:45 is second 37845, minute 630, so 37800000. Alarm
    // times have no seconds either, so an alarm of the current minute compares as equal.
    const std::int64_t now = secondOfDay / 60 * 60000;
    const std::int64_t alarm = (static_cast<std::int64_t>(hour) * 60 + minute) * 60000;

    // partOfDay is the wait until that time of day next comes round; late is 1 when this is only
    // tomorrow and takes back the day already counted. At 10:00, a daily alarm for 09:00 has
    // partOfDay 23 hours, days 1 and late 1, so the result is 23 hours.
    const std::int64_t late = alarm < now ? 1 : 0;
    const std::int64_t partOfDay = alarm >= now ? alarm - now : kMillisecondsPerDay - now + alarm;
    std::int64_t days = 0;
    if (dayCode == 0) {
        // A daily alarm for the current minute waits a full day, while a cycle alarm for the
        // current minute of its own day gets a delay of 0.
        days = alarm <= now ? 1 : 0;
    } else if (dayCode >= 1 && dayCode <= kCycleDays) {
        if (m_currSeason < dayCode) {
            days = dayCode - m_currSeason;
        } else if (m_currSeason > dayCode) {
            // The day has passed in this cycle, so it is counted into the next: from day 3 to day
            // 1 is 1 − 3 + 4 = 2 days.
            days = dayCode - m_currSeason + kCycleDays;
        } else {
            days = alarm >= now ? 0 : kCycleDays;
        }
    }
    return (days - late) * kMillisecondsPerDay + partOfDay;
}

void ObjcCalls::registerLocalNotification() {
    if (m_alarmsStr.empty()) {
        return;
    }
    foundation::Log::format("%snsvalue", m_alarmsStr.c_str());
    if (!serverNowMilliseconds()) {
        foundation::Log::line(
            "ObjcCalls: the server time is not a number; the alarms follow the device clock");
    }
    for (std::string_view group : split(m_alarmsStr, "<group>")) {
        // The list usually ends in "<group>", which leaves an empty last group.
        if (trimmed(group).empty()) {
            continue;
        }
        std::optional<Alarm> alarm = readAlarm(group);
        if (!alarm) {
            foundation::Log::format("ObjcCalls: skipped an alarm that cannot be read: %.*s",
                                    static_cast<int>(group.size()), group.data());
            continue;
        }
        foundation::Log::format("说明%s", alarm->text.c_str());
        const std::int64_t delay = getAlarmTime(alarm->hour, alarm->minute, alarm->dayCode);
        // A day code outside the cycle, or a cycle day out of its range, can put the ring in the
        // past; the system would show such a notification at once.
        if (delay < 0) {
            foundation::Log::format("ObjcCalls: skipped an alarm whose ring lies in the past (day code %d)",
                                    alarm->dayCode);
            continue;
        }
        registerNotification(alarm->text, delay / 1000);
        foundation::Log::format("多少分钟后执行 %lld", static_cast<long long>(delay / 60000));
    }
}

void ObjcCalls::registerNotification(const std::string& text, std::int64_t seconds) {
    uikit::UILocalNotification notification;
    // The delay was worked out on the server's clock but is added to the device's, so a difference
    // between the two clocks does not shift the ring.
    notification.fireDate = foundation::Clock::current().secondsSince1970() + static_cast<double>(seconds);
    notification.timeZone = uikit::UILocalNotificationDefaultTimeZone;
    notification.repeatInterval = uikit::NSCalendarUnitWeekOfYear;
    notification.soundName = uikit::UILocalNotificationDefaultSoundName;
    notification.alertBody = text;
    notification.applicationIconBadgeNumber = 1;
    notification.userInfo = foundation::Value(foundation::Dictionary{{"key", foundation::Value("name")}});
    uikit::UIApplication::sharedApplication().scheduleLocalNotification(std::move(notification));
}

void ObjcCalls::removeLocalNotification() {
    uikit::UIApplication::sharedApplication().cancelAllLocalNotifications();
}

bool ObjcCalls::openUrl(const char* url) {
    if (url == nullptr) {
        foundation::Log::line("ObjcCalls: openUrl without a URL");
        return false;
    }
    return uikit::UIApplication::sharedApplication().openURL(url);
}

bool ObjcCalls::amrToWav(const std::string& amrPath, const std::string& wavPath) {
    return VoiceConverter::amrToWav(amrPath, wavPath);
}

// Clears the stored values only; notifications already scheduled stay with the system.
void ObjcCalls::resetForTesting() {
    m_alarmsStr.clear();
    m_systemTime.clear();
    m_startAppTime = 0;
    m_currSeason = 0;
}
