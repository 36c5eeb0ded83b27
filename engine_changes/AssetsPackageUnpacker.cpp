/*
 * Unpacks a zip package into a storage folder so that a failure or an abrupt end can be undone.
 * Entries are first extracted into a staging folder beside the storage folder, then a record of
 * the names is written, and after that the live files are set aside and the new ones renamed into
 * place. unpack() runs these steps in that order, after undoing what earlier interrupted runs left
 * behind. Where a file lies, under "new/", under "old/" or in neither, tells a later run how far
 * its move got. A lock on the staging folder separates a running install from an abandoned one.
 */
#include "AssetsPackageUnpacker.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "CCCommon.h"
#include "runtime/foundation/FileManager.h"
#include "runtime/foundation/FileReplacement.h"
#include "runtime/foundation/FileSystemCalls.h"
#include "unzip.h"

namespace cocos2d::extension {

namespace {

// Longest entry name is 511 bytes: extractAll refuses 512 and more, because minizip ends the name
// with a NUL only when the buffer has room for it.
constexpr std::size_t kMaxFileNameLength = 512;
constexpr std::size_t kBufferSize = 8192;

// Every folder of the path up to each "/", outer first; an existing folder counts as made. The
// folders this call made are added to made, when given.
bool makeFoldersOf(const std::string& root, const std::string& name,
                   std::vector<std::string>* made = nullptr) {
    // root must end with "/", as names are appended to it directly. With root "s/", "a/b/c.png"
    // makes "s/a" and "s/a/b"; the folder entry "a/b/" makes the same two, so folder entries need
    // no further step, and a name without "/" makes nothing.
    for (std::size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
        const std::string folder = root + name.substr(0, slash);
        if (::mkdir(folder.c_str(), 0755) == 0) {
            if (made != nullptr) {
                // Folders that were there before are left out, so an undo does not try to remove
                // them.
                made->push_back(folder);
            }
        } else if (errno != EEXIST) {
            CCLog("can not create directory %s", folder.c_str());
            return false;
        }
    }
    return true;
}

// A failure here is tolerable: a staging folder that stays is found again by
// finishInterruptedInstalls, which looks for the same path prefix.
void removeAll(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

// Both subfolders mirror the package's relative paths: "new/" holds extracted files until they are
// moved, "old/" the live files they replace. putBackInterruptedInstall reads the state of an
// install from these places, so the moves in install() and the checks there must change together.
constexpr const char* kNewFilesFolder = "new/";
constexpr const char* kOldFilesFolder = "old/";
// The names of the files an install moves into place and of the folders it makes ("/" at their
// end), each ended by a NUL (a name may hold a line break); present from before the first move
// until the install is complete.
constexpr const char* kInstallRecord = "installing";

// The storage folder's path without its final "/".
std::filesystem::path storageFolder(const std::string& storagePath) {
    // Relies on the final "/": "data/app/" gives "data/app", while "data/app" would give "data".
    return std::filesystem::path(storagePath).parent_path();
}

// The path every staging folder of the storage folder starts with; "" when the storage folder
// has no name to make it from.
std::string stagingFolderPrefix(const std::string& storagePath) {
    const std::filesystem::path storage = storageFolder(storagePath);
    // The staging name is built from the folder's own name, which "/", "./" and "../" do not
    // supply. Callers take "" to mean that nothing can be staged or searched for.
    if (storagePath.empty() || storage.filename().empty() || storage.filename() == "." ||
        storage.filename() == "..") {
        return "";
    }
    return (storage.parent_path() /
            ("." + storage.filename().string() + AssetsPackageUnpacker::kStagingSuffix))
        .string();
}

// An exclusive lock on the staging folder, held by the unpacking that made it; -1 when another
// holds it (or the folder can't be opened).
int lockStagingFolder(const std::string& stagingPath) {
    // The kernel drops the lock when the process ends, so a folder left by a dead process can be
    // locked by the next run, while one in use can't. LOCK_NB makes that an immediate answer
    // instead of a wait, and O_CLOEXEC keeps a program started by exec from inheriting the lock.
    const int fd = ::open(stagingPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Must run before install() makes folders, since it lists just those missing from the storage
// folder. With "a/" already live, the entry "a/b/c.png" records "a/b/" and "a/b/c.png"; "a/" is
// left out and so survives an undo.
bool writeInstallRecord(const std::string& storagePath, const std::string& stagingPath,
                        const std::vector<std::string>& entries) {
    // The set drops repeated folders and sorts a folder before what lies inside it ("a/" before
    // "a/b/"); putBackInterruptedInstall walks the folders backwards on the strength of this
    // order.
    std::set<std::string> names;
    std::error_code error;
    for (const std::string& name : entries) {
        if (name.back() != '/') {
            names.insert(name);
        }
        for (std::size_t slash = name.find('/'); slash != std::string::npos;
             slash = name.find('/', slash + 1)) {
            const std::string folder = name.substr(0, slash + 1);
            if (!std::filesystem::exists(std::filesystem::symlink_status(storagePath + folder, error))) {
                names.insert(folder);
            }
        }
    }
    foundation::FileReplacement record(stagingPath + kInstallRecord);
    for (const std::string& name : names) {
        // The extra byte is the NUL that ends c_str(), which separates the names in the record.
        if (!record.append(std::string_view(name.c_str(), name.size() + 1))) {
            return false;
        }
    }
    return record.commit();
}

// The install is complete: the staging folder no longer says to undo it.
void dropInstallRecord(const std::string& stagingPath) {
    ::unlink((stagingPath + kInstallRecord).c_str());
    // Makes the removal last through a power loss; a record that came back would have the next run
    // undo a finished install. install() has synced the live folders by then, so the new files are
    // durable before the means to undo them goes.
    foundation::FileSystemCalls::current().syncFolder(stagingPath.c_str());
}

// A fresh folder beside the storage folder, on the same file system so that files move by
// renaming; "" when it can't be made.
std::string makeStagingFolder(const std::string& storagePath) {
    const std::string prefix = stagingFolderPrefix(storagePath);
    if (prefix.empty()) {
        CCLog("can not stage an update beside %s", storagePath.c_str());
        return "";
    }
    // mkdtemp writes the name it chose over the six X's, so pattern holds the real path
    // afterwards.
    std::string pattern = prefix + "XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        CCLog("can not create directory %s", pattern.c_str());
        return "";
    }
    return pattern + "/";
}

// What an installation changed in the storage folder, so that it can be undone in reverse.
struct Installation {
    // Filled while install() works, one entry directly after the change it stands for, so that
    // undo() covers an install that stopped halfway.
    std::vector<std::string> madeFolders;
    std::vector<std::string> placedFiles;
    // (live path, where it was set aside)
    std::vector<std::pair<std::string, std::string>> setAside;

    // True when every live file is back as it was.
    bool undo() {
        // The order matters: new files are removed first, because removing them after the old ones
        // were renamed back would delete the restored files. Folders go last, inner before outer,
        // once they have been emptied; rmdir leaves a folder that still holds something. A failure
        // doesn't stop the loop, so as many files as possible come back.
        bool restored = true;
        for (auto placed = placedFiles.rbegin(); placed != placedFiles.rend(); ++placed) {
            if (std::remove(placed->c_str()) != 0) {
                CCLog("can not remove %s", placed->c_str());
                restored = false;
            }
        }
        for (auto aside = setAside.rbegin(); aside != setAside.rend(); ++aside) {
            if (foundation::FileSystemCalls::current().rename(aside->second.c_str(), aside->first.c_str()) !=
                0) {
                CCLog("can not put %s back from %s", aside->first.c_str(), aside->second.c_str());
                restored = false;
            }
        }
        for (auto folder = madeFolders.rbegin(); folder != madeFolders.rend(); ++folder) {
            ::rmdir(folder->c_str());
        }
        return restored;
    }
};

}  // namespace

// storagePath is expected to end with "/", since entry names are appended to it as they are.
AssetsPackageUnpacker::AssetsPackageUnpacker(std::string storagePath, std::string packagePath)
    : m_storagePath(std::move(storagePath)), m_packagePath(std::move(packagePath)) {}

// Applied to the names in the zip and again to those read back from an install record, as both are
// joined to the storage path. Refuses absolute names, backslashes, a colon as second character
// ("C:x"), and NUL, which would cut the name in C calls and split it in the record.
bool AssetsPackageUnpacker::isSafeEntryName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos || name.find(':') == 1) {
        return false;
    }
    // Looks at whole path segments: "a/../b" is refused at its second segment, while "a/..b"
    // passes because "..b" is an ordinary name. A name ending in "/" yields a last empty segment,
    // which is accepted.
    std::size_t start = 0;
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

bool AssetsPackageUnpacker::unpack() {
    // Comes first so that the files this install sets aside are the restored ones, not a mixture
    // left by an install that was cut short.
    finishInterruptedInstalls(m_storagePath);
    const std::string stagingPath = makeStagingFolder(m_storagePath);
    if (stagingPath.empty()) {
        return false;
    }
    const int lock = lockStagingFolder(stagingPath);
    const std::string newFilesPath = stagingPath + kNewFilesFolder;
    std::vector<std::string> entries;
    // The order of this chain is what protects the live files: a bad package fails in extractAll
    // before they are touched, and the record is committed before install() makes its first move.
    const bool unpacked =
        lock >= 0 && ::mkdir(newFilesPath.c_str(), 0755) == 0 && extractAll(newFilesPath, entries) &&
        writeInstallRecord(m_storagePath, stagingPath, entries) && install(stagingPath, entries);
    if (unpacked) {
        dropInstallRecord(stagingPath);
        CCLog("end uncompressing");
        // The package may lie inside the storage folder, and an entry of the same name then takes
        // its place. The flag says that this path now holds unpacked content instead of the
        // download. Paths are normalized so that "s/./p.zip" and "s/p.zip" compare equal; links
        // are not resolved.
        const std::filesystem::path package = std::filesystem::path(m_packagePath).lexically_normal();
        for (const std::string& name : entries) {
            if (std::filesystem::path(m_storagePath + name).lexically_normal() == package) {
                m_packageReplaced = true;
            }
        }
    }
    // Done while the lock is still held, so that another run doesn't take the folder for an
    // abandoned one during its removal.
    if (!m_stagingHoldsReplacedFiles) {
        removeAll(stagingPath);
    }
    if (lock >= 0) {
        ::close(lock);
    }
    return unpacked;
}

void AssetsPackageUnpacker::finishInterruptedInstalls(const std::string& storagePath) {
    const std::string prefix = stagingFolderPrefix(storagePath);
    if (prefix.empty()) {
        return;
    }
    std::error_code error;
    // Collected before anything is deleted, as removing entries during a directory iteration
    // leaves it unspecified what the iterator still returns.
    std::vector<std::string> left;
    for (const auto& entry :
         std::filesystem::directory_iterator(storageFolder(storagePath).parent_path(), error)) {
        if (entry.path().string().rfind(prefix, 0) == 0 && entry.is_directory(error)) {
            left.push_back(entry.path().string() + "/");
        }
    }
    for (const std::string& stagingPath : left) {
        const int lock = lockStagingFolder(stagingPath);
        // Another unpacking is still working in this folder, so it is left alone.
        if (lock < 0) {
            continue;
        }
        const std::optional<std::string> record =
            foundation::FileManager::contentsAtPath(stagingPath + kInstallRecord);
        // Without a record, either no live file was moved yet or the install was completed; both
        // leave mere leftovers. With one, the install is undone, and the folder goes once the old
        // files are back in place.
        if (!record || putBackInterruptedInstall(storagePath, stagingPath, *record)) {
            removeAll(stagingPath);
        } else {
            CCLog("the files replaced by an interrupted update are kept in %s", stagingPath.c_str());
        }
        ::close(lock);
    }
}

bool AssetsPackageUnpacker::putBackInterruptedInstall(const std::string& storagePath,
                                                      const std::string& stagingPath,
                                                      const std::string& record) {
    CCLog("undoing an update of %s that was interrupted", storagePath.c_str());
    bool restored = true;
    std::error_code error;
    std::set<std::string> changedFolders;
    std::vector<std::string> madeFolders;
    for (std::size_t start = 0, end = 0; (end = record.find('\0', start)) != std::string::npos;
         start = end + 1) {
        const std::string name = record.substr(start, end - start);
        // A skipped name leaves the storage folder as it is and doesn't count as a failure.
        if (!isSafeEntryName(name)) {
            continue;
        }
        if (name.back() == '/') {
            madeFolders.push_back(storagePath + name);
            // The folder to sync is the one that contains the removed folder. The first
            // parent_path() takes off the final "/": "s/a/b/" becomes "s/a/b", then "s/a".
            changedFolders.insert(
                std::filesystem::path(madeFolders.back()).parent_path().parent_path().string());
            continue;
        }
        const std::string live = storagePath + name;
        const std::string aside = stagingPath + kOldFilesFolder + name;
        changedFolders.insert(std::filesystem::path(live).parent_path().string());
        // install() renames live to "old/" and then "new/" to live. A copy in "old/" therefore
        // goes back whether or not the second rename happened, replacing the new file if it did. A
        // file still in "new/" with nothing in "old/" was not reached, and its live name is left
        // alone.
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, error))) {
            if (foundation::FileSystemCalls::current().rename(aside.c_str(), live.c_str()) != 0) {
                CCLog("can not put %s back from %s", live.c_str(), aside.c_str());
                restored = false;
            }
        } else if (!std::filesystem::exists(
                       std::filesystem::symlink_status(stagingPath + kNewFilesFolder + name, error))) {
            // Moved into place, and no file of that name was there before.
            std::filesystem::remove(live, error);
        }
    }
    // The record lists a folder before the folders inside it: these go first.
    for (auto folder = madeFolders.rbegin(); folder != madeFolders.rend(); ++folder) {
        ::rmdir(folder->c_str());
    }
    // Synced before the caller removes the staging folder, and the record with it.
    for (const std::string& folder : changedFolders) {
        foundation::FileSystemCalls::current().syncFolder(folder.c_str());
    }
    return restored;
}

