#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cocos2d {
class CCDictionary;
class CCObject;
}  // namespace cocos2d

// The scripts' message frame codec: joins a type name and a content into one frame and splits a
// frame back into a dictionary the scripts read with getCCStringObjValue.
class TVWork {
public:
    // The frame, or nothing (logged) when the message is too long for the frame's lengths.
    // The text form takes both parts up to their first zero byte; the binding uses the form
    // with lengths, so that binary content (encoded protobuf messages) survives whole.
    static std::optional<std::string> encodeProto(const char* typeName, const char* content);
    static std::optional<std::string> encodeProto(std::string_view typeName, std::string_view content);

    // An autoreleased dictionary with the string objects "typeName" and "protoContent". The
    // frame's lengths are never trusted beyond the bytes given; the text form ends the frame
    // at its first zero byte.
    static cocos2d::CCDictionary* decodeProto(const char* frame);
    static cocos2d::CCDictionary* decodeProto(std::string_view frame);

    // The bytes of a string object, valid while the object lives; "" for anything else.
    static std::string_view getCCStringObjValue(cocos2d::CCObject* object);

    // Message contents may carry login tokens and chat, so the decoder's byte dumps are written
    // to the log only while this debugging switch is on (off by default).
    static void setFrameDumpsEnabled(bool enabled);
    static bool frameDumpsEnabled();
};

// Writes the four length digits of value; a value above 99999999 is logged and nothing is
// written (false).
bool int2bytes(int value, unsigned char* out);
