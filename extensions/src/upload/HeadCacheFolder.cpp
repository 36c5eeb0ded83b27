#include "extensions/src/upload/HeadCacheFolder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

#include "extensions/src/upload/HeadFileInfo.h"
#include "extensions/src/upload/HeadManager.h"
#include "runtime/foundation/FileManager.h"
#include "runtime/foundation/Home.h"
#include "runtime/foundation/Log.h"

namespace {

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
    for (std::filesystem::directory_iterator entry(dir, error), end; !error && entry != end;
         entry.increment(error)) {
        names.push_back(entry->path().filename().string());
    }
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

void HeadCacheFolder::readAllHeadFilesFromDir(const std::string& dir, HeadManager& manager) {
    foundation::Log::format("filePathStr = %s", dir.c_str());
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
        const int playerId = HeadManager::getPlayerIdByFileName(stem.c_str());
        // Both pictures of a player describe one record; a record of its own for each would
        // forget whichever was listed first.
        HeadFileInfo* record = manager.recordForPlayer(playerId);
        if (record == nullptr) {
            record = HeadFileInfo::create();
            record->setPlayerId(playerId);
        }
        // The time stamp is the normal picture's when there is one: the large one may be older.
        if (containsIgnoringCase(stem, "_hd")) {
            record->setHdFileName(stem);
            if (record->getFileName().empty()) {
                record->setTimeStamp(parts[2]);
            }
        } else {
            record->setFileName(stem);
            record->setTimeStamp(parts[2]);
        }
        manager.addHeadRes(record, playerId);
    }
    manager.loadPlayerHeadResEnd();
}
