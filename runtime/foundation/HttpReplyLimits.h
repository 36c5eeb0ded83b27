#pragma once

#include <cstddef>

namespace foundation {

// The largest reply body each kind of transfer takes. Past it the transfer is aborted and
// reported as that request's failure, and a reply whose declared length is already larger is
// refused before its body: an answer without end (a misconfigured server, a proxy streaming
// the wrong thing) must neither fill the device's memory or disk nor hold its caller until the
// time-out.
struct HttpReplyLimits {
    // The platform's and the signed API's JSON replies, the channel layer's wrapper, the
    // floating menu's icons, and the text servers send back for an upload or a crash log.
    static constexpr std::size_t apiReply = 4 * 1024 * 1024;
    // An avatar picture, normal or large, written to the cache as it arrives.
    static constexpr std::size_t avatarPicture = 32 * 1024 * 1024;
    // A voice message in AMR (about 1.6 KB a second of speech), written to the voice folder.
    static constexpr std::size_t voiceMessage = 16 * 1024 * 1024;
    // A zip package of the asset update, written to the storage folder.
    static constexpr std::size_t assetPackage = 512 * 1024 * 1024;
};

}  // namespace foundation
