/*
 * Converts both ways through the C library's local-time calendar, so the same day gives different
 * seconds in different time zones.
 */
#include "platform_sdk/Class/View/AccountCenter/QDayDate.h"

#include <ctime>

std::optional<double> QDayDate::fromText(const std::string& text) {
    std::tm day{};
    const char* end = strptime(text.c_str(), "%Y-%m-%d", &day);
    if (end == nullptr || *end != '\0') {
        return std::nullopt;
    }
    const int month = day.tm_mon;
    const int dayOfMonth = day.tm_mday;
    // The zeroed fields mean midnight, and -1 lets mktime work out daylight saving for that day; a
    // 0 would put summer dates an hour off.
    day.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&day);
    // mktime moves 02-31 on to March; the formatter refuses it.
    if (seconds == static_cast<std::time_t>(-1) || day.tm_mon != month || day.tm_mday != dayOfMonth) {
        return std::nullopt;
    }
    return static_cast<double>(seconds);
}

std::string QDayDate::text(double secondsSince1970) {
    const auto seconds = static_cast<std::time_t>(secondsSince1970);
    std::tm day{};
    if (localtime_r(&seconds, &day) == nullptr) {
        return "";
    }
    char buffer[32];
    const std::size_t length = std::strftime(buffer, sizeof buffer, "%Y-%m-%d", &day);
    return std::string(buffer, length);
}
