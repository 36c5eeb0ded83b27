/*
 * Runs the game's avatar and voice message requests over libcurl, one transfer at a time per
 * object. A request goes through initialize, which makes a fresh handle with the common limits,
 * then sets its own options, calls performTransfer and releases the handle. Reply text and headers
 * gather in members through the callbacks, while downloads go to a temporary file through
 * downloadToFile. The name of a stored picture or message is read from the reply's headers, so
 * those requests install the header callback and clear the header text first. The head URL and the
 * voice converter are shared by all objects and guarded by one mutex.
 */
#include "extensions/src/upload/CommonHttp.h"

#include <cmath>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>

#include "extensions/src/upload/CommonHttpProtocol.h"
#include "extensions/src/upload/CommonHttpSettings.h"
#include "runtime/foundation/BlockingTransferStop.h"
#include "runtime/foundation/Clock.h"
#include "runtime/foundation/FileManager.h"
#include "runtime/foundation/FileReplacement.h"
#include "runtime/foundation/Home.h"
#include "runtime/foundation/HttpTransferOptions.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/TransferCancellation.h"

namespace {

// Reply headers beyond this are no avatar server's; the transfer fails instead of growing.
constexpr std::size_t kMaxHeaderBytes = 256 * 1024;
// The voice messages' folder in the documents folder; only files in it are removed after an
// upload, whatever path a script passed.
constexpr const char* kVoiceFolderName = "playerVoice";

// This and the two values below are created on first use, so a call made while other static
// objects are still being constructed finds them ready. The values are to be touched only with the
// mutex held.
std::mutex& sharedStateMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& headUrlValue() {
    static std::string url;
    return url;
}

CommonHttp::AmrToWavConverter& installedConverter() {
    static CommonHttp::AmrToWavConverter converter;
    return converter;
}

// A file that doesn't exist or can't be removed is passed over silently, so clean-up paths may
// call this without checking.
void removeFile(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

bool moveFile(const std::string& from, const std::string& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error) {
        foundation::Log::format("CommonHttp: cannot move %s to %s: %s", from.c_str(), to.c_str(),
                                error.message().c_str());
        return false;
    }
    return true;
}

// Both paths are resolved first, links and ".." included, and then compared:
// "playerVoice/../save.dat" becomes "../save.dat" relative to the folder and is turned down. The
// folder itself (".") doesn't count as inside, and a path that can't be resolved counts as
// outside.
bool isInsideVoiceFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::weakly_canonical(
        std::filesystem::path(foundation::Home::documentsPath()) / kVoiceFolderName, error);
    if (error) {
        return false;
    }
    std::filesystem::path file = std::filesystem::weakly_canonical(path, error);
    if (error) {
        return false;
    }
    std::filesystem::path relative = file.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

// Nothing for a missing path or a folder; the error code form keeps the check from throwing.
std::optional<std::string> readVoiceFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    return foundation::FileManager::contentsAtPath(path);
}

}  // namespace

// What the file write callback needs, reached through a plain pointer from libcurl. It owns
// neither object; both have to outlive the transfer.
struct CommonHttp::FileSink {
    CommonHttp* http = nullptr;
    foundation::FileReplacement* file = nullptr;
    // Set when a block was refused or couldn't be written, so that the download isn't committed.
    bool failed = false;
};

CommonHttp::~CommonHttp() {
    releaseHandle();
}

// Has to run before the first handle is made; call_once also holds back a second thread until the
// set-up is done. A failure is logged and not tried again.
void CommonHttp::initializeTransport() {
    static std::once_flag once;
    std::call_once(once, [] {
        CURLcode code = curl_global_init(CURL_GLOBAL_ALL);
        if (code != CURLE_OK) {
            foundation::Log::format("CommonHttp: libcurl set-up failed: %s", curl_easy_strerror(code));
        }
    });
}

void CommonHttp::setHeadUrl(const std::string& url) {
    std::lock_guard lock(sharedStateMutex());
    headUrlValue() = url;
}

