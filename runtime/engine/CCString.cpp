/*
 * Builds autoreleased string objects and reads their text as numbers, flags or for comparison. The
 * factories all end in create, and the readers parse the text afresh on each call.
 */
#include "CCString.h"

#include <strings.h>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace cocos2d {

CCString* CCString::create(const std::string& str) {
    CCString* string = new CCString(str);
    string->autorelease();
    return string;
}

// Formats twice: once with no buffer to learn the length, then into a string of that size.
// Formatting "%d-%d" with 12 and 7 gives length 4, a 5-byte buffer, then a cut back to 4. A null
// format, an empty result or a formatting error gives an empty string.
CCString* CCString::createWithFormat(const char* format, ...) {
    std::string text;
    if (format != nullptr) {
        va_list args;
        va_start(args, format);
        va_list sizing;
        // The sizing pass uses up its argument list, so it works on a copy.
        va_copy(sizing, args);
        const int length = std::vsnprintf(nullptr, 0, format, sizing);
        va_end(sizing);
        if (length > 0) {
            text.resize(static_cast<std::size_t>(length) + 1);
            std::vsnprintf(text.data(), text.size(), format, args);
            text.resize(static_cast<std::size_t>(length));
        }
        va_end(args);
    }
    return create(text);
}

CCString* CCString::createWithData(const unsigned char* pData, unsigned long nLen) {
    if (pData == nullptr) {
        return create("");
    }
    return create(std::string(reinterpret_cast<const char*>(pData), nLen));
}

// Null counts as empty text, and comparison stops at the first zero byte, unlike isEqual.
int CCString::compare(const char* other) const {
    return std::strcmp(getCString(), other ? other : "");
}

int CCString::intValue() const {
    return std::atoi(m_sString.c_str());
}

unsigned int CCString::uintValue() const {
    return static_cast<unsigned int>(std::atoi(m_sString.c_str()));
}

float CCString::floatValue() const {
    return static_cast<float>(std::atof(m_sString.c_str()));
}

double CCString::doubleValue() const {
    return std::atof(m_sString.c_str());
}

bool CCString::boolValue() const {
    if (m_sString.empty()) {
        return false;
    }
    if (strcasecmp(m_sString.c_str(), "true") == 0 || strcasecmp(m_sString.c_str(), "yes") == 0) {
        return true;
    }
    // Read as a double, so "0.5" is true while "no" and "0" are false.
    return std::atof(m_sString.c_str()) != 0.0;
}

bool CCString::isEqual(const CCObject* pObject) const {
    const auto* other = dynamic_cast<const CCString*>(pObject);
    return other != nullptr && other->m_sString == m_sString;
}

}  // namespace cocos2d
