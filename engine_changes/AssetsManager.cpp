/*
 * Brings a zip package of assets into the storage folder and tells a script handler how it went.
 * update() compares version strings held in the user defaults, then startWorker copies the
 * settings into a job and runs it on a thread: download, digest check, unpacking. The worker does
 * not touch the user defaults, the search paths or the scripts; it posts messages to the helper,
 * and handleMessage applies them. One worker runs at a time, guarded by m_busy. The
 * downloaded-version record lets a later run unpack a package that was fetched but not installed.
 */
#include "AssetsManager.h"

#include <curl/curl.h>
#include <openssl/evp.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "AssetsPackageUnpacker.h"
#include "CCCommon.h"
#include "CCDirector.h"
#include "CCFileUtils.h"
#include "CCScheduler.h"
#include "CCScriptSupport.h"
#include "CCUserDefault.h"
#include "CurlGlobal.h"
#include "runtime/foundation/FileSystemCalls.h"
#include "runtime/foundation/Hex.h"
#include "runtime/foundation/HttpTransferOptions.h"

namespace cocos2d::extension {

namespace {

// The code here reads the first two and writes the first only to clear it, so a successful update
// does not move the current version by itself. The third is this class's own record: it is set
// after a full update's download and cleared once the package is installed, found bad or about to
// be overwritten.
constexpr const char* kKeyOfVersion = "current-version-code";
constexpr const char* kKeyOfWantedVersion = "willbe_download-version-code";
constexpr const char* kKeyOfDownloadedVersion = "downloaded-version-code";
// A transfer that moves less than a byte a second for this long has stalled.
constexpr long kStallSeconds = 60;

using Message = AssetsManagerHelper::Message;
using MessageType = AssetsManagerHelper::MessageType;

Message errorMessage(int code) {
    Message message;
    message.type = MessageType::Error;
    message.code = code;
    return message;
}

const char* errorEventText(int code) {
    switch (code) {
        case AssetsManager::kCreateFile:
            return "errorCreateFile";
        case AssetsManager::kNetwork:
            return "errorNetwork";
        case AssetsManager::kNoNewVersion:
            return "errorNoNewVersion";
        case AssetsManager::kUncompress:
            return "errorUncompress";
        default:
            return "errorUnknown";
    }
}

CCScriptEngineProtocol* scriptEngine() {
    return CCScriptEngineManager::sharedManager()->getScriptEngine();
}

// Paths are built by plain concatenation, so "data" must become "data/". Null and empty both stay
// empty rather than turning into "/", which lets the update methods recognise a missing storage
// path.
std::string withFinalSlash(const char* path) {
    std::string text = path != nullptr ? path : "";
    if (!text.empty() && text.back() != '/') {
        text += '/';
    }
    return text;
}

}  // namespace

// Everything the worker reads, copied when it starts: scripts may change the manager's settings
// while it runs.
struct AssetsManager::WorkerJob {
    // True for update(), false for updateForSmallPackage(). It decides whether the version is
    // recorded after the download and whether a failed unpacking clears that record.
    bool fullUpdate = false;
    bool alreadyDownloaded = false;
    std::string packageUrl;
    // What the download is recorded as: a version check during the download may move the
    // manager's own.
    std::string version;
    std::string storagePath;
    std::string temporaryPackagePath;
    std::string expectedSha256;
    // In seconds; 0 leaves libcurl's own connection time-out in force.
    unsigned int connectionTimeout = 0;
    std::size_t maxPackageBytes = 0;
    // The number of this worker, counted from 1, sent back with its outcome so that a late message
    // can be told from the current worker's.
    unsigned worker = 0;
};

AssetsManager::AssetsManager(const char* packageUrl, const char* versionFileUrl, const char* storagePath)
    : m_storagePath(withFinalSlash(storagePath)),
      m_packageUrl(packageUrl != nullptr ? packageUrl : ""),
      m_versionFileUrl(versionFileUrl != nullptr ? versionFileUrl : "") {
    ensureCurlGlobalInit();
    // Before anything of the storage folder is put first in the search paths.
    AssetsPackageUnpacker::finishInterruptedInstalls(m_storagePath);
    m_pHelper = new AssetsManagerHelper(this);
    CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(m_pHelper, 0, false);
}

// The order matters: the worker uses this object and posts through the helper, so it is joined
// before the helper is detached and released. The flag is not read once unpacking has begun, so
// the join then waits for the unpacking to end.
AssetsManager::~AssetsManager() {
    // The worker's transfer notices the flag at its next progress call and aborts.
    m_cancelled = true;
    if (m_worker.joinable()) {
        m_worker.join();
    }
    CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(m_pHelper);
    m_pHelper->detach();
    m_pHelper->release();
    unregisterScriptHandler();
}

// A worker already running keeps the path it was started with; the new one counts from the next
// update.
void AssetsManager::setStoragePath(const char* storagePath) {
    m_storagePath = withFinalSlash(storagePath);
    AssetsPackageUnpacker::finishInterruptedInstalls(m_storagePath);
}

std::string AssetsManager::temporaryPackagePath() const {
    return temporaryPackagePathIn(m_storagePath);
}

std::string AssetsManager::temporaryPackagePathIn(const std::string& storagePath) {
    return storagePath + kTemporaryPackageName;
}

std::string AssetsManager::getVersion() {
    return CCUserDefault::sharedUserDefault()->getStringForKey(kKeyOfVersion);
}

void AssetsManager::deleteVersion() {
    CCUserDefault::sharedUserDefault()->setStringForKey(kKeyOfVersion, "");
}

// The manager holds one handler at a time: registering another first removes the old one from the
// script engine. 0 stands for no handler.
void AssetsManager::registerScriptHandler(int handler) {
    unregisterScriptHandler();
    m_nScriptHandler = handler;
}

void AssetsManager::unregisterScriptHandler() {
    if (m_nScriptHandler != 0) {
        if (CCScriptEngineProtocol* engine = scriptEngine()) {
            engine->removeScriptHandler(m_nScriptHandler);
        }
    }
    m_nScriptHandler = 0;
}

// Tells whether the wanted version differs from the current one, and leaves the wanted one in
// m_version for the download. The strings are compared for equality, not order, so a wanted "1.2"
// over a current "1.3" also counts as new. When they are equal, the scripts get an
// errorNoNewVersion event and the storage folder goes first in the search paths, so that what was
// installed earlier is found.
bool AssetsManager::checkUpdate() {
    // The worker makes its own transfer handle; this only keeps the report of a libcurl that
    // cannot make one.
    CURL* probe = curl_easy_init();
    if (probe == nullptr) {
        CCLog("can not init curl");
        return false;
    }
    curl_easy_cleanup(probe);

    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    m_version = defaults->getStringForKey(kKeyOfWantedVersion);
    if (m_version == defaults->getStringForKey(kKeyOfVersion)) {
        post(errorMessage(kNoNewVersion));
        CCLog("there is not new version");
        putStorageFirstInSearchPaths(m_storagePath);
        return false;
    }
    CCLog("there is a new version: %s", m_version.c_str());
    return true;
}

void AssetsManager::update() {
    if (m_busy) {
        return;
    }
    // The text may stand anywhere in the URL, so "pack.zip?v=2" passes too.
    if (m_versionFileUrl.empty() || m_packageUrl.empty() || m_packageUrl.find(".zip") == std::string::npos) {
        CCLog("no version file url, or no package url, or the package is not a zip file");
        return;
    }
    if (m_storagePath.empty()) {
        CCLog("AssetsManager: no storage path, nothing is updated");
        return;
    }
    if (!checkUpdate()) {
        return;
    }
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    m_downloadedVersion = defaults->getStringForKey(kKeyOfDownloadedVersion);
    // With "5" wanted, a record of "5" skips the download and goes straight to checking and
    // unpacking; a record of "4" is cleared below and the package is fetched again.
    bool alreadyDownloaded = m_downloadedVersion == m_version;
    std::error_code error;
    // The overload with an error code returns false on a file system error instead of throwing,
    // which leads to a new download.
    if (alreadyDownloaded && !std::filesystem::is_regular_file(temporaryPackagePath(), error)) {
        // A record left by an older client may name a package it had already removed: it removed
        // the package before the install was done, and its process may have ended in between.
        CCLog("the package recorded as downloaded is not in %s: it is downloaded again",
              m_storagePath.c_str());
        alreadyDownloaded = false;
    }
    // The download overwrites the temporary package: the record must not name it meanwhile.
    if (!alreadyDownloaded && !m_downloadedVersion.empty()) {
        m_downloadedVersion.clear();
        defaults->setStringForKey(kKeyOfDownloadedVersion, "");
        defaults->flush();
    }
    startWorker(true, alreadyDownloaded);
}

// Downloads and unpacks the package without comparing versions or recording one, so an interrupted
// run starts again from the download.
void AssetsManager::updateForSmallPackage() {
    if (m_busy) {
        return;
    }
    if (m_storagePath.empty()) {
        CCLog("AssetsManager: no storage path, nothing is updated");
        return;
    }
    CURL* probe = curl_easy_init();
    if (probe == nullptr) {
        CCLog("can not init curl");
        return;
    }
    curl_easy_cleanup(probe);
    // This download overwrites the temporary package: a full update's recorded download is gone.
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    if (!defaults->getStringForKey(kKeyOfDownloadedVersion).empty()) {
        defaults->setStringForKey(kKeyOfDownloadedVersion, "");
        defaults->flush();
    }
    startWorker(false, false);
}

void AssetsManager::joinFinishedWorker() {
    // Callers have seen m_busy false, so the thread is at its end and the join is brief. It can't
    // be left out: assigning to a std::thread that is still joinable terminates the process.
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

void AssetsManager::startWorker(bool fullUpdate, bool alreadyDownloaded) {
    joinFinishedWorker();
    WorkerJob job;
    job.fullUpdate = fullUpdate;
    job.alreadyDownloaded = alreadyDownloaded;
    job.packageUrl = m_packageUrl;
    job.version = m_version;
    job.storagePath = m_storagePath;
    job.temporaryPackagePath = temporaryPackagePathIn(job.storagePath);
    job.expectedSha256 = m_expectedSha256;
    job.connectionTimeout = m_connectionTimeout;
    job.maxPackageBytes = m_maxPackageBytes;
    job.worker = ++m_workersStarted;
    // Set before the thread exists; set after, it could overwrite the false of a worker that had
    // already finished and block later updates.
    m_busy = true;
    m_worker = std::thread([this, job] {
        runWorker(job);
        // The outcome may still be waiting for handleMessage at this point, so a new update can
        // start before the last one's message is handled.
        m_busy = false;
    });
}

void AssetsManager::post(const Message& message) {
    m_pHelper->post(message);
}

// Runs on the worker thread. A failed download has posted its own error, so it just returns here;
// after that the run ends in one Success or one kUncompress message, unless it was cancelled
// first.
void AssetsManager::runWorker(const WorkerJob& job) {
    if (!job.alreadyDownloaded) {
        if (!downloadPackage(job)) {
            return;
        }
        // Posted before the unpacking starts, so that the record can be written while the
        // unpacking is still running.
        if (job.fullUpdate) {
            Message recorded;
            recorded.type = MessageType::RecordDownloadedVersion;
            recorded.version = job.version;
            post(recorded);
        }
    }
    if (m_cancelled) {
        return;
    }
    // The package stays until its message is handled: until then the record may name it as
    // downloaded, and a process that ends first resumes from it.
    AssetsPackageUnpacker unpacker(job.storagePath, job.temporaryPackagePath);
    // The digest is checked for a package kept from an earlier run as well. A mismatch skips the
    // unpacking and is reported like a broken zip, as errorUncompress.
    if (packageMatchesDigest(job) && unpacker.unpack()) {
        Message installed;
        installed.storagePath = job.storagePath;
        installed.removePackage = !unpacker.packageReplaced();
        installed.worker = job.worker;
        post(installed);
        return;
    }
    if (job.fullUpdate) {
        CCLog("wmq uncompress error ");
    }
    // A small package has no record to forget: updateForSmallPackage cleared it before the worker
    // started.
    Message failed = errorMessage(kUncompress);
    // The package is no good: the next update downloads it again instead of unpacking it again.
    failed.forgetDownload = job.fullUpdate;
    failed.removePackage = true;
    failed.worker = job.worker;
    failed.storagePath = job.storagePath;
    post(failed);
}

namespace {

// Shared by both libcurl callbacks. It lives on downloadPackage's stack, which outlasts the
// transfer, and the callbacks run on that same thread inside curl_easy_perform.
struct TransferState {
    AssetsManager* manager;
    AssetsManager::DownloadProgress progress;
    const std::atomic<bool>* cancelled;
    std::FILE* file;
    foundation::ReplyLimit limit;
};

std::size_t writePackageData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* state = static_cast<TransferState*>(user);
    // Fewer bytes than offered make libcurl fail with a write error: a full disk, or a package
    // past its limit, is a failure.
    if (!state->limit.admit(size * count)) {
        return 0;
    }
    // fwrite returns whole elements while libcurl expects bytes, hence the product.
    return std::fwrite(data, size, count, state->file) * size;
}

int transferProgress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
    auto* state = static_cast<TransferState*>(user);
    if (state->cancelled->load()) {
        // Any value but 0 makes libcurl abort, so curl_easy_perform returns an error and the
        // download counts as failed.
        return 1;
    }
    state->manager->reportProgress(state->progress, static_cast<double>(total),
                                   static_cast<double>(received));
    return 0;
}

}  // namespace

