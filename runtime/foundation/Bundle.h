#pragma once

#include <mutex>
#include <string>

#include "runtime/foundation/Value.h"

namespace foundation {

// NSBundle's main bundle: the application's folder of resources and its Info.plist. The
// device runner points it at the bundle it was given; paths have no trailing "/".
class Bundle {
public:
    static Bundle& main();

    void setMainBundlePath(std::string path);
    std::string bundlePath() const;
    // Resources sit at the top of an iOS application bundle.
    std::string resourcePath() const;

    // pathForResource:ofType: the path of "<name>.<type>" (or name alone when type is empty)
    // when such a file or folder exists in the bundle, otherwise "". Names that climb out of
    // the bundle ("..") are not looked up.
    std::string pathForResource(const std::string& name, const std::string& type) const;

    // The bundle's Info.plist as a dictionary, read on first use; an empty dictionary when it
    // is missing or unreadable. Main thread only: the reference lives until the path changes.
    const Value& infoDictionary();
    // CFBundleIdentifier of the Info.plist, "" when there is none.
    std::string bundleIdentifier();

private:
    mutable std::mutex mutex_;
    std::string path_;
    bool infoLoaded_ = false;
    Value info_;
};

}  // namespace foundation
