#pragma once

#include <string>

#include "CCObject.h"

namespace cocos2d {

// Text as an engine object.
class CCString : public CCObject {
public:
    CCString() = default;
    explicit CCString(const char* str) : m_sString(str ? str : "") {}
    explicit CCString(const std::string& str) : m_sString(str) {}

    static CCString* create(const std::string& str);
    static CCString* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // The first nLen bytes of pData (zero bytes included).
    static CCString* createWithData(const unsigned char* pData, unsigned long nLen);

    const char* getCString() const { return m_sString.c_str(); }
    unsigned int length() const { return static_cast<unsigned int>(m_sString.size()); }
    int compare(const char* other) const;

    // Lenient reads of the leading number, 0 (false) when there is none.
    int intValue() const;
    unsigned int uintValue() const;
    float floatValue() const;
    double doubleValue() const;
    // "true", "yes" and a non-zero number are true.
    bool boolValue() const;

    bool isEqual(const CCObject* pObject) const override;

    std::string m_sString;
};

}  // namespace cocos2d
