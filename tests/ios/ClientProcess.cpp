#include "tests/ios/ClientProcess.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tests/support/Waits.h"

extern char** environ;

namespace fs = std::filesystem;

ClientProcess::ClientProcess(std::string binary) : binary_(std::move(binary)) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::temp_directory_path() /
            ("client-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name());
    fs::remove_all(root_);
    const fs::path sourceBundle = fs::path(std::getenv("GAMECLIENT_SOURCE_DIR")) / "bundle";
    fs::create_directories(root_ / "bundle" / "scripts");
    fs::copy_file(sourceBundle / "Info.plist", root_ / "bundle" / "Info.plist");
    fs::copy_file(sourceBundle / "QelChannel.plist", root_ / "bundle" / "QelChannel.plist");
}

ClientProcess::~ClientProcess() {
    if (pid_ > 0) {
        killNow();
    }
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

void ClientProcess::setMainScript(const std::string& script) const {
    std::ofstream(root_ / "bundle" / "scripts" / "main.lua") << script;
}

bool ClientProcess::start(const std::vector<std::string>& options) {
    fs::remove(logPath());
    std::vector<std::string> arguments = {
        binary_, "--bundle", (root_ / "bundle").string(), "--home", home().string(), "--log", logPath()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    return ::posix_spawn(&pid_, binary_.c_str(), nullptr, nullptr, argv.data(), environ) == 0;
}

void ClientProcess::signal(int number) const {
    ::kill(pid_, number);
}

void ClientProcess::killNow() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

std::string ClientProcess::log() const {
    std::ifstream in(logPath());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool ClientProcess::waitForLog(const std::string& text, std::chrono::milliseconds interval) const {
    return testsupport::waitUntil([&] { return log().find(text) != std::string::npos; },
                                  std::chrono::seconds(60), interval);
}

int ClientProcess::waitForExit(std::chrono::seconds bound, std::chrono::milliseconds interval) {
    int status = -1;
    testsupport::waitUntil(
        [&] {
            int ended = 0;
            if (::waitpid(pid_, &ended, WNOHANG) != pid_) {
                return false;
            }
            pid_ = -1;
            status = ended;
            return true;
        },
        bound, interval);
    return status;
}
