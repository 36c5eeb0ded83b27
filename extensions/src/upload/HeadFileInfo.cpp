/*
 * Manages the picture names of one player and the files behind them. A finished download arrives
 * as a name in the mutex-guarded outcome; reloadFileName compares its time stamp with the
 * record's, deletes whichever picture is superseded and empties the outcome.
 */
#include "extensions/src/upload/HeadFileInfo.h"

#include <filesystem>
#include <system_error>

namespace {

void removeCachedPicture(const std::string& folder, const std::string& name) {
    // Without this test an empty name would address a file called ".png".
    if (name.empty()) {
        return;
    }
    std::error_code ignored;
    std::filesystem::remove(folder + name + ".png", ignored);
}

}  // namespace

std::string HeadFileInfo::DownloadOutcome::newDownLoadFileName() const {
    std::lock_guard lock(mutex_);
    return newDownLoadFileName_;
}

void HeadFileInfo::DownloadOutcome::setNewDownLoadFileName(const std::string& name) {
    std::lock_guard lock(mutex_);
    newDownLoadFileName_ = name;
}

bool HeadFileInfo::DownloadOutcome::isDownLoadError() const {
    std::lock_guard lock(mutex_);
    return isDownLoadError_;
}

void HeadFileInfo::DownloadOutcome::setIsDownLoadError(bool failed) {
    std::lock_guard lock(mutex_);
    isDownLoadError_ = failed;
}

HeadFileInfo::HeadFileInfo() : m_outcome(std::make_shared<DownloadOutcome>()) {}

HeadFileInfo* HeadFileInfo::create() {
    auto* record = new HeadFileInfo();
    // The caller must retain the record or put it in a container before the autorelease pool
    // drains.
    record->autorelease();
    return record;
}

void HeadFileInfo::reloadFileName(const std::string& folder) {
    const std::string downloaded = getNewDownLoadFileName();
    if (downloaded.empty()) {
        return;
    }
    const std::size_t lastSeparator = downloaded.rfind('_');
    // "diy_7_100" gives "100"; a name without "_" serves whole as its own stamp.
    const std::string stamp =
        lastSeparator == std::string::npos ? downloaded : downloaded.substr(lastSeparator + 1);
    if (stamp != m_timeStamp) {
        // The deletion works from the names still held, so it must come before they are replaced.
        // The large picture goes too, as it shows the old avatar.
        if (m_fileName.find("diy_") != std::string::npos) {
            deleteCacheImageFile(folder);
            m_hdFileName.clear();
        }
        m_fileName = downloaded;
        m_timeStamp = stamp;
    } else if (downloaded != m_fileName) {
        // Same picture under another name: the record keeps its file, the copy would be orphaned.
        removeCachedPicture(folder, downloaded);
    }
    // Emptied so that the next poll does not take over the same download again.
    setNewDownLoadFileName("");
}

void HeadFileInfo::deleteCacheImageFile(const std::string& folder) const {
    removeCachedPicture(folder, m_fileName);
    removeCachedPicture(folder, m_hdFileName);
}