// Writes below newFilesPath alone and lists the names in package order without repeats. On false
// the partial result is left for unpack() to delete with the staging folder. A package with no
// entries succeeds with an empty list.
bool AssetsPackageUnpacker::extractAll(const std::string& newFilesPath, std::vector<std::string>& entries) {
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

    std::set<std::string> seen;
    std::vector<char> buffer(kBufferSize);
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
        // Built from the stored length, not up to the first NUL, so that a NUL inside the name is
        // kept and isSafeEntryName can refuse it.
        const std::string name(fileName, fileInfo.size_filename);
        CCLog(" chu li storagePath:%s,fileName:%s", m_storagePath.c_str(), name.c_str());
        if (!isSafeEntryName(name)) {
            CCLog("refused entry %s: it would be written outside the storage folder", name.c_str());
            unzClose(zipfile);
            return false;
        }
        if (!makeFoldersOf(newFilesPath, name)) {
            unzClose(zipfile);
            return false;
        }
        if (name.back() != '/') {
            if (unzOpenCurrentFile(zipfile) != UNZ_OK) {
                CCLog("can not open file %s", name.c_str());
                unzClose(zipfile);
                return false;
            }
            // Synced before it is moved into place: a power loss after the install must not
            // leave live files empty.
            const std::string destination = newFilesPath + name;
            foundation::FileReplacement out(destination);
            bool written = true;
            // Above 0 is a number of bytes, 0 the end of the entry, below 0 a minizip error. A
            // failed write leaves the loop with read still above 0.
            int read = 0;
            while ((read = unzReadCurrentFile(zipfile, buffer.data(), static_cast<unsigned>(buffer.size()))) >
                   0) {
                if (!out.append(std::string_view(buffer.data(), static_cast<std::size_t>(read)))) {
                    written = false;
                    break;
                }
            }
            if (read < 0) {
                CCLog("can not read zip file %s, error code is %d", name.c_str(), read);
            }
            // Committed just when the entry was read to its end and fully written, so a truncated
            // file doesn't take the destination's name.
            const bool closed = written && read == 0 && out.commit();
            if (!written || (read == 0 && !closed)) {
                CCLog("can not write destination file %s", destination.c_str());
            }
            // Closing the entry is where minizip compares the CRC of what it inflated.
            const int closeResult = unzCloseCurrentFile(zipfile);
            if (closeResult == UNZ_CRCERROR) {
                CCLog("can not read zip file %s, error code is %d", name.c_str(), closeResult);
            }
            if (read < 0 || !written || !closed || closeResult != UNZ_OK) {
                unzClose(zipfile);
                return false;
            }
        }
        // A name met again holds the later contents in the staging folder; it is installed once.
        if (seen.insert(name).second) {
            // Listing it twice would break install(): the second pass would move the freshly
            // placed file over the original in "old/", then find nothing left in "new/".
            entries.push_back(name);
        }
        // No step after the last entry, where minizip would report the end of the list as an
        // error: with 3 entries it advances after index 0 and 1.
        if (index + 1 < globalInfo.number_entry && unzGoToNextFile(zipfile) != UNZ_OK) {
            CCLog("can not read next file");
            unzClose(zipfile);
            return false;
        }
    }
    unzClose(zipfile);
    return true;
}

