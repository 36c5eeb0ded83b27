#pragma once

#include <string>
#include <vector>

namespace cocos2d::extension {

// Unpacks a downloaded update package into the storage folder, all or nothing: every entry is
// first written to a staging folder beside the storage folder and checked (its CRC, the writes
// and closes), and only when the whole archive came out right are the files moved over the live
// ones. Each live file an entry replaces is set aside in the staging folder first, and when any
// later move fails every file is put back as it was. The staging folder sits outside the
// storage folder, where no entry name can reach it, so every name inside is an ordinary entry.
// Before the first move the staging folder records the names it installs; an install the
// process did not live to finish is undone from that record by the next manager of the storage
// folder (finishInterruptedInstalls).
//
// Entry names come from the network: a name that is absolute, climbs out with "..", holds a
// backslash, or did not fit the name buffer fails the package before anything is written.
// Folders are made 0755 under the process's umask.
//
// Runs on the asset updater's worker thread; it only logs (CCLog is safe there).
class AssetsPackageUnpacker {
public:
    // storagePath ends in "/".
    AssetsPackageUnpacker(std::string storagePath, std::string packagePath);

    // The package stays where it lies, whether or not its entries install: the updater's record
    // names it as downloaded until the outcome is handled, and removes it then. An install the
    // process did not finish leaves it there too, once undone.
    bool unpack();
    // After an unpack that succeeded: an entry bearing the package's own name took its place, so
    // the file there is an installed asset now, not the package.
    bool packageReplaced() const { return m_packageReplaced; }

    // Puts back the live files of every install into storagePath that was cut short by the end
    // of its process, and removes the staging folders they left. A staging folder an unpacking
    // still holds is left alone.
    static void finishInterruptedInstalls(const std::string& storagePath);

    // A staging folder is named "." + the storage folder's name + this + a unique part.
    static constexpr const char* kStagingSuffix = ".update-staging-";
    static bool isSafeEntryName(const std::string& name);

private:
    bool extractAll(const std::string& newFilesPath, std::vector<std::string>& entries);
    bool install(const std::string& stagingPath, const std::vector<std::string>& entries);
    static bool putBackInterruptedInstall(const std::string& storagePath, const std::string& stagingPath,
                                          const std::string& record);

    std::string m_storagePath;
    std::string m_packagePath;
    bool m_stagingHoldsReplacedFiles = false;
    bool m_packageReplaced = false;
};

}  // namespace cocos2d::extension
