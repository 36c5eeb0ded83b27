/*
 * Provides the avatar cache folder and turns the names of the pictures in it into player ids, time
 * stamps and a size flag. The names alone decide; no picture is opened. The scan sorts the names,
 * filters them by extension and prefix, splits the rest at "_" and passes each to the id parser,
 * which callers can also use directly.
 */
#include "extensions/src/upload/HeadCacheFolder.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "runtime/foundation/FileManager.h"
#include "runtime/foundation/Home.h"
#include "runtime/foundation/Log.h"

namespace {

// Empty parts are kept, so the result has one part more than the text has separators: "diy_7_"
// gives "diy", "7" and "".
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t found = text.find(separator, start);
        parts.push_back(text.substr(start, found == std::string::npos ? std::string::npos : found - start));
        if (found == std::string::npos) {
            return parts;
        }
        start = found + 1;
    }
}

bool containsIgnoringCase(std::string text, const std::string& lowerCasePart) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text.find(lowerCasePart) != std::string::npos;
}

std::vector<std::string> sortedNames(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code error;
    // The error_code forms do not throw on a folder that is missing or cannot be read; the loop
    // then ends with the names read so far.
    for (std::filesystem::directory_iterator entry(dir, error), end; !error && entry != end;
         entry.increment(error)) {
        names.push_back(entry->path().filename().string());
    }
    // Directory order is unspecified; sorting makes the scan's result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::string HeadCacheFolder::getHeadPath() {
    const std::string path = foundation::Home::documentsPath() + "/playerHead/";
    if (!foundation::FileManager::isDirectory(path) && !foundation::FileManager::createDirectory(path)) {
        foundation::Log::format("HeadCacheFolder: cannot create %s", path.c_str());
    }
    return path;
}

std::vector<HeadCacheFolder::CachedHead> HeadCacheFolder::readAllHeadFilesFromDir(const std::string& dir) {
    foundation::Log::format("filePathStr = %s", dir.c_str());
    std::vector<CachedHead> found;
    for (const std::string& name : sortedNames(dir)) {
        const std::size_t dot = name.rfind('.');
        const std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
        foundation::Log::format("pathExtension = %s", extension.c_str());
        if (extension != "png" || name.rfind("diy", 0) != 0) {
            continue;
        }
        const std::string stem = name.substr(0, name.find(".png"));
        foundation::Log::format("fileNameWithoutSurfix = %s", stem.c_str());
        const std::vector<std::string> parts = split(stem, '_');
        if (parts.size() < 3) {
            foundation::Log::format("HeadCacheFolder: skipped %s: not a server name", name.c_str());
            continue;
        }
        // For example, "diy_42_1700_hd.png" gives player 42, stem "diy_42_1700_hd", time stamp
        // "1700" and large = true.
        found.push_back({playerIdOfName(stem.c_str()), stem, parts[2], containsIgnoringCase(stem, "_hd")});
    }
    return found;
}

int HeadCacheFolder::playerIdOfName(const char* name) {
    if (name == nullptr || *name == '\0') {
        return 0;
    }
    const std::string text(name);
    const std::size_t first = text.find('_');
    if (first == std::string::npos) {
        return 0;
    }
    const std::size_t second = text.find('_', first + 1);
    // In "diy_42_1700" the separators are at 3 and 6, so the part is the two characters from 4,
    // "42". Without a second "_" it runs to the end.
    const std::string part =
        text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    // atoi's rules (white space, a sign, digits up to the first other character), without its
    // undefined result on overflow.
    errno = 0;
    const long value = std::strtol(part.c_str(), nullptr, 10);
    // Where long has 64 bits, strtol accepts numbers no int holds, so the range is tested as well
    // as ERANGE.
    if (errno == ERANGE || value > INT32_MAX || value < INT32_MIN) {
        return 0;
    }
    return static_cast<int>(value);
}
