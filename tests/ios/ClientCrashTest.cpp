#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/Waits.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Every frame saves the player's progress to each store twenty times, so that most moments of
// the run are inside a save.
constexpr const char* kSavesEveryFrame = R"(
CCDirector:sharedDirector():runWithScene(CCScene:create())
local saves = 0
CCDirector:sharedDirector():getScheduler():scheduleScriptFunc(function()
    if saves == 0 then print("saving") end
    for i = 1, 20 do
        saves = saves + 1
        local text = string.rep("progress " .. saves .. " ", 300)
        CCUserDefault:sharedUserDefault():setStringForKey("savedText", text)
        CCUserDefault:sharedUserDefault():flush()
        CCLuaObjcBridge.callStaticMethod("SavingProbe", "save", {text = text})
    end
end, 0, false)
)";

// A file a player saved, and the folder it is in.
struct Store {
    const char* name;
    fs::path folder;
    std::string fileName;
};

// The names beside the store's file that are its temporaries, as mkstemp makes them.
std::vector<std::string> temporariesOf(const Store& store) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(store.folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.size() == store.fileName.size() + 7 && name.starts_with(store.fileName + ".")) {
            names.push_back(name);
        }
    }
    return names;
}

// The client process killed in the middle of its saves, again and again, on one home.
class ClientCrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("client-crash-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        const fs::path sourceBundle = fs::path(std::getenv("GAMECLIENT_SOURCE_DIR")) / "bundle";
        fs::create_directories(root_ / "bundle" / "scripts");
        fs::copy_file(sourceBundle / "Info.plist", root_ / "bundle" / "Info.plist");
        fs::copy_file(sourceBundle / "QelChannel.plist", root_ / "bundle" / "QelChannel.plist");
        std::ofstream(root_ / "bundle" / "scripts" / "main.lua") << kSavesEveryFrame;
    }
    void TearDown() override {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        fs::remove_all(root_);
    }

    void start(std::vector<std::string> options = {}) {
        fs::remove(logPath());
        std::vector<std::string> arguments = {SAVING_GAMECLIENT_BINARY,
                                              "--bundle",
                                              (root_ / "bundle").string(),
                                              "--home",
                                              home().string(),
                                              "--log",
                                              logPath()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        ASSERT_EQ(::posix_spawn(&pid_, SAVING_GAMECLIENT_BINARY, nullptr, nullptr, argv.data(), environ), 0);
    }

    std::string log() const {
        std::ifstream in(logPath());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    bool waitForLog(const std::string& text) const {
        return testsupport::waitUntil([&] { return log().find(text) != std::string::npos; },
                                      std::chrono::seconds(60));
    }

    void killNow() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    // The wait status, or -1 when the process was still running after a minute.
    int waitForExit() {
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
            std::chrono::seconds(60), std::chrono::milliseconds(10));
        return status;
    }

    fs::path home() const { return root_ / "home"; }
    std::string logPath() const { return (root_ / "client.log").string(); }

    fs::path root_;
    pid_t pid_ = -1;
};

TEST_F(ClientCrashTest, AKillInTheMiddleOfASaveLeavesNoTemporaryAfterTheNextRun) {
    const Store stores[] = {
        {"the engine's user defaults", home() / "Library", "UserDefault.xml"},
        // Named after the bundle's identifier.
        {"the preferences plist", home() / "Library" / "Preferences", "com.duskmere.gameclient.plist"},
        {"the keychain store", root_ / "home.keychain", "items.json"},
    };
    bool leftBehind[std::size(stores)] = {};
    // Kill at varied moments until a kill has cut a save of each store short.
    for (int kill = 0; kill < 40; ++kill) {
        start();
        ASSERT_TRUE(waitForLog("saving")) << log();
        std::this_thread::sleep_for(std::chrono::milliseconds(kill * 7 % 30));
        killNow();
        bool everyStore = true;
        for (std::size_t i = 0; i < std::size(stores); ++i) {
            const std::vector<std::string> left = temporariesOf(stores[i]);
            // A killed run removed what the runs before it left at its first save of the store.
            EXPECT_LE(left.size(), 1u) << stores[i].name << " after kill " << kill;
            leftBehind[i] = leftBehind[i] || !left.empty();
            everyStore = everyStore && leftBehind[i];
        }
        if (everyStore) {
            break;
        }
    }
    for (std::size_t i = 0; i < std::size(stores); ++i) {
        ASSERT_TRUE(leftBehind[i]) << "no kill cut a save of " << stores[i].name << " short";
    }

    start({"--frames", "3"});
    const int status = waitForExit();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << log();
    for (const Store& store : stores) {
        EXPECT_TRUE(temporariesOf(store).empty()) << store.name;
        EXPECT_TRUE(fs::is_regular_file(store.folder / store.fileName)) << store.name;
        EXPECT_FALSE(fs::exists(store.folder / (store.fileName + ".unreadable")))
            << store.name << " was whole";
    }
    EXPECT_NE(log().find("left by a save of"), std::string::npos) << log();
}

}  // namespace
