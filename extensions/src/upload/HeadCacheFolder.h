#pragma once

#include <string>
#include <vector>

// The avatar cache folder "playerHead" in the documents folder, and the scan that finds the
// avatar files already in it. The files bear the avatar server's names: "diy_<player id>_<time
// stamp>", with "_hd" in the name of a large picture.
class HeadCacheFolder {
public:
    // One avatar file the scan found.
    struct CachedHead {
        int playerId = 0;
        // The file's name without ".png".
        std::string fileName;
        // The name's third "_"-separated part.
        std::string timeStamp;
        // The name holds "_hd", in any case.
        bool large = false;
    };

    // The documents folder + "/playerHead/" (trailing slash kept), created with its parents when
    // missing.
    static std::string getHeadPath();

    // Every "diy..." file with the extension exactly "png", in name order. Names with fewer than
    // three "_"-separated parts are skipped; a folder that cannot be read holds none.
    static std::vector<CachedHead> readAllHeadFilesFromDir(const std::string& dir);

    // The number between the first two "_" of an avatar's name, read as atoi reads; 0 when there
    // is none or it does not fit an int.
    static int playerIdOfName(const char* name);
};
