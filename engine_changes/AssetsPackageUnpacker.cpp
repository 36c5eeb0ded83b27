/*
 * Installs a zip package in two passes. The first inflates every entry into a staging folder
 * inside the storage folder, checking names, writes and CRCs; the second renames the finished
 * files to their final places. No live file is touched until the whole archive has been read
 * without an error, and unpack() removes the staging folder whichever way the passes end. Paths
 * are joined by plain concatenation, so the storage path must already end in "/".
 */
#include "AssetsPackageUnpacker.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "CCCommon.h"
#include "unzip.h"

namespace cocos2d::extension {

namespace {

// The buffer has to hold the terminator as well, so the longest name accepted is 511 bytes.
constexpr std::size_t kMaxFileNameLength = 512;
constexpr std::size_t kBufferSize = 8192;

// Every folder of the path up to each "/", outer first; an existing folder counts as made.
bool makeFoldersOf(const std::string& root, const std::string& name) {
    // For "res/ui/a.png" this makes "res" and then "res/ui"; what follows the last slash is taken
    // as a file name and not made. A folder entry such as "res/ui/" ends in a slash, so its last
    // folder is made too. The root itself must exist.
    for (std::size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
        const std::string folder = root + name.substr(0, slash);
        if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
            CCLog("can not create directory %s", folder.c_str());
            return false;
        }
    }
    return true;
}

// The error_code form does not throw, and a path that does not exist is no error. If something
// could not be removed, the mkdir in unpack() fails and reports it.
void removeAll(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace

AssetsPackageUnpacker::AssetsPackageUnpacker(std::string storagePath, std::string packagePath)
    : m_storagePath(std::move(storagePath)), m_packagePath(std::move(packagePath)) {}

// Accepts names that stay below the folder they are appended to. Absolute names, backslashes,
// embedded zero bytes and a drive form such as "C:x" are refused, and so is any part that is
// exactly "..": "a/../b" fails while "a..b" passes.
bool AssetsPackageUnpacker::isSafeEntryName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos || name.find(':') == 1) {
        return false;
    }
    std::size_t start = 0;
    // The bound includes size() so that the part after a final slash is looked at as well; it is
    // empty, and comparing at that position is still allowed. After the last part, start is size()
    // + 1 and the loop ends.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) {
            end = name.size();
        }
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// Clears what an interrupted run may have left before making the folder anew. Unlike in
// makeFoldersOf(), an existing folder is a failure here, since old files must not mix with the new
// package.
bool AssetsPackageUnpacker::unpack() {
    const std::string stagingPath = m_storagePath + kStagingFolderName + "/";
    removeAll(stagingPath);
    if (::mkdir(stagingPath.c_str(), 0755) != 0) {
        CCLog("can not create directory %s", stagingPath.c_str());
        return false;
    }
    const bool unpacked = extractAll(stagingPath);
    removeAll(stagingPath);
    return unpacked;
}

