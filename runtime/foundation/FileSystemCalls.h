#pragma once

#include <sys/types.h>
#include <cstddef>

namespace foundation {

// The system calls that replace a file, behind one seam: a test stands in a file system that
// fails at any one step, which a real disk does only when it is full or failing. Each call
// answers as the system call does (-1 with errno set on failure).
class FileSystemCalls {
public:
    virtual ~FileSystemCalls() = default;

    // mkstemp: the template's XXXXXX are replaced by the name made.
    virtual int makeTemporary(char* pathTemplate);
    virtual ssize_t write(int fd, const void* data, std::size_t size);
    // pwrite
    virtual ssize_t writeAt(int fd, const void* data, std::size_t size, off_t offset);
    virtual int changeMode(int fd, mode_t mode);
    virtual int sync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    // Makes a rename in the folder survive a power loss.
    virtual int syncFolder(const char* folder);

    // The calls file replacements use: the system's own unless a test installed others.
    static FileSystemCalls& current();
    // nullptr puts the system's calls back. The calls must outlive every replacement made.
    static void installForTesting(FileSystemCalls* calls);
};

}  // namespace foundation