// Fetches the package into the temporary file and returns true only when the transfer, flush, sync
// and close have all succeeded. Each failure posts its error before returning. A partial file may
// stay behind; no record names it, and the next download truncates it through "wb".
bool AssetsManager::downloadPackage(const WorkerJob& job) {
    std::FILE* file = std::fopen(job.temporaryPackagePath.c_str(), "wb");
    if (file == nullptr) {
        post(errorMessage(kCreateFile));
        CCLog("can not create file %s", job.temporaryPackagePath.c_str());
        return false;
    }
    CCLog("Download pacakge url= %s", job.packageUrl.c_str());
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        std::fclose(file);
        post(errorMessage(kNetwork));
        CCLog("can not init curl");
        return false;
    }
    TransferState state{this, {}, &m_cancelled, file, foundation::ReplyLimit(job.maxPackageBytes)};
    curl_easy_setopt(curl, CURLOPT_URL, job.packageUrl.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writePackageData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
    foundation::refuseDeclaredLengthAbove(curl, job.maxPackageBytes);
    // libcurl switches progress calls off by default. Without this line there would be no progress
    // events, and the destructor's cancel flag would go unread during a transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, transferProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
    // Signals cannot carry time-outs in a threaded program.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // An error page is not a package.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    // There is no limit on the total time, so a slow download that keeps moving may run as long as
    // it needs.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    if (job.connectionTimeout > 0) {
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(job.connectionTimeout));
    }
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    // Its version is recorded as downloaded next: the package must be on the disk first.
    const bool synced =
        std::fflush(file) == 0 && foundation::FileSystemCalls::current().sync(::fileno(file)) == 0;
    // fclose stands first so that the file is closed even when the sync failed; the other way
    // round, && would skip it.
    const bool closed = std::fclose(file) == 0 && synced;
    if (result != CURLE_OK || !closed) {
        if (state.limit.ended(result)) {
            CCLog("the package is larger than %zu bytes: the download was given up", job.maxPackageBytes);
        }
        post(errorMessage(kNetwork));
        // When the transfer itself went well but the flush, sync or close did not, the log shows
        // libcurl's write error in place of a misleading 0.
        CCLog("error when download package %d",
              static_cast<int>(result != CURLE_OK ? result : CURLE_WRITE_ERROR));
        return false;
    }
    CCLog("succeed downloading package %s", job.packageUrl.c_str());
    return true;
}

