#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "tests/ios/ClientProcess.h"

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
    void SetUp() override { client.setMainScript(kSavesEveryFrame); }

    ClientProcess client{SAVING_GAMECLIENT_BINARY};
};

TEST_F(ClientCrashTest, AKillInTheMiddleOfASaveLeavesNoTemporaryAfterTheNextRun) {
    const Store stores[] = {
        {"the engine's user defaults", client.home() / "Library", "UserDefault.xml"},
        // Named after the bundle's identifier.
        {"the preferences plist", client.home() / "Library" / "Preferences", "com.duskmere.gameclient.plist"},
        {"the keychain store", client.root() / "home.keychain", "items.json"},
    };
    bool leftBehind[std::size(stores)] = {};
    // Kill at varied moments until a kill has cut a save of each store short.
    for (int kill = 0; kill < 40; ++kill) {
        ASSERT_TRUE(client.start());
        ASSERT_TRUE(client.waitForLog("saving", std::chrono::milliseconds(2))) << client.log();
        std::this_thread::sleep_for(std::chrono::milliseconds(kill * 7 % 30));
        client.killNow();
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

    ASSERT_TRUE(client.start({"--frames", "3"}));
    const int status = client.waitForExit(std::chrono::seconds(60), std::chrono::milliseconds(10));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << client.log();
    for (const Store& store : stores) {
        EXPECT_TRUE(temporariesOf(store).empty()) << store.name;
        EXPECT_TRUE(fs::is_regular_file(store.folder / store.fileName)) << store.name;
        EXPECT_FALSE(fs::exists(store.folder / (store.fileName + ".unreadable")))
            << store.name << " was whole";
    }
    EXPECT_NE(client.log().find("left by a save of"), std::string::npos) << client.log();
}

}  // namespace
