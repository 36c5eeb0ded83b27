#pragma once

#include <string>

namespace cocos2d::extension {

// Unpacks a downloaded update package into the storage folder, all or nothing: every entry is
// first written to a staging folder inside the storage folder and checked (its CRC, the writes
// and closes), and only when the whole archive came out right are the files moved over the live
// ones. A failed package leaves the live files as they were.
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

    bool unpack();

    static constexpr const char* kStagingFolderName = "cocos2dx-update-staging";
    static bool isSafeEntryName(const std::string& name);

private:
    bool extractAll(const std::string& stagingPath);
    bool moveIntoPlace(const std::string& stagingPath, const std::string& entryName) const;

    std::string m_storagePath;
    std::string m_packagePath;
};

}  // namespace cocos2d::extension
