#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

// The real client process on a bundle of its own, in a folder of the test's that holds the
// bundle, the home (with the keychain store beside it) and the log, which is read back as the
// client runs. The folder goes with the object, and a process still running is killed.
class ClientProcess {
public:
    // The bundle starts with the default bundle's property lists and no script.
    explicit ClientProcess(std::string binary);
    ~ClientProcess();
    ClientProcess(const ClientProcess&) = delete;
    ClientProcess& operator=(const ClientProcess&) = delete;

    void setMainScript(const std::string& script) const;
    // Runs the client on the bundle, the home and the log, then the options; a log an earlier run
    // wrote is no sign of this one, so it goes first. False when the process could not be made.
    bool start(const std::vector<std::string>& options = {});
    void signal(int number) const;
    // SIGKILL, as a crash or a power loss ends a process, and the wait for its end.
    void killNow();

    std::string log() const;
    bool waitForLog(const std::string& text,
                    std::chrono::milliseconds interval = std::chrono::milliseconds(20)) const;
    // The process's wait status, or -1 when it was still running after the bound.
    int waitForExit(std::chrono::seconds bound,
                    std::chrono::milliseconds interval = std::chrono::milliseconds(20));

    std::filesystem::path root() const { return root_; }
    std::filesystem::path home() const { return root_ / "home"; }
    std::string logPath() const { return (root_ / "client.log").string(); }

private:
    std::string binary_;
    std::filesystem::path root_;
    pid_t pid_ = -1;
};
