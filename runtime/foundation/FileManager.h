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
    // writeToFile:atomically:YES: a reader sees the old file or the new one, never a part of
    // it. The file gets mode whatever the umask; missing parent folders are created.
    static bool writeAtomically(const std::string& path, std::string_view contents, mode_t mode = 0644);
    // Removes a file or a folder with everything in it; true when nothing is left.
    static bool removeItem(const std::string& path);
};

}  // namespace foundation
