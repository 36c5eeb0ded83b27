#pragma once

#include <optional>
#include <string>

// Dates of the gift-pack replies: "yyyy-MM-dd" in the device's time zone, as NSDateFormatter
// reads and writes them. A date is the start of its day, in seconds since 1970.
class QDayDate {
public:
    // Nothing for a text that is not such a date (a day the month lacks included), as the
    // formatter answers nil.
    static std::optional<double> fromText(const std::string& text);
    static std::string text(double secondsSince1970);
};
