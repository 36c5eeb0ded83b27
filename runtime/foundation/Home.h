#pragma once

#include <string>

namespace foundation {

// The application's home folder and the standard folders in it (NSHomeDirectory and
// NSSearchPathForDirectoriesInDomains). Paths have no trailing "/"; each folder is created,
// private to the user, when its path is asked for.
//
// The keychain store lives apart from the home, as the device's keychain lives apart from the
// application's container: deleting the application (removeApplicationDataForTesting) wipes
// the home and keeps the keychain. By default it is "<home>.keychain/items.json", beside the
// home folder.
class Home {
public:
    static void setPath(std::string directory);
    // Until setPath is called: a folder of this process under the system's temporary folder,
    // so that tests never write into the working directory or the user's files.
    static std::string path();
    static std::string documentsPath();
    static std::string libraryPath();
    static std::string cachesPath();
    static std::string temporaryPath();

    static std::string keychainPath();
    // An empty path puts the default beside the home back.
    static void setKeychainPath(std::string path);

    // What deleting the application from the device leaves: the home's contents are gone, the
    // keychain store is kept. Callers also reset the in-memory state of user defaults.
    static void removeApplicationDataForTesting();
};

}  // namespace foundation