std::string CommonHttp::headUrl() {
    std::lock_guard lock(sharedStateMutex());
    return headUrlValue();
}

void CommonHttp::setAmrToWavConverter(AmrToWavConverter converter) {
    std::lock_guard lock(sharedStateMutex());
    installedConverter() = std::move(converter);
}

// Starts every request from a new handle, so no callback, header list or body pointer of an
// earlier request on this object carries over. The reply limit starts afresh too; the text members
// don't, and each caller clears those it reads.
bool CommonHttp::initialize(bool post) {
    initializeTransport();
    // Without this, an object used for a second request would lose its old handle unreleased.
    releaseHandle();
    easyHandle_ = curl_easy_init();
    if (easyHandle_ == nullptr) {
        foundation::Log::line("CommonHttp: no libcurl handle");
        return false;
    }
    const CommonHttpSettings settings = CommonHttpSettings::current();
    replyLimit_ = foundation::ReplyLimit(settings.maxReplyTextBytes);
    // This sets only the method word. A body goes out only where a caller sets the post fields;
    // the two download requests send POST with all their parameters in the URL.
    curl_easy_setopt(easyHandle_, CURLOPT_CUSTOMREQUEST, post ? "POST" : "GET");
    // A redirect is followed within the transfer, possibly on a connection it used before.
    foundation::sendOnlyIdempotentRequestsOnReusedConnections(easyHandle_, post ? "POST" : "GET");
    curl_easy_setopt(easyHandle_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easyHandle_, CURLOPT_TIMEOUT_MS, settings.totalTimeoutMilliseconds);
    curl_easy_setopt(easyHandle_, CURLOPT_CONNECTTIMEOUT_MS, settings.connectTimeoutMilliseconds);
    curl_easy_setopt(easyHandle_, CURLOPT_WRITEFUNCTION, &CommonHttp::writeFunc);
    // The callbacks get this object as a raw pointer, so it must stay at its address until the
    // transfer is over.
    curl_easy_setopt(easyHandle_, CURLOPT_WRITEDATA, this);
    foundation::refuseDeclaredLengthAbove(easyHandle_, replyLimit_.maxBytes);
    // Transfers also run on the avatar worker: no signals for resolver time-outs.
    curl_easy_setopt(easyHandle_, CURLOPT_NOSIGNAL, 1L);
    // A server's redirect may not lead anywhere but to another web server, nor on for ever.
    curl_easy_setopt(easyHandle_, CURLOPT_MAXREDIRS, settings.maxRedirects);
    // Both the first address and any redirect are held to these two schemes; libcurl would
    // otherwise accept others, such as file, for the first address.
    curl_easy_setopt(easyHandle_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easyHandle_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    return true;
}

void CommonHttp::releaseHandle() {
    if (easyHandle_ != nullptr) {
        curl_easy_cleanup(easyHandle_);
        easyHandle_ = nullptr;
    }
}

// Needs a handle from initialize with its URL set. The status is read here because it lives in the
// handle, which callers release straight afterwards. A transfer can succeed with a status such as
// 404, so the two results have to be judged separately.
CURLcode CommonHttp::performTransfer(long& status) {
    status = -1;
    // Without a cancellation of its own the transfer blocks the main thread (an upload, a deletion,
    // a voice message): a stop of the run cuts it short.
    CURLcode code = cancellation_ != nullptr ? cancellation_->perform(easyHandle_)
                                             : foundation::BlockingTransferStop::perform(easyHandle_);
    curl_easy_getinfo(easyHandle_, CURLINFO_RESPONSE_CODE, &status);
    if (code != CURLE_OK && replyLimit_.ended(code)) {
        foundation::Log::format("CommonHttp: the reply is larger than %zu bytes; the transfer was given up",
                                replyLimit_.maxBytes);
    }
    return code;
}

// Reads the headers of the transfer just made; name is written only when the result is true.
bool CommonHttp::takeReplyFileName(std::string& name) const {
    std::optional<std::string> replyName = CommonHttpProtocol::replyFileName(headerText_);
    if (!replyName) {
        foundation::Log::line("CommonHttp: the reply named no file");
        return false;
    }
    // The name becomes a file in the cache: it must not lead out of its folder.
    if (!CommonHttpProtocol::isSafeFileName(*replyName)) {
        foundation::Log::format("CommonHttp: refused the reply's file name \"%s\"", replyName->c_str());
        return false;
    }
    name = *replyName;
    return true;
}

// Adds the current time in whole seconds, so the address differs from one second to the next and a
// cached reply to an older one doesn't match. "/a" becomes "/a?vnhdt=1700000000" and "/a?x=1"
// becomes "/a?x=1&vnhdt=1700000000".
std::string CommonHttp::updateUrl(const std::string& url) {
    long long seconds = static_cast<long long>(std::floor(foundation::Clock::current().secondsSince1970()));
    return url + (url.find('?') == std::string::npos ? "?vnhdt=" : "&vnhdt=") + std::to_string(seconds);
}

// libcurl calls this for each block of the body, with no terminator after the data. Returning a
// count other than the one received makes it end the transfer with a write error, which is how the
// limit takes effect.
std::size_t CommonHttp::writeFunc(char* data, std::size_t size, std::size_t count, void* self) {
    auto* http = static_cast<CommonHttp*>(self);
    std::size_t bytes = size * count;
    if (!http->replyLimit_.admit(bytes)) {
        return 0;
    }
    http->responseText_.append(data, bytes);
    return bytes;
}

// The counterpart of writeFunc for downloads: the same limit and the same way of stopping, but the
// block goes to the file and a failure is also kept in the sink.
std::size_t CommonHttp::curlCallBackFileWrite(char* data, std::size_t size, std::size_t count, void* file) {
    auto* sink = static_cast<FileSink*>(file);
    std::size_t bytes = size * count;
    if (!sink->http->replyLimit_.admit(bytes)) {
        sink->failed = true;
        return 0;
    }
    if (!sink->file->append(std::string_view(data, bytes))) {
        sink->failed = true;
        return 0;
    }
    return bytes;
}

// Called once per header line, and for the replies of followed redirects as well, so the text may
// hold the headers of several replies. The size is tested before appending, so the text never
// grows past the limit.
std::size_t CommonHttp::header_callback(char* data, std::size_t size, std::size_t count, void* self) {
    auto* http = static_cast<CommonHttp*>(self);
    std::size_t bytes = size * count;
    if (http->headerText_.size() + bytes > kMaxHeaderBytes) {
        return 0;
    }
    http->headerText_.append(data, bytes);
    return bytes;
}

// True means that the transfer completed, whatever the HTTP status; out is left alone on failure.
bool CommonHttp::getContent(const std::string& url, std::string& out) {
    if (!initialize(false)) {
        return false;
    }
    const std::string requestUrl = updateUrl(url);
    responseText_.clear();
    curl_easy_setopt(easyHandle_, CURLOPT_URL, requestUrl.c_str());
    long status = -1;
    CURLcode code = performTransfer(status);
    releaseHandle();
    if (code != CURLE_OK) {
        foundation::Log::format("=======getContentError = %s; urlCode=%d", requestUrl.c_str(),
                                static_cast<int>(code));
        return false;
    }
    out = responseText_;
    return true;
}

// Sends the picture as the raw request body, with the two ids packed into the data parameter of
// the URL. outName is set only on success, which takes status 200 and an acceptable file name in
// the reply's headers.
bool CommonHttp::postFile(int playerId, long size, const unsigned char* data, std::string& outName,
                          int serverId) {
    // A null picture is accepted only with size 0.
    if (size < 0 || (size > 0 && data == nullptr)) {
        foundation::Log::format("CommonHttp: no picture to upload for player %d", playerId);
        return false;
    }
    if (!initialize(true)) {
        return false;
    }
    const std::string query = "server_id=" + std::to_string(serverId) + "&id=" + std::to_string(playerId);
    const std::string url = headUrl() + "/save_avatar?data=" +
                            CommonHttpProtocol::dataParameter(query, CommonHttpSettings::current());
    foundation::Log::format("uploading img content-length:%ld", size);

    responseText_.clear();
    headerText_.clear();
    // An empty picture still goes out as an empty body, never as "no body given".
    static const char kNoBytes[] = "";
    curl_easy_setopt(easyHandle_, CURLOPT_URL, url.c_str());
    // libcurl keeps this pointer and doesn't copy the bytes, so the picture must stay valid until
    // performTransfer returns.
    curl_easy_setopt(easyHandle_, CURLOPT_POSTFIELDS,
                     data != nullptr ? reinterpret_cast<const char*>(data) : kNoBytes);
    // The explicit size is what lets a picture contain zero bytes; without it libcurl would
    // measure the body as a C string.
    curl_easy_setopt(easyHandle_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(size));
    // This header replaces the one libcurl would write, so it has to state the same size as the
    // post field size above.
    const std::string lengthHeader = "content-length:" + std::to_string(size);
    curl_slist* headers = curl_slist_append(nullptr, lengthHeader.c_str());
    headers = curl_slist_append(headers, "content-type:image/x-png");
    curl_easy_setopt(easyHandle_, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easyHandle_, CURLOPT_HEADERFUNCTION, &CommonHttp::header_callback);
    curl_easy_setopt(easyHandle_, CURLOPT_HEADERDATA, this);
    long status = -1;
    CURLcode code = performTransfer(status);
    releaseHandle();
    // The handle refers to the list during the transfer, so the list is freed only once the handle
    // is gone.
    curl_slist_free_all(headers);

    if (code != CURLE_OK) {
        foundation::Log::format("=======getContentError = %s; urlCode=%d", url.c_str(),
                                static_cast<int>(code));
        return false;
    }
    // The transfer itself went well here, so the log shows urlCode=0: that value marks a refusal
    // by HTTP status, any other a libcurl error.
    if (status != 200) {
        foundation::Log::format("=======getContentError = %s; urlCode=%d", url.c_str(), 0);
        return false;
    }
    std::string name;
    if (!takeReplyFileName(name)) {
        return false;
    }
    foundation::Log::format("upload File name = %s", name.c_str());
    outName = name;
    return true;
}

// Expects a handle from initialize and releases it on every path. The outcome separates a missing
// target folder (opened not set) from a transfer that was tried and failed (opened but not
// complete).
CommonHttp::DownloadOutcome CommonHttp::downloadToFile(const std::string& url, const std::string& path,
                                                       std::size_t maxBytes) {
    DownloadOutcome outcome;
    if (!foundation::FileManager::isDirectory(std::filesystem::path(path).parent_path().string())) {
        foundation::Log::format("CommonHttp: cannot write the download to %s", path.c_str());
        releaseHandle();
        return outcome;
    }
    // The temporary file appears only whole and on the disk, so that what is moved into the
    // cache or handed to the voice converter is never a part of the reply.
    foundation::FileReplacement file(path);
    // The sink and the file are locals that libcurl writes through, so the transfer and the
    // release of the handle both have to happen before this function returns.
    FileSink sink;
    sink.http = this;
    sink.file = &file;
    // Replaces the text limit that initialize set; the declared length limit is likewise set again
    // below. Called before initialize, this would be overwritten.
    replyLimit_ = foundation::ReplyLimit(maxBytes);
    outcome.opened = true;
    headerText_.clear();
    curl_easy_setopt(easyHandle_, CURLOPT_HEADERFUNCTION, &CommonHttp::header_callback);
    curl_easy_setopt(easyHandle_, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easyHandle_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easyHandle_, CURLOPT_WRITEFUNCTION, &CommonHttp::curlCallBackFileWrite);
    curl_easy_setopt(easyHandle_, CURLOPT_WRITEDATA, &sink);
    foundation::refuseDeclaredLengthAbove(easyHandle_, maxBytes);
    outcome.code = performTransfer(outcome.status);
    releaseHandle();
    // The order matters: commit stands last, so the file is put in place only when the transfer,
    // the status and every write were good. A failed commit makes the download incomplete too.
    outcome.complete = outcome.code == CURLE_OK && outcome.status == 200 && !sink.failed && file.commit();
    return outcome;
}

// Downloads to a temporary file first, because the final name is known only from the reply's
// headers. dir is joined to the names as it stands and must end with a separator. outName is set
// only on success.
bool CommonHttp::getFile(int playerId, const std::string& dir, const std::string& cachedName,
                         std::string& outName, int type, int serverId) {
    if (!initialize(true)) {
        return false;
    }
    const bool large = type == 1;
    // The worker fetches normal pictures while the main thread may fetch a large one of the
    // same player: each kind has its own temporary file.
    const std::string tempPath = dir + std::to_string(playerId) + (large ? "_hd" : "");
    std::string url =
        headUrl() + "/get_avatar?server_id=" + std::to_string(serverId) + "&id=" + std::to_string(playerId);
    if (!cachedName.empty()) {
        url += "&file_name=" + CommonHttpProtocol::percentEncoded(cachedName);
    }
    url += "&type=" + std::to_string(type);
    const DownloadOutcome download =
        downloadToFile(url, tempPath, CommonHttpSettings::current().maxAvatarBytes);
    if (!download.opened) {
        return false;
    }

    std::string name;
    if (!download.complete) {
        foundation::Log::format("res!=CURLE_OK||httpStatus!=200============remove tempFile = %s",
                                tempPath.c_str());
        removeFile(tempPath);
        return false;
    }
    foundation::Log::format("httpStatus=200============remove tempFile = %s", tempPath.c_str());
    if (!takeReplyFileName(name)) {
        removeFile(tempPath);
        return false;
    }
    foundation::Log::format("downLoaded File name = %s", name.c_str());

    // The reply named the picture the caller already has: an existing copy stays and the download
    // is dropped.
    if (name == cachedName) {
        const std::string cachedPath = dir + cachedName + ".png";
        if (foundation::FileManager::fileExists(cachedPath)) {
            removeFile(tempPath);
        } else if (!moveFile(tempPath, cachedPath)) {
            // The record keeps this name, so a cached picture that went missing is restored.
            removeFile(tempPath);
            return false;
        }
        outName = cachedName;
        return true;
    }
    // A large picture named "a7" is stored as "a7_hd.png" and reported as "a7_hd", so in both
    // sizes dir + outName + ".png" is the stored file.
    const std::string targetPath = dir + name + (large ? "_hd.png" : ".png");
    removeFile(targetPath);
    if (!moveFile(tempPath, targetPath)) {
        // After a failed move the temporary file would otherwise stay behind in the cache folder.
        removeFile(tempPath);
        return false;
    }
    outName = large ? name + "_hd" : name;
    return true;
}

// Goes out as a GET through getContent, on a request object of its own. The result is therefore
// getContent's: the exchange completed, and the reply's text and status aren't examined.
bool CommonHttp::deleteFile(const std::string& fileName, int playerId, int serverId) {
    const std::string query = "server_id=" + std::to_string(serverId) + "&id=" + std::to_string(playerId) +
                              "&file_name=" + fileName;
    const std::string url = headUrl() + "/delete_avatar?data=" +
                            CommonHttpProtocol::dataParameter(query, CommonHttpSettings::current());
    CommonHttp request;
    std::string reply;
    return request.getContent(url, reply);
}

// Returning before the transfer, for want of a file or a handle, leaves the recording where it is.
// Once the transfer has been tried, the recording is removed even if it failed, so a caller can't
// send the same file again.
bool CommonHttp::postVoiceChatFile(const std::string& baseUrl, const std::string& path,
                                   std::string& outName) {
    // An upload of nothing would only give the other players an empty message.
    std::optional<std::string> voice = readVoiceFile(path);
    if (!voice) {
        foundation::Log::format("postVoiceChatFile: no voice file at %s", path.c_str());
        return false;
    }
    if (!initialize(true)) {
        return false;
    }
    const std::string url = baseUrl + "/save_voice";
    const std::string lengthHeader = "content-length:" + std::to_string(voice->size());
    curl_slist* headers = curl_slist_append(nullptr, lengthHeader.c_str());
    headers = curl_slist_append(headers, "content-type:image/x-png");
    foundation::Log::format("postVoiceChatFile: filename=%s, filesize=, %d, url=%s", path.c_str(),
                            static_cast<int>(voice->size()), url.c_str());
    curl_easy_setopt(easyHandle_, CURLOPT_URL, url.c_str());
    // The body is read straight from voice, which lives until the end of the function and so
    // outlasts the transfer.
    curl_easy_setopt(easyHandle_, CURLOPT_POSTFIELDS, voice->data());
    curl_easy_setopt(easyHandle_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(voice->size()));
    curl_easy_setopt(easyHandle_, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easyHandle_, CURLOPT_HEADERFUNCTION, &CommonHttp::header_callback);
    curl_easy_setopt(easyHandle_, CURLOPT_HEADERDATA, this);
    responseText_.clear();
    headerText_.clear();
    long status = -1;
    CURLcode code = performTransfer(status);
    releaseHandle();
    curl_slist_free_all(headers);

    bool uploaded = false;
    std::string name;
    // Only a reply with status 200 is searched for a name. No branch returns early, so that the
    // removal below is reached in every case.
    if (code != CURLE_OK || status != 200) {
        foundation::Log::format("=======getContentError = %s; urlCode=%d", url.c_str(),
                                code != CURLE_OK ? static_cast<int>(code) : 0);
    } else if (takeReplyFileName(name)) {
        foundation::Log::format("upload File name = %s", name.c_str());
        outName = name;
        uploaded = true;
    }
    // The message was recorded for this one upload; it goes whatever the server said.
    if (isInsideVoiceFolder(path)) {
        removeFile(path);
    } else {
        foundation::Log::format("postVoiceChatFile: kept %s: it is not in the voice folder", path.c_str());
    }
    return uploaded;
}

// dir works both ways: it comes in as the folder, ending with a separator, and on success goes out
// as the path of the WAV file. On failure it keeps the folder.
bool CommonHttp::getVoiceChatFile(const std::string& baseUrl, const std::string& fileName, std::string& dir) {
    if (!initialize(true)) {
        return false;
    }
    const std::string url = baseUrl + "/get_voice?file_name=" + CommonHttpProtocol::percentEncoded(fileName);
    // Both file names are fixed, so a new message replaces the previous one, and two downloads
    // into one folder must not overlap.
    const std::string tempPath = dir + "tempfile";
    foundation::Log::format("getVoiceChatFile url : %s", url.c_str());
    const DownloadOutcome download =
        downloadToFile(url, tempPath, CommonHttpSettings::current().maxVoiceBytes);
    if (!download.opened) {
        return false;
    }
    if (!download.complete) {
        foundation::Log::format("getVoiceChatFile failed: code=%d status=%ld",
                                static_cast<int>(download.code), download.status);
        removeFile(tempPath);
        return false;
    }

    const std::string wavPath = dir + "chatVoiceFile.wav";
    AmrToWavConverter converter;
    {
        // The converter is copied under the lock and called after it is released. A long
        // conversion then doesn't hold up other threads that need the head URL, and a converter
        // that calls back into these settings doesn't deadlock.
        std::lock_guard lock(sharedStateMutex());
        converter = installedConverter();
    }
    // The script is handed a path only to a message it can play: a body that held no frame
    // is a failed download, not a path to a file that isn't there.
    bool converted = false;
    if (converter) {
        converted = converter(tempPath, wavPath);
    } else {
        foundation::Log::line("getVoiceChatFile: no AMR converter installed");
    }
    // The AMR file has served its purpose whether or not the conversion worked, so it goes before
    // the result is looked at.
    removeFile(tempPath);
    if (!converted) {
        foundation::Log::format("getVoiceChatFile: %s holds no playable voice", fileName.c_str());
        return false;
    }
    dir = wavPath;
    return true;
}
