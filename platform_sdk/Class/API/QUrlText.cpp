/*
 * Escapes URL text and masks secrets for the log, with no state shared between the methods.
 * escapeUrl works on a whole URL, so it leaves "&", "=" and "?" alone. A value that may hold those
 * characters has to pass through queryComponent before it is joined to the URL.
 */
#include "platform_sdk/Class/API/QUrlText.h"

#include <array>
#include <cctype>

#include "runtime/foundation/Hex.h"
#include "runtime/foundation/Url.h"

std::string QUrlText::escapeUrl(std::string_view url) {
    static constexpr std::string_view kept = "-._~!$&'()*+,;=:@/?";
    std::string escaped;
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        // isalnum follows the C locale, which may count bytes from 0x80 up as letters; the second
        // test keeps them escaped.
        if (std::isalnum(byte) != 0 && byte < 0x80) {
            escaped.push_back(c);
        } else if (kept.find(c) != std::string_view::npos) {
            escaped.push_back(c);
        } else {
            // "%" itself lands here, so text that is already escaped is escaped again: "%20"
            // becomes "%2520".
            escaped.push_back('%');
            foundation::Hex::appendByte(escaped, byte, foundation::Hex::Letters::Upper);
        }
    }
    return escaped;
}

std::string QUrlText::queryComponent(std::string_view text) {
    return foundation::Url::percentEncode(text);
}

std::string QUrlText::redactedForLog(std::string_view url) {
    static constexpr std::array<std::string_view, 4> secretNames = {"u", "p", "k", "idfa"};
    const std::size_t queryStart = url.find('?');
    if (queryStart == std::string_view::npos) {
        return std::string(url);
    }
    std::string redacted(url.substr(0, queryStart + 1));
    std::string_view query = url.substr(queryStart + 1);
    bool first = true;
    while (true) {
        const std::size_t end = query.find('&');
        const std::string_view item = query.substr(0, end);
        if (!first) {
            redacted.push_back('&');
        }
        first = false;
        // The first "=" ends the name, so "p=a=b" is masked whole as "p=***". An item without "="
        // has no value to hide and is copied as it is.
        const std::size_t equals = item.find('=');
        const std::string_view name = item.substr(0, equals);
        bool secret = false;
        for (const auto secretName : secretNames) {
            secret = secret || (equals != std::string_view::npos && name == secretName);
        }
        redacted += secret ? std::string(name) + "=***" : std::string(item);
        if (end == std::string_view::npos) {
            break;
        }
        query = query.substr(end + 1);
    }
    return redacted;
}