// Hashes the file in blocks of 8,192 bytes, so a large package is not held in memory. With no
// expected digest set there is nothing to compare, and the answer is true.
bool AssetsManager::packageMatchesDigest(const WorkerJob& job) const {
    if (job.expectedSha256.empty()) {
        return true;
    }
    std::FILE* file = std::fopen(job.temporaryPackagePath.c_str(), "rb");
    if (file == nullptr) {
        CCLog("can not open downloaded zip file %s", job.temporaryPackagePath.c_str());
        return false;
    }
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    EVP_DigestInit_ex(context, EVP_sha256(), nullptr);
    std::vector<unsigned char> buffer(8192);
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) {
        EVP_DigestUpdate(context, buffer.data(), read);
    }
    std::fclose(file);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(context, digest, &length);
    EVP_MD_CTX_free(context);
    const std::string hex =
        foundation::Hex::encode(std::string_view(reinterpret_cast<const char*>(digest), length));
    std::string expected;
    for (char c : job.expectedSha256) {
        // The expected digest may be written in capitals: "AB" is compared as "ab". The cast to
        // unsigned char is needed because tolower is undefined for negative values other than EOF.
        expected += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (hex != expected) {
        CCLog("the downloaded package's SHA-256 %s is not the expected %s", hex.c_str(), expected.c_str());
        return false;
    }
    return true;
}

