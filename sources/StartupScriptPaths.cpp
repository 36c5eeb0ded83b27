#include "sources/StartupScriptPaths.h"

#include <algorithm>
#include <string_view>

namespace {

// Text before the last separator, or nothing when the text has none.
bool folderOf(std::string_view path, std::string& folder) {
    const std::size_t separator = path.find_last_of("/\\");
    if (separator == std::string_view::npos) {
        return false;
    }
    folder = std::string(path.substr(0, separator));
    return true;
}

}  // namespace

StartupScriptPaths StartupScriptPaths::fromResolvedPath(std::string resolvedPath) {
    StartupScriptPaths paths;
    std::replace(resolvedPath.begin(), resolvedPath.end(), '\\', '/');
    paths.scriptPath = std::move(resolvedPath);

    std::string folder;
    if (!folderOf(paths.scriptPath, folder)) {
        return paths;
    }
    // A script at the root ("/main.lua") has an empty folder text: a search path of "" would
    // make Lua look up modules relative to "/", so such folders are left out.
    if (!folder.empty()) {
        paths.searchPaths.push_back(folder);
    }
    std::string parent;
    if (folderOf(folder, parent) && !parent.empty()) {
        paths.searchPaths.push_back(parent);
    }
    return paths;
}
