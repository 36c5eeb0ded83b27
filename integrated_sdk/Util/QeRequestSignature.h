#pragma once

#include <string>

// The key and sign every signed platform request carries: key = md5(t ‖ r) of the time and ten
// random characters, sign = md5(key ‖ salt). Only key and sign travel; the salt never does.
struct QeRequestSignature {
    std::string key;
    std::string sign;

    static QeRequestSignature make(const std::string& timeText, const std::string& randomText,
                                   const std::string& salt);
    // With the current time and a fresh random text.
    static QeRequestSignature makeNow(const std::string& salt);
};