bool AssetsPackageUnpacker::install(const std::string& stagingPath, const std::vector<std::string>& entries) {
    const std::string newFilesPath = stagingPath + kNewFilesFolder;
    const std::string oldFilesPath = stagingPath + kOldFilesFolder;
    Installation installation;
    foundation::FileSystemCalls& calls = foundation::FileSystemCalls::current();
    const auto installEntry = [&](const std::string& name) {
        // The folders are noted as they are made, so those made before a failure are undone too.
        if (!makeFoldersOf(m_storagePath, name, &installation.madeFolders)) {
            return false;
        }
        if (name.back() == '/') {
            return true;
        }
        const std::string live = m_storagePath + name;
        std::error_code error;
        // Doesn't follow links: a link in the live folder, even one to a folder, is itself set
        // aside like a file.
        const auto liveStatus = std::filesystem::symlink_status(live, error);
        if (std::filesystem::is_directory(liveStatus)) {
            CCLog("can not move %s into place: a folder has its name", live.c_str());
            return false;
        }
        if (std::filesystem::exists(liveStatus)) {
            const std::string aside = oldFilesPath + name;
            if (!makeFoldersOf(oldFilesPath, name) || calls.rename(live.c_str(), aside.c_str()) != 0) {
                CCLog("can not set %s aside", live.c_str());
                return false;
            }
            // Noted before the next rename: if that one fails, undo() still brings the old file
            // back.
            installation.setAside.emplace_back(live, aside);
        }
        if (calls.rename((newFilesPath + name).c_str(), live.c_str()) != 0) {
            CCLog("can not move %s into place", live.c_str());
            return false;
        }
        installation.placedFiles.push_back(live);
        return true;
    };
    if (::mkdir(oldFilesPath.c_str(), 0755) != 0) {
        CCLog("can not create directory %s", oldFilesPath.c_str());
        return false;
    }
    // The renames into place last only once their folders are synced.
    const auto syncLiveFolders = [&] {
        // A rename changes the folder that holds the file, and a new folder is an entry in its
        // parent. For "s/a/c.png" with "a" newly made, both "s/a" and "s" are synced.
        std::set<std::string> folders;
        for (const std::string& placed : installation.placedFiles) {
            folders.insert(std::filesystem::path(placed).parent_path().string());
        }
        for (const std::string& made : installation.madeFolders) {
            folders.insert(std::filesystem::path(made).parent_path().string());
        }
        for (const std::string& folder : folders) {
            if (foundation::FileSystemCalls::current().syncFolder(folder.c_str()) != 0) {
                CCLog("can not sync directory %s", folder.c_str());
                return false;
            }
        }
        return true;
    };
    bool installed = true;
    for (const std::string& name : entries) {
        if (!installEntry(name)) {
            installed = false;
            break;
        }
    }
    // A failed sync counts as a failed install and is undone as well, since the moves might not
    // outlast a power loss.
    if (installed && syncLiveFolders()) {
        return true;
    }
    if (!installation.undo()) {
        // The files set aside are the only copies left: the staging folder stays.
        CCLog("the files replaced by the update are kept in %s", oldFilesPath.c_str());
        // Keeps unpack() from deleting the staging folder.
        m_stagingHoldsReplacedFiles = true;
    }
    return false;
}

}  // namespace cocos2d::extension
