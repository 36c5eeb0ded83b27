/*
 * Puts the frame codec behind calls that take and return script-friendly values, adding log lines
 * and cocos2d objects. The text overloads turn their arguments into views and forward to the
 * overloads with lengths, which do the work through TVWorkFrame. One flag, shared by the whole
 * process, decides whether decoding also dumps the frame.
 */
#include "extensions/src/TVWork/TVWork.h"

#include <cstdio>

#include "CCCommon.h"
#include "CCDictionary.h"
#include "CCString.h"
#include "extensions/src/TVWork/TVWorkFrame.h"
#include "runtime/foundation/Log.h"

using cocos2d::CCDictionary;
using cocos2d::CCObject;
using cocos2d::CCString;

namespace {

bool frameDumps = false;

// A string_view can't be built from a null pointer, so null becomes an empty view.
std::string_view textOrEmpty(const char* text) {
    return text ? std::string_view(text) : std::string_view();
}

void dumpFrame(std::string_view frame, const TVWorkMessage& message) {
    std::string hex;
    // Exactly two hex digits, the tab and the ending zero. The loop's unsigned byte matters: a
    // negative char would be widened and print more digits than fit.
    char digits[4];
    for (unsigned char byte : frame) {
        std::snprintf(digits, sizeof digits, "%02X\t", byte);
        hex += digits;
    }
    foundation::Log::line(hex);
    foundation::Log::line(message.content);
}

}  // namespace

bool int2bytes(int value, unsigned char* out) {
    // Only the upper bound is logged here; a negative value is refused by writeLength without a
    // log line.
    if (value > TVWorkFrame::kLargestLength) {
        cocos2d::CCLog("the intData must <= 99999999");
        return false;
    }
    return TVWorkFrame::writeLength(value, out);
}

std::optional<std::string> TVWork::encodeProto(const char* typeName, const char* content) {
    return encodeProto(textOrEmpty(typeName), textOrEmpty(content));
}

std::optional<std::string> TVWork::encodeProto(std::string_view typeName, std::string_view content) {
    std::optional<std::string> frame = TVWorkFrame::encode(typeName, content);
    if (!frame) {
        cocos2d::CCLog("the intData must <= 99999999");
    }
    return frame;
}

CCDictionary* TVWork::decodeProto(const char* frame) {
    return decodeProto(textOrEmpty(frame));
}

CCDictionary* TVWork::decodeProto(std::string_view frame) {
    // Already clamped to the given bytes, so the dump leaves out anything after the frame's
    // claimed end.
    const std::size_t totalLength = TVWorkFrame::claimedLength(frame);
    const TVWorkMessage message = TVWorkFrame::decode(frame);
    cocos2d::CCLog("alllen=%d ", static_cast<int>(totalLength));
    cocos2d::CCLog("typeName=%.*s", static_cast<int>(message.typeName.size()), message.typeName.data());
    if (frameDumps) {
        dumpFrame(frame.substr(0, totalLength), message);
    }

    CCDictionary* dictionary = CCDictionary::create();
    // Both keys are set even when decoding gives an empty message, so a malformed frame shows as
    // two empty strings, not as missing keys.
    dictionary->setObject(CCString::create(message.typeName), "typeName");
    dictionary->setObject(CCString::create(message.content), "protoContent");
    cocos2d::CCLog("return CCDictionary");
    return dictionary;
}

std::string_view TVWork::getCCStringObjValue(CCObject* object) {
    // The cast gives null for a null object as well as for another type, so both end in the empty
    // view.
    const auto* string = dynamic_cast<const CCString*>(object);
    if (!string) {
        return {};
    }
    return {string->getCString(), string->length()};
}

void TVWork::setFrameDumpsEnabled(bool enabled) {
    frameDumps = enabled;
}

bool TVWork::frameDumpsEnabled() {
    return frameDumps;
}
