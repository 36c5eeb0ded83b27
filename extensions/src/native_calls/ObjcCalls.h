#pragma once

#include <cstdint>
#include <string>

// Static native services the shell and the scripts call. The local alarms: scripts hand over the
// alarm list with the server's time and the day of the season cycle; the alarms become local
// notifications only while the application is in the background.
class ObjcCalls {
public:
    // Keeps the alarm list, the server time (milliseconds since 1970, decimal text) and the cycle
    // day until the next call, with the device clock at which they arrived.
    static void setAlamsValue(const char* alarms, const char* systemTime, int currSeason);
    // Schedules the kept alarms (on entering the background).
    static void registerLocalNotification();
    // Cancels every scheduled local notification of the application (at launch and on returning
    // to the foreground).
    static void removeLocalNotification();

private:
    static std::string m_alarmsStr;
    static std::string m_systemTime;
    static std::int64_t m_startAppTime;
    static std::int32_t m_currSeason;
};
