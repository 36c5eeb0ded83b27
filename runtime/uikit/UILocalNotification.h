#pragma once

#include <string>

#include "runtime/foundation/Value.h"

namespace uikit {

inline constexpr char UILocalNotificationDefaultSoundName[] = "UILocalNotificationDefaultSoundName";
// Time-zone name of a notification that follows the device's current zone.
inline constexpr char UILocalNotificationDefaultTimeZone[] = "default";

// Calendar units used as repeat intervals (NSCalendarUnit).
inline constexpr unsigned NSCalendarUnitNone = 0;
inline constexpr unsigned NSCalendarUnitDay = 16;
inline constexpr unsigned NSCalendarUnitWeekOfYear = 256;

// An alert the system shows at a time, whether the application runs or not.
struct UILocalNotification {
    double fireDate = 0;  // seconds since 1970
    std::string timeZone = UILocalNotificationDefaultTimeZone;
    unsigned repeatInterval = NSCalendarUnitNone;
    std::string soundName;
    std::string alertBody;
    int applicationIconBadgeNumber = 0;
    foundation::Value userInfo;

    bool operator==(const UILocalNotification&) const = default;
};

}  // namespace uikit
