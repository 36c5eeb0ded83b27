#pragma once

#include <string>

class HeadManager;

// The avatar cache folder "playerHead" in the documents folder, and the scan that registers the
// avatar files already in it.
class HeadCacheFolder {
public:
    // The documents folder + "/playerHead/" (trailing slash kept), created with its parents when
    // missing.
    static std::string getHeadPath();

    // Registers every "diy..." file with the extension exactly "png" with the manager, in
    // name order: a player's normal and large avatar merge into one record. Names with fewer than
    // three "_"-separated parts are skipped. Ends with the manager's loadPlayerHeadResEnd, also
    // when the folder cannot be read.
    static void readAllHeadFilesFromDir(const std::string& dir, HeadManager& manager);
};
