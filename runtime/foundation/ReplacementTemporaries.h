#pragma once

#include <string>
#include <string_view>

namespace foundation {

// The temporary files a replacement of a file writes into: "<name>.XXXXXX" beside the file, its
// last six characters letters or digits as mkstemp makes them. A process killed in the middle of a
// replacement leaves its temporary behind (the keychain store's hold secrets), so the next writer
// of the file removes them; but another thread or process may be writing one at that moment.
// What tells them apart: a writer holds an exclusive flock on its temporary from just after
// making it until it has been renamed over the file, and the system lets go of a lock only when
// its last holder closes it or dies, so a temporary that can be locked has no live writer. A
// writer checks, once it holds its lock, that its temporary is still there: between mkstemp and
// flock another writer may have found it unlocked and removed it.
class ReplacementTemporaries {
public:
    // The template mkstemp fills in for a temporary of path.
    static std::string templateFor(const std::string& path);

    // True for the name of a temporary of the file named fileName (names without folders).
    static bool isTemporaryOf(std::string_view name, std::string_view fileName);

    enum class Hold { Held, Unlocked, Lost };
    struct HoldResult {
        Hold hold;
        // An extra descriptor that keeps the lock while the writer closes its own before the
        // rename; -1 when there is none. The writer closes it once the rename is done.
        int lockDescriptor = -1;
    };

    // Locks the new temporary fd made at temporaryPath for the writer. Held when it is locked and
    // still the file at temporaryPath; Lost when it was removed before it could be locked (make
    // another); Unlocked when the file system has no locks, where no writer can lock a temporary
    // and so none is ever removed.
    static HoldResult hold(int fd, const std::string& temporaryPath);

    // Removes each temporary of path that no writer holds, with a log line each; answers how many.
    static int removeStale(const std::string& path);
};

}  // namespace foundation
