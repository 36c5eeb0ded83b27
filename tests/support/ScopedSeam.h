#pragma once

#include "runtime/foundation/Clock.h"
#include "runtime/foundation/FileSystemCalls.h"

namespace testsupport {

// A test's stand-in for one of the device's seams, in place for as long as the guard lives: the
// device's own goes back when it goes, also when a failed ASSERT leaves the test early, so a seam
// left behind never fails the next test for a fault that is not its own.
template <typename Seam, void (*Install)(Seam*)>
class ScopedSeam {
public:
    explicit ScopedSeam(Seam* standIn) { Install(standIn); }
    ~ScopedSeam() { Install(nullptr); }
    ScopedSeam(const ScopedSeam&) = delete;
    ScopedSeam& operator=(const ScopedSeam&) = delete;
};

// The file system calls of file replacements: a disk that fails at one step.
using ScopedFileSystemCalls =
    ScopedSeam<foundation::FileSystemCalls, &foundation::FileSystemCalls::installForTesting>;
// The clock: a ManualClock the test moves by hand.
using ScopedClock = ScopedSeam<foundation::Clock, &foundation::Clock::install>;

}  // namespace testsupport
