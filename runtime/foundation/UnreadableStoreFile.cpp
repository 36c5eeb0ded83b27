#include "runtime/foundation/UnreadableStoreFile.h"

#include <utility>

#include "runtime/foundation/FileManager.h"
#include "runtime/foundation/Log.h"

namespace foundation {

UnreadableStoreFile::UnreadableStoreFile(std::string store) : store_(std::move(store)) {}

void UnreadableStoreFile::moveAside(const std::string& path, std::string_view reason) {
    path_ = path;
    reason_ = reason;
    contents_.reset();
    if (keepAside()) {
        forget();
    }
}

std::optional<std::string> UnreadableStoreFile::copyAside(const std::string& path, std::string contents,
                                                          mode_t mode) {
    const std::optional<std::string> aside = FileManager::copyAside(path, contents, mode);
    if (aside) {
        forget();
    } else {
        path_ = path;
        contents_ = std::move(contents);
        mode_ = mode;
    }
    return aside;
}

bool UnreadableStoreFile::mayWrite() {
    if (path_.empty()) {
        return true;
    }
    if (keepAside()) {
        forget();
        return true;
    }
    Log::line(store_ + ": " + path_ + " is not written: what it holds can't be read, nor kept aside");
    return false;
}

void UnreadableStoreFile::forget() {
    path_.clear();
    reason_.clear();
    contents_.reset();
}

bool UnreadableStoreFile::keepAside() {
    if (contents_) {
        const std::optional<std::string> aside = FileManager::copyAside(path_, *contents_, mode_);
        if (aside) {
            Log::line(store_ + ": " + path_ + " as it was is kept as " + *aside);
        }
        return aside.has_value();
    }
    // Gone or replaced by someone else since: nothing of the store's is left there to lose.
    if (!FileManager::fileExists(path_)) {
        return true;
    }
    return FileManager::moveAside(path_, store_, reason_).has_value();
}

}  // namespace foundation
