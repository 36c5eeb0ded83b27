#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <functional>
#include <string>

#include "runtime/foundation/HttpTransferOptions.h"

namespace foundation {
class TransferCancellation;
}  // namespace foundation

// The small HTTP helper of the avatar and voice services, on libcurl's easy interface. Every
// request blocks the calling thread until the transfer ends. One object serves one request:
// callers create one per request and drop it afterwards. Results are true on success; a reply
// other than 200 is a failure everywhere but delete_avatar, whose status the server's peer
// never looked at.
class CommonHttp {
public:
    // Turns a downloaded AMR voice file into the WAV file the player plays (the voice
    // converter's amrToWav, installed by the shell at start-up).
    using AmrToWavConverter = std::function<bool(const std::string& amrPath, const std::string& wavPath)>;

    CommonHttp() = default;
    ~CommonHttp();
    CommonHttp(const CommonHttp&) = delete;
    CommonHttp& operator=(const CommonHttp&) = delete;

    // The object's transfers end as soon as the cancellation is given (a worker being stopped);
    // nothing: they run to their end or time-out.
    void setCancellation(foundation::TransferCancellation* cancellation) { cancellation_ = cancellation; }

    // Creates the easy handle with the options every request shares; false without a handle.
    bool initialize(bool post);

    // GET of url with the cache-busting parameter; out receives the body. The status is not
    // looked at.
    bool getContent(const std::string& url, std::string& out);
    // save_avatar: uploads the picture; outName receives the name the server gave it.
    bool postFile(int playerId, long size, const unsigned char* data, std::string& outName, int serverId);
    // get_avatar of type 0 (normal) or 1 (large) into dir (ending in "/"); outName receives
    // the name now cached. The cache is changed only when the whole picture arrived.
    bool getFile(int playerId, const std::string& dir, const std::string& cachedName, std::string& outName,
                 int type, int serverId);
    // delete_avatar: true whenever the transfer completed, whatever the status.
    bool deleteFile(const std::string& fileName, int playerId, int serverId);
    // save_voice of the AMR file at path; outName receives the server's name for it. Once the
    // request has started, the local file is removed (if it lies in the voice folder).
    bool postVoiceChatFile(const std::string& baseUrl, const std::string& path, std::string& outName);
    // get_voice of fileName into the voice folder dir (ending in "/"); on success dir becomes
    // the path of the playable WAV file, on failure (no reply, or a reply the converter made no
    // WAV file of) it keeps its value.
    bool getVoiceChatFile(const std::string& baseUrl, const std::string& fileName, std::string& dir);

    // url with "vnhdt=<Unix time in seconds>" added, so no cache between us and the server
    // answers in the server's place.
    static std::string updateUrl(const std::string& url);

    // libcurl callbacks: the body into the response text, the body into an open file, and each
    // reply header line into the header text. A sink that cannot take the bytes (a full disk,
    // a reply beyond the size limit) takes none, and libcurl fails the transfer.
    static std::size_t writeFunc(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t curlCallBackFileWrite(char* data, std::size_t size, std::size_t count, void* file);
    static std::size_t header_callback(char* data, std::size_t size, std::size_t count, void* self);

    // Base URL of the avatar server; the request formats add the "/" after it. The avatar
    // manager sets it; the download worker reads it.
    static void setHeadUrl(const std::string& url);
    static std::string headUrl();

    // libcurl's process set-up. Not safe beside running transfers, so the shell calls it on the
    // main thread before any worker starts; later calls do nothing.
    static void initializeTransport();

    static void setAmrToWavConverter(AmrToWavConverter converter);

private:
    struct FileSink;
    // A download into a file: whether the file could be opened (nothing is fetched otherwise),
    // and whether the transfer ended with status 200 and the file holds every byte, synced.
    struct DownloadOutcome {
        bool opened = false;
        bool complete = false;
        CURLcode code = CURLE_OK;
        long status = -1;
    };

    // Fetches the URL into the file with the handle set up, then releases the handle; the reply
    // headers land in the header text. A body past maxBytes fails the download.
    DownloadOutcome downloadToFile(const std::string& url, const std::string& path, std::size_t maxBytes);

    // Runs the transfer and reads the final status (-1 when the transfer produced none). A
    // transfer that its reply limit ended is logged as such.
    CURLcode performTransfer(long& status);
    void releaseHandle();
    // The reply name, when the reply carried one that stays inside its folder.
    bool takeReplyFileName(std::string& name) const;

    CURL* easyHandle_ = nullptr;
    foundation::TransferCancellation* cancellation_ = nullptr;
    std::string responseText_;
    std::string headerText_;
    // The reply limit of the transfer set up (the text's or the download's), and whether the
    // reply passed it.
    foundation::ReplyLimit replyLimit_{0};
};
