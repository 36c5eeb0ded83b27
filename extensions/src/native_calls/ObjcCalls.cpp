#include "extensions/src/native_calls/ObjcCalls.h"

#include "runtime/foundation/Clock.h"
#include "runtime/uikit/UIApplication.h"

std::string ObjcCalls::m_alarmsStr;
std::string ObjcCalls::m_systemTime;
std::int64_t ObjcCalls::m_startAppTime = 0;
std::int32_t ObjcCalls::m_currSeason = 0;

void ObjcCalls::setAlamsValue(const char* alarms, const char* systemTime, int currSeason) {
    m_alarmsStr = alarms != nullptr ? alarms : "";
    m_systemTime = systemTime != nullptr ? systemTime : "";
    m_currSeason = currSeason;
    m_startAppTime = static_cast<std::int64_t>(foundation::Clock::current().secondsSince1970());
}

void ObjcCalls::registerLocalNotification() {
    // The alarms are not turned into notifications yet: the kept list waits for its scheduler.
}

void ObjcCalls::removeLocalNotification() {
    uikit::UIApplication::sharedApplication().cancelAllLocalNotifications();
}
