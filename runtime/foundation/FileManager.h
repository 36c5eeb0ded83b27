#pragma once

#include <sys/types.h>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// The file operations the device's NSFileManager and NSData/NSString file methods give, on the
// local file system. Failures answer false or nothing; none throws.
class FileManager {
public:
    static bool fileExists(const std::string& path);
    static bool isDirectory(const std::string& path);
    // Creates the folder and its missing parents; true when it exists afterwards. Folders made
    // here get mode (the home's folders are private to the application).
    static bool createDirectory(const std::string& path, mode_t mode = 0700);
    static std::optional<std::string> contentsAtPath(const std::string& path);
    // writeToFile:atomically:YES, through the one checked replacement of a file
    // (FileReplacement): on any failure the old file is left byte for byte as it was, and the
    // failure is logged with the path. The file gets mode whatever the umask; missing parent
    // folders are created.
    static bool writeAtomically(const std::string& path, std::string_view contents, mode_t mode = 0644);
    // A store's file that can't be read is moved next to it under a name that says so,
    // "<name>.unreadable" ("<name>.unreadable-2" and on when that is taken), and never deleted;
    // the log line names the store, both paths and the reason. Answers the name it is kept
    // under; nothing when it could not be moved (logged as well).
    static std::optional<std::string> moveAside(const std::string& path, std::string_view store,
                                                std::string_view reason);
    // Keeps contents (what path held) under the name moveAside would give, leaving path itself.
    static std::optional<std::string> copyAside(const std::string& path, std::string_view contents,
                                                mode_t mode);
    // Removes a file or a folder with everything in it; true when nothing is left.
    static bool removeItem(const std::string& path);
};

}  // namespace foundation
