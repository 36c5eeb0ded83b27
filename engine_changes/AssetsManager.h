#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

#include "AssetsManagerHelper.h"
#include "runtime/foundation/HttpReplyLimits.h"

namespace cocos2d::extension {

class AssetsManagerDelegateProtocol {
public:
    virtual ~AssetsManagerDelegateProtocol() = default;
};

// Downloads a zip package on a worker thread, unpacks it into the storage folder and puts that
// folder first in the search paths, telling the script handler how it goes: "success",
// "progress-<percent>-<received>-<total>", "errorCreateFile", "errorNetwork",
// "errorNoNewVersion", "errorUncompress".
//
// The scripts decide which version is wanted: update() installs the version under
// "willbe_download-version-code" unless it equals "current-version-code"; a package already
// downloaded for that version ("downloaded-version-code") is unpacked again without a download.
// updateForSmallPackage() downloads and unpacks with no version bookkeeping.
//
// What the record says is downloaded is there, so a process that ends at any point resumes from
// it: the package stays until the outcome clears the record, an update that downloads clears the
// record first, and a recorded package found missing is downloaded again.
//
// Only 2xx replies count as a package; a set expected SHA-256 must match before anything is
// unpacked; a failed unpack leaves the live files as they were (see AssetsPackageUnpacker) and
// forgets the download, so the next update fetches it afresh. The worker has its own transfer
// handle, a connection time-out (when set), a stall limit and a size limit (a package larger,
// or declared so, is a network error). Destroying the manager stops and joins its worker and
// drops its undelivered messages.
class AssetsManager {
public:
    enum ErrorCode { kCreateFile, kNetwork, kNoNewVersion, kUncompress };

    AssetsManager(const char* packageUrl = nullptr, const char* versionFileUrl = nullptr,
                  const char* storagePath = nullptr);
    virtual ~AssetsManager();
    AssetsManager(const AssetsManager&) = delete;
    AssetsManager& operator=(const AssetsManager&) = delete;

    virtual bool checkUpdate();
    virtual void update();
    virtual void updateForSmallPackage();

    std::string getVersion();
    void deleteVersion();

    const char* getPackageUrl() const { return m_packageUrl.c_str(); }
    void setPackageUrl(const char* packageUrl) { m_packageUrl = packageUrl != nullptr ? packageUrl : ""; }
    const char* getVersionFileUrl() const { return m_versionFileUrl.c_str(); }
    void setVersionFileUrl(const char* versionFileUrl) {
        m_versionFileUrl = versionFileUrl != nullptr ? versionFileUrl : "";
    }
    const char* getStoragePath() const { return m_storagePath.c_str(); }
    // "/" is appended when missing; an empty path stays empty and no update runs on it. A
    // running update keeps installing into, and putting first, the path it started with.
    void setStoragePath(const char* storagePath);
    // Seconds to wait for a connection; 0 leaves libcurl's default.
    unsigned int getConnectionTimeout() const { return m_connectionTimeout; }
    void setConnectionTimeout(unsigned int timeout) { m_connectionTimeout = timeout; }
    // Bytes a package may have; a running update keeps the limit it started with.
    std::size_t getMaxPackageBytes() const { return m_maxPackageBytes; }
    void setMaxPackageBytes(std::size_t bytes) { m_maxPackageBytes = bytes; }
    // Lowercase or uppercase hex; empty (the default) checks nothing.
    void setExpectedPackageSha256(const std::string& sha256Hex) { m_expectedSha256 = sha256Hex; }

    void setDelegate(AssetsManagerDelegateProtocol* delegate) { m_pDelegate = delegate; }
    void registerScriptHandler(int handler);
    void unregisterScriptHandler();

    bool isUpdating() const { return m_busy.load(); }
    std::string temporaryPackagePath() const;

    // What a download reports as it goes; called on the transfer's thread. Percentages are per
    // download; none is sent before the length is known or while it repeats the last one.
    struct DownloadProgress {
        int lastPercent = 0;
    };
    void reportProgress(DownloadProgress& progress, double total, double received);

    static constexpr const char* kTemporaryPackageName = "cocos2dx-update-temp-package.zip";

private:
    friend class AssetsManagerHelper;
    struct WorkerJob;

    void startWorker(bool fullUpdate, bool alreadyDownloaded);
    void joinFinishedWorker();
    void runWorker(const WorkerJob& job);
    bool downloadPackage(const WorkerJob& job);
    bool packageMatchesDigest(const WorkerJob& job) const;
    void post(const AssetsManagerHelper::Message& message);
    void handleMessage(const AssetsManagerHelper::Message& message);
    void sendScriptEvent(const std::string& event);
    void putStorageFirstInSearchPaths(const std::string& storagePath);
    void removePackageOfFinishedWorker(const AssetsManagerHelper::Message& message);
    static std::string temporaryPackagePathIn(const std::string& storagePath);

    std::string m_storagePath;
    std::string m_version;
    std::string m_packageUrl;
    std::string m_versionFileUrl;
    std::string m_downloadedVersion;
    AssetsManagerHelper* m_pHelper = nullptr;
    std::thread m_worker;
    std::atomic<bool> m_busy{false};
    std::atomic<bool> m_cancelled{false};
    // Main thread only.
    unsigned m_workersStarted = 0;
    unsigned int m_connectionTimeout = 0;
    std::size_t m_maxPackageBytes = foundation::HttpReplyLimits::assetPackage;
    std::string m_expectedSha256;
    AssetsManagerDelegateProtocol* m_pDelegate = nullptr;
    int m_nScriptHandler = 0;
};

}  // namespace cocos2d::extension
