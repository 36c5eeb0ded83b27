#pragma once

#include <string>
#include <vector>

// Where the start-up script lives, as the script host is told: the script's path with forward
// slashes, and the folders added to the module search path (the script's folder, then its parent).
struct StartupScriptPaths {
    std::string scriptPath;
    std::vector<std::string> searchPaths;

    // resolvedPath is what the file utilities answered: a full path, or the name unchanged when
    // the file was not found.
    static StartupScriptPaths fromResolvedPath(std::string resolvedPath);
};
