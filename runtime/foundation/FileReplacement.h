#pragma once

#include <sys/types.h>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace foundation {

// A file's new contents, written in pieces to a temporary file in the same folder and put in
// place at once by commit(): the one checked way a file a player saved is replaced
// (FileManager::writeAtomically is it for contents already in memory). Every write is
// checked; commit syncs and closes the temporary, renames it over the file and syncs the
// folder. On any failure, or when a replacement ends without a commit, the temporary is
// removed and the old file stays byte for byte as it was; a failure is logged once, with the
// path. A failure syncing the folder comes after the rename: the file then holds the new
// contents, which may not survive a power loss, and commit answers false.
//
// Appends are gathered in memory and written in large pieces (a voice message comes as
// thousands of 32-byte frames); a write that fails on the way fails the replacement, at the
// append that made it or at commit. Making its temporary, a replacement first removes the
// temporaries of the file that earlier writers left when they were killed, and none that a
// live writer holds (ReplacementTemporaries).
class FileReplacement {
public:
    // The file gets mode whatever the umask; missing parent folders are created.
    explicit FileReplacement(std::string path, mode_t mode = 0644);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Each answers false once any step has failed; later calls then do nothing. An append may
    // only be gathered: its write is checked when it is made, by a later call or by commit.
    bool append(std::string_view bytes);
    // Writes over bytes already appended: a header whose sizes are known only at the end.
    bool overwrite(std::uint64_t offset, std::string_view bytes);
    bool commit();

    // Bytes gathered before they are written.
    static constexpr std::size_t kGatheredBytes = 64 * 1024;

private:
    bool makeTemporary();
    bool writeAll(std::string_view bytes);
    bool writeGathered();
    bool fail(const char* step, int error);
    void discardTemporary();
    void letGoOfTemporary();

    std::string path_;
    std::string folder_;
    std::string temporary_;
    mode_t mode_;
    int fd_ = -1;
    // Keeps the temporary locked from the close before the rename until the rename is done.
    int lockFd_ = -1;
    std::string gathered_;
    bool failed_ = false;
    bool committed_ = false;
};

}  // namespace foundation