void AssetsManager::reportProgress(DownloadProgress& progress, double total, double received) {
    // Without a length there is no share to report.
    if (!(total > 0.0)) {
        return;
    }
    const int percent = static_cast<int>(received / total * 100);
    if (percent < 0 || percent == progress.lastPercent) {
        return;
    }
    progress.lastPercent = percent;
    Message message;
    message.type = MessageType::Progress;
    message.percent = percent;
    message.received = static_cast<int>(received);
    message.total = static_cast<int>(total);
    post(message);
    CCLog("downloading... %d%%", percent);
}

void AssetsManager::putStorageFirstInSearchPaths(const std::string& storagePath) {
    CCFileUtils* fileUtils = CCFileUtils::sharedFileUtils();
    std::vector<std::string> searchPaths = fileUtils->getSearchPaths();
    // Put at the front, the storage folder is searched before the other paths, so an updated file
    // wins over one of the same name there.
    searchPaths.insert(searchPaths.begin(), storagePath);
    fileUtils->setSearchPaths(searchPaths);
}

void AssetsManager::removePackageOfFinishedWorker(const Message& message) {
    // Messages arrive a frame apart, so an update may have started since this one ended: its
    // worker downloads into or unpacks the same file, and its own outcome removes it.
    if (message.worker != m_workersStarted) {
        return;
    }
    std::remove(temporaryPackagePathIn(message.storagePath).c_str());
}