// Does both passes. Each early return in the first one closes the archive; the caller clears the
// staging folder.
bool AssetsPackageUnpacker::extractAll(const std::string& stagingPath) {
    CCLog("start uncompress downloaded zip file %s", m_packagePath.c_str());
    unzFile zipfile = unzOpen(m_packagePath.c_str());
    if (zipfile == nullptr) {
        CCLog("can not open downloaded zip file %s", m_packagePath.c_str());
        return false;
    }
    unz_global_info globalInfo;
    if (unzGetGlobalInfo(zipfile, &globalInfo) != UNZ_OK) {
        CCLog("can not read file global info of %s", m_packagePath.c_str());
        unzClose(zipfile);
        return false;
    }
    CCLog("start uncompressing");

    std::vector<std::string> entries;
    std::vector<char> buffer(kBufferSize);
    // unzOpen leaves the archive at its first entry, so the loop begins by reading. An archive
    // with no entries skips both loops and counts as unpacked.
    for (uLong index = 0; index < globalInfo.number_entry; ++index) {
        unz_file_info fileInfo;
        char fileName[kMaxFileNameLength];
        if (unzGetCurrentFileInfo(zipfile, &fileInfo, fileName, kMaxFileNameLength, nullptr, 0, nullptr, 0) !=
            UNZ_OK) {
            CCLog("can not read file info");
            unzClose(zipfile);
            return false;
        }
        // A name cut at the buffer would land somewhere else than the package meant.
        if (fileInfo.size_filename >= kMaxFileNameLength) {
            CCLog("refused entry: its name is %lu bytes long",
                  static_cast<unsigned long>(fileInfo.size_filename));
            unzClose(zipfile);
            return false;
        }
        // Built from the stored length rather than up to the first zero byte, so that
        // isSafeEntryName() sees the complete name.
        const std::string name(fileName, fileInfo.size_filename);
        CCLog(" chu li storagePath:%s,fileName:%s", m_storagePath.c_str(), name.c_str());
        if (!isSafeEntryName(name)) {
            CCLog("refused entry %s: it would be written outside the storage folder", name.c_str());
            unzClose(zipfile);
            return false;
        }
        // Archives need not list folders separately, so the folders are made from each file's own
        // name.
        if (!makeFoldersOf(stagingPath, name)) {
            unzClose(zipfile);
            return false;
        }
        if (name.back() != '/') {
            if (unzOpenCurrentFile(zipfile) != UNZ_OK) {
                CCLog("can not open file %s", name.c_str());
                unzClose(zipfile);
                return false;
            }
            const std::string destination = stagingPath + name;
            std::FILE* out = std::fopen(destination.c_str(), "wb");
            if (out == nullptr) {
                CCLog("can not open destination file %s", destination.c_str());
                unzCloseCurrentFile(zipfile);
                unzClose(zipfile);
                return false;
            }
            bool written = true;
            int read = 0;
            // A positive count is data, 0 is the end of the entry and a negative value is an
            // error. A short write leaves the loop instead of returning, so that the file and the
            // entry are still closed below.
            while ((read = unzReadCurrentFile(zipfile, buffer.data(), static_cast<unsigned>(buffer.size()))) >
                   0) {
                if (std::fwrite(buffer.data(), 1, static_cast<std::size_t>(read), out) !=
                    static_cast<std::size_t>(read)) {
                    written = false;
                    break;
                }
            }
            if (read < 0) {
                CCLog("can not read zip file %s, error code is %d", name.c_str(), read);
            }
            // Buffered bytes are written at the close, so a full disk may appear here first.
            const bool closed = std::fclose(out) == 0;
            if (!written || !closed) {
                CCLog("can not write destination file %s", destination.c_str());
            }
            // Closing the entry is where minizip compares the CRC of what it inflated.
            const int closeResult = unzCloseCurrentFile(zipfile);
            if (closeResult == UNZ_CRCERROR) {
                CCLog("can not read zip file %s, error code is %d", name.c_str(), closeResult);
            }
            // All four results count: after a write that broke off early the entry was not read to
            // its end, and minizip compares the CRC just for entries read completely.
            if (read < 0 || !written || !closed || closeResult != UNZ_OK) {
                unzClose(zipfile);
                return false;
            }
        }
        // Folder entries are kept too, so the second pass also creates folders that hold no file.
        entries.push_back(name);
        // Stepping past the last entry returns an error code, so it is not tried: with 3 entries
        // the step is taken after index 0 and 1.
        if (index + 1 < globalInfo.number_entry && unzGoToNextFile(zipfile) != UNZ_OK) {
            CCLog("can not read next file");
            unzClose(zipfile);
            return false;
        }
    }
    unzClose(zipfile);

    // Reached once every entry is complete in staging. Folders are made in the storage folder
    // first, because a rename does not create them.
    for (const std::string& name : entries) {
        if (!makeFoldersOf(m_storagePath, name)) {
            return false;
        }
        if (name.back() != '/' && !moveIntoPlace(stagingPath, name)) {
            return false;
        }
    }
    CCLog("end uncompressing");
    return true;
}

// A rename copies no data and replaces an existing file in one step, so a reader finds the old
// file or the new one, not a half-written one. It works within one file system, which is why
// staging lies inside the storage folder.
bool AssetsPackageUnpacker::moveIntoPlace(const std::string& stagingPath,
                                          const std::string& entryName) const {
    const std::string from = stagingPath + entryName;
    const std::string to = m_storagePath + entryName;
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        CCLog("can not move %s into place", to.c_str());
        return false;
    }
    return true;
}

}  // namespace cocos2d::extension
