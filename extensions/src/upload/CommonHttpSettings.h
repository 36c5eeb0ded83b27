#pragma once

#include <cstddef>
#include <string>

#include "runtime/foundation/HttpReplyLimits.h"

// What the avatar and voice transfers are configured with. The avatar server must hold the same
// substitution tables; they obfuscate the query, they are no secret. The build's values
// (extensions/src/upload/CMakeLists.txt) are the development server's.
struct CommonHttpSettings {
    // The letters that replace "A".."Z" and "a".."z" in the avatar query; together the two
    // tables hold every letter once, so the server can undo the substitution.
    std::string upperCaseSubstitution;
    std::string lowerCaseSubstitution;
    // Host of the built-in avatar server, used when the scripts set no "HEAD_URL".
    std::string defaultAvatarHost;

    long totalTimeoutMilliseconds = 30'000;
    long connectTimeoutMilliseconds = 15'000;
    long maxRedirects = 10;
    // Reply bodies larger than these (or declared so) fail the transfer: the text an upload or a
    // deletion is answered with, an avatar picture, a voice message.
    std::size_t maxReplyTextBytes = foundation::HttpReplyLimits::apiReply;
    std::size_t maxAvatarBytes = foundation::HttpReplyLimits::avatarPicture;
    std::size_t maxVoiceBytes = foundation::HttpReplyLimits::voiceMessage;

    // The values this build was configured with.
    static CommonHttpSettings buildDefaults();
    // The settings every transfer reads; the build's values until install() replaces them.
    static CommonHttpSettings current();
    // Refuses (with a log line) tables that are not 26 letters each covering every letter once.
    static bool install(const CommonHttpSettings& settings);

    bool hasValidTables() const;
    // "http://<default avatar host>:8090/storage"
    std::string defaultAvatarServerUrl() const;
};
