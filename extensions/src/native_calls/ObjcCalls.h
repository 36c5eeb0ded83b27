#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Static native services the shell and the scripts call.
//
// The local alarms: scripts hand over the alarm list with the server's time and the day of the
// season cycle; the alarms become local notifications only while the application is in the
// background. The list is groups split by "<group>", each of five fields split by "<team>":
// unused, day code (0 every day, 1 to 4 a day of the four-day cycle), hour, minute, text.
class ObjcCalls {
public:
    // Keeps the alarm list, the server time (milliseconds since 1970, decimal text) and the cycle
    // day until the next call, with the device clock at which they arrived.
    static void setAlamsValue(const char* alarms, const char* systemTime, int currSeason);
    // Schedules one notification per alarm of the kept list (on entering the background). A
    // group that cannot be read, or whose next ring would lie in the past, is skipped and logged.
    static void registerLocalNotification();
    // Cancels every scheduled local notification of the application (at launch and on returning
    // to the foreground).
    static void removeLocalNotification();
    // Milliseconds from the server's now until the alarm's next ring, the server clock advanced by
    // the device time elapsed since setAlamsValue, times of day read in the device's time zone.
    static std::int64_t getAlarmTime(int hour, int minute, int dayCode);
    // Schedules one alarm notification, repeating weekly from its first ring.
    static void registerNotification(const std::string& text, std::int64_t seconds);

    // Hands a URL (UTF-8 text) to the system; whether the system took it. A text that is not a URL
    // opens nothing.
    static bool openUrl(const char* url);

    // A received AMR-NB voice message as the WAV file the player plays; true when at least one
    // frame was converted.
    static bool amrToWav(const std::string& amrPath, const std::string& wavPath);

    static void resetForTesting();

private:
    // The server's now in milliseconds; nothing when the kept server time is not a decimal number.
    static std::optional<std::int64_t> serverNowMilliseconds();

    static std::string m_alarmsStr;
    static std::string m_systemTime;
    static std::int64_t m_startAppTime;
    static std::int32_t m_currSeason;
};
