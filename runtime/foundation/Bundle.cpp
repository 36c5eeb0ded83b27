/*
 * Answers resource paths and Info.plist values for the one folder given to setMainBundlePath().
 * Lookups join names to that root as text and ask FileManager whether the result exists. The
 * property list is read at the first request and kept until the path is set again; path, flag and
 * dictionary share one mutex.
 */
#include "runtime/foundation/Bundle.h"

#include "runtime/foundation/FileManager.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/PropertyList.h"

namespace foundation {

namespace {

// Looks at whole components between slashes: "a/../b" climbs out, "a..b" does not. An absolute
// name counts as climbing too.
bool climbsOut(const std::string& name) {
    if (!name.empty() && name.front() == '/') {
        return true;
    }
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t slash = name.find('/', start);
        const std::size_t end = slash == std::string::npos ? name.size() : slash;
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

}  // namespace

Bundle& Bundle::main() {
    // Lives for the whole process: singletons destroyed at exit may still call it.
    static Bundle* mainBundle = new Bundle();
    return *mainBundle;
}

void Bundle::setMainBundlePath(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    std::lock_guard lock(mutex_);
    path_ = std::move(path);
    // The next infoDictionary() call reads the new folder's file. References handed out earlier
    // point at this same info_ and see it change.
    infoLoaded_ = false;
    info_ = Value();
}

std::string Bundle::bundlePath() const {
    std::lock_guard lock(mutex_);
    return path_;
}

std::string Bundle::resourcePath() const {
    return bundlePath();
}

std::string Bundle::pathForResource(const std::string& name, const std::string& type) const {
    const std::string root = bundlePath();
    if (root.empty() || name.empty() || climbsOut(name) || type.find('/') != std::string::npos) {
        return std::string();
    }
    const std::string path = root + "/" + name + (type.empty() ? std::string() : "." + type);
    return FileManager::fileExists(path) ? path : std::string();
}

const Value& Bundle::infoDictionary() {
    // The mutex is not recursive, so the code below reads path_ directly; calling bundlePath()
    // here would lock it twice.
    std::lock_guard lock(mutex_);
    if (!infoLoaded_) {
        // Set before reading, so a missing or malformed file is not tried again on each call.
        infoLoaded_ = true;
        info_ = Value(Dictionary());
        if (!path_.empty()) {
            const std::string infoPath = path_ + "/Info.plist";
            std::optional<Value> info = PropertyList::readFile(infoPath);
            if (info && info->isDictionary()) {
                info_ = std::move(*info);
            } else if (FileManager::fileExists(infoPath)) {
                Log::line("Bundle: " + infoPath + " is not a property-list dictionary");
            }
        }
    }
    return info_;
}

std::string Bundle::bundleIdentifier() {
    return infoDictionary()["CFBundleIdentifier"].stringValue();
}

}  // namespace foundation