// Without a registered handler or a script engine the event is dropped, not kept for later.
void AssetsManager::sendScriptEvent(const std::string& event) {
    if (m_nScriptHandler == 0) {
        return;
    }
    if (CCScriptEngineProtocol* engine = scriptEngine()) {
        engine->executeEvent(m_nScriptHandler, event.c_str());
    }
}

// Applies what the worker posted. The record is cleared and flushed before the package is removed,
// so a process ending in between leaves no record of a missing file. The script event comes last,
// so a handler finds the record and search paths already up to date.
void AssetsManager::handleMessage(const Message& message) {
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    switch (message.type) {
        case MessageType::Success:
            defaults->setStringForKey(kKeyOfDownloadedVersion, "");
            defaults->flush();
            putStorageFirstInSearchPaths(message.storagePath);
            if (message.removePackage) {
                removePackageOfFinishedWorker(message);
            }
            sendScriptEvent("success");
            break;
        // Bookkeeping alone: the scripts get no event for it.
        case MessageType::RecordDownloadedVersion:
            defaults->setStringForKey(kKeyOfDownloadedVersion, message.version);
            defaults->flush();
            break;
        case MessageType::Progress: {
            char text[64];
            // The scripts get the numbers in one string: 150 of 400 bytes arrives as
            // "progress-37-150-400".
            std::snprintf(text, sizeof text, "progress-%d-%d-%d", message.percent, message.received,
                          message.total);
            sendScriptEvent(text);
            break;
        }
        case MessageType::Error:
            if (message.forgetDownload) {
                defaults->setStringForKey(kKeyOfDownloadedVersion, "");
                defaults->flush();
            }
            if (message.removePackage) {
                removePackageOfFinishedWorker(message);
            }
            sendScriptEvent(errorEventText(message.code));
            break;
    }
}

}  // namespace cocos2d::extension
