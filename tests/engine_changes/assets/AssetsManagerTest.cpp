/*
 * Runs AssetsManager against servers on the loopback interface and checks the events its script
 * handler gets, the files in the storage folder and the version records in CCUserDefault. A worker
 * downloads in the background, and its messages reach the handler only as the scheduler is
 * updated, so a test starts an update and then pumps frames until a final event has come and the
 * worker has ended. Replies that the server holds back let a test act in the middle of a download.
 * EventRecorder stands in as the script engine and fills the fixture's events and releases.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "AssetsManager.h"
#include "CCDirector.h"
#include "CCFileUtils.h"
#include "CCScheduler.h"
#include "CCScriptSupport.h"
#include "CCUserDefault.h"
#include "runtime/foundation/FileSystemCalls.h"
#include "runtime/foundation/HttpReplyLimits.h"
#include "runtime/foundation/Log.h"
#include "tests/runtime/engine/core/EngineFixture.h"
#include "tests/support/Waits.h"
#include "tests/support/assets/AssetUpdateServer.h"
#include "tests/support/assets/ZipPackage.h"
#include "tests/support/disk/EndsAfterRenames.h"
#include "tests/support/http/LoopbackHttpServer.h"

namespace {

using cocos2d::CCUserDefault;
using cocos2d::extension::AssetsManager;
using testsupport::AssetUpdateServer;
using testsupport::ZipPackage;
namespace fs = std::filesystem;

// Writes down the events sent to script handlers.
class EventRecorder : public cocos2d::CCScriptEngineProtocol {
public:
    // Both vectors are held by reference and must outlive the recorder; here they are members of
    // the fixture.
    EventRecorder(std::vector<std::string>& events, std::vector<int>& releases)
        : m_events(events), m_releases(releases) {}
    void removeScriptObjectByCCObject(cocos2d::CCObject*) override {}
    // Noting the number lets a test see that a manager gives its handler back.
    void removeScriptHandler(int handler) override { m_releases.push_back(handler); }
    int executeString(const char*) override { return 0; }
    int executeScriptFile(const char*) override { return 0; }
    int executeGlobalFunction(const char*) override { return 0; }
    int executeNodeEvent(cocos2d::CCNode*, int) override { return 0; }
    int executeSchedule(int, float, cocos2d::CCNode*) override { return 0; }
    int executeNotificationEvent(cocos2d::CCNotificationCenter*, const char*) override { return 0; }
    int executeLayerTouchEvent(cocos2d::CCNode*, int, cocos2d::CCTouch*) override { return 0; }
    int executeLayerTouchesEvent(cocos2d::CCNode*, int, cocos2d::CCSet*) override { return 0; }
    // Stores the event's name alone; the handler number and the other arguments are not checked by
    // the tests.
    int executeEvent(int handler, const char* event, cocos2d::CCObject*, const char*) override {
        m_events.push_back(event);
        if (onEvent) {
            onEvent(event);
        }
        return 0;
    }
    std::function<void(const std::string&)> onEvent;

private:
    std::vector<std::string>& m_events;
    std::vector<int>& m_releases;
};

// A file that can't be opened gives an empty string, so comparing with expected content fails
// instead of throwing. Binary mode keeps zip bytes as they are.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// rfind with position 0 can match only at the start, so this is a prefix test: errorNetwork is
// final, progress-5-5-100 is not.
bool isFinalEvent(const std::string& event) {
    return event == "success" || event.rfind("error", 0) == 0;
}

// Binds to port 0 so that the system picks a free port, reads the number back and closes the
// socket without listening, which leaves an address where connections are refused. The path ends
// in .zip because update() turns down other package urls before it connects.
std::string refusedUrl() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    // The port is in network byte order and has to be turned round before it is printed.
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/package.zip";
}

// The user default keys that the manager reads and writes, so they must match its own spelling. An
// update is due when the wanted version differs from the current one; the downloaded key names the
// version of a package waiting in the storage folder and is empty when none is.
const char* kWanted = "willbe_download-version-code";
const char* kCurrent = "current-version-code";
const char* kDownloaded = "downloaded-version-code";

// Gives each test a storage folder, a server with a version file and a package, and records that
// make version 2 due over version 1. Tests change these before they call make() or start an
// update.
class AssetsManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        recorder = new EventRecorder(events, releases);
        cocos2d::CCScriptEngineManager::sharedManager()->setScriptEngine(recorder);
        storage = homePath() / "update";
        fs::create_directories(storage);
        package = ZipPackage::make({{"scripts/", ""}, {"scripts/game/main.lua", "print('new')"}});
        // A failed packing would otherwise show up later as puzzling unpack errors.
        ASSERT_FALSE(package.empty()) << "zip is needed (tools/setup installs it)";
        server.serve("/version.txt", {200, "2"});
        server.serve("/package.zip", {200, package});
        defaults()->setStringForKey(kWanted, "2");
        defaults()->setStringForKey(kCurrent, "1");
    }
    void TearDown() override {
        // Destroying the manager releases its handler through the script engine, so it has to go
        // before the engine is torn down.
        manager.reset();
        EngineFixture::TearDown();
    }
    static CCUserDefault* defaults() { return CCUserDefault::sharedUserDefault(); }
    // Replaces the manager, so a reference from an earlier call is dead after the next one. An
    // empty versionUrl stands for the server's own version file; a test that wants none has to
    // clear it with setVersionFileUrl afterwards. Handler 3 is registered on each new manager.
    AssetsManager& make(const std::string& packageUrl, const std::string& versionUrl = "") {
        manager = std::make_unique<AssetsManager>(
            packageUrl.c_str(), (versionUrl.empty() ? server.url("/version.txt") : versionUrl).c_str(),
            storage.c_str());
        manager->registerScriptHandler(3);
        return *manager;
    }
    // Frames until the final event came and the worker ended, or 10 s of real time passed.
    void pumpUntilDone() {
        // Both conditions are needed: the worker can end while its messages still wait for frames,
        // and the final event can arrive while the worker is still finishing. A timeout isn't
        // reported here; it shows in the checks that follow.
        testsupport::waitUntil(
            [this] {
                pumpFrames(1);
                return !manager->isUpdating() && isFinalEvent(finalEvent());
            },
            std::chrono::seconds(10));
    }
    // Updates the scheduler without drawing or running the director's loop. One waiting message is
    // handed over per update, so count also limits how many events can arrive.
    void pumpFrames(int count) {
        for (int i = 0; i < count; ++i) {
            cocos2d::CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60);
        }
    }
    // Gives the latest event whatever its kind, so the caller still has to ask isFinalEvent.
    std::string finalEvent() const { return events.empty() ? "" : events.back(); }
    // The events other than progress.
    std::vector<std::string> outcomes() const {
        std::vector<std::string> outcome;
        std::copy_if(events.begin(), events.end(), std::back_inserter(outcome),
                     [](const std::string& event) { return event.rfind("progress-", 0) != 0; });
        return outcome;
    }
    std::vector<std::string> progressEvents() const {
        std::vector<std::string> progress;
        std::copy_if(events.begin(), events.end(), std::back_inserter(progress),
                     [](const std::string& event) { return event.rfind("progress-", 0) == 0; });
        return progress;
    }
    // Compares whole lines, so the expected text must match to the last character, a trailing
    // space included.
    bool logged(const std::string& line) const {
        const auto lines = foundation::Log::lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Search paths end in a slash, so the folder needs one before the two can be compared.
    std::string storagePath() const { return storage.string() + "/"; }
    std::string firstSearchPath() const {
        const auto paths = cocos2d::CCFileUtils::sharedFileUtils()->getSearchPaths();
        return paths.empty() ? "" : paths.front();
    }

    AssetUpdateServer server;
    std::vector<std::string> events;
    std::vector<int> releases;
    EventRecorder* recorder = nullptr;
    fs::path storage;
    std::string package;
    std::unique_ptr<AssetsManager> manager;
};

TEST_F(AssetsManagerTest, TheVersionCheckComparesTheWantedVersionWithTheInstalledOne) {
    struct Case {
        const char* name;
        const char* wanted;
        const char* current;
        bool result;
        bool storageFirst;
    };
    const Case cases[] = {
        {"both empty", "", "", false, true},
        {"the same", "1", "1", false, true},
        {"a new one", "2", "1", true, false},
    };
    // With equal versions, two empty ones included, the check returns false, sends
    // errorNoNewVersion and puts the storage first, since what is installed there is current. With
    // 2 over 1 it returns true and leaves both the events and the search paths alone.
    for (const Case& c : cases) {
        events.clear();
        // An earlier case may have put the storage first, which would hide what this one does.
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths({});
        defaults()->setStringForKey(kWanted, c.wanted);
        defaults()->setStringForKey(kCurrent, c.current);
        make(server.url("/package.zip"));
        EXPECT_EQ(manager->checkUpdate(), c.result) << c.name;
        // The event is queued and needs a frame to arrive.
        pumpFrames(2);
        EXPECT_EQ(events,
                  c.result ? std::vector<std::string>{} : std::vector<std::string>{"errorNoNewVersion"})
            << c.name;
        EXPECT_EQ(firstSearchPath() == storagePath(), c.storageFirst) << c.name;
    }
}

TEST_F(AssetsManagerTest, UpdateWithoutBothUrlsOrAZipStartsNothing) {
    struct Case {
        const char* name;
        std::string packageUrl;
        std::string versionUrl;
    };
    const Case cases[] = {
        {"no package", "", server.url("/version.txt")},
        {"not a zip", server.url("/package.tar"), server.url("/version.txt")},
        {"no version file", server.url("/package.zip"), "-"},
    };
    for (const Case& c : cases) {
        make(c.packageUrl, c.versionUrl);
        // make() would replace an empty url with the default, so "-" marks this case and the url
        // is emptied here.
        if (c.versionUrl == "-") {
            manager->setVersionFileUrl("");
        }
        manager->update();
        EXPECT_FALSE(manager->isUpdating()) << c.name;
        pumpFrames(2);
        EXPECT_TRUE(events.empty()) << c.name;
        EXPECT_TRUE(logged("no version file url, or no package url, or the package is not a zip file"))
            << c.name;
    }
    // Counted after all the cases: a rejected update must not have asked for a package.
    EXPECT_EQ(server.requestCount("/package.zip") + server.requestCount("/package.tar"), 0);
}

TEST_F(AssetsManagerTest, AFullUpdateDownloadsUnpacksAndPutsTheStorageFirst) {
    make(server.url("/package.zip")).update();
    pumpUntilDone();

    EXPECT_EQ(finalEvent(), "success");
    const auto progress = progressEvents();
    ASSERT_FALSE(progress.empty());
    // The form is progress-percentage-received-total, so a finished download names the package
    // size twice.
    EXPECT_EQ(progress.back(),
              "progress-100-" + std::to_string(package.size()) + "-" + std::to_string(package.size()));
    EXPECT_EQ(readFile(storage / "scripts" / "game" / "main.lua"), "print('new')");
    EXPECT_EQ(firstSearchPath(), storagePath());
    // A finished install leaves neither the package file nor its record behind; a record without
    // its file would claim a package that isn't there.
    EXPECT_FALSE(fs::exists(manager->temporaryPackagePath()));
    EXPECT_EQ(defaults()->getStringForKey(kDownloaded), "");
    EXPECT_EQ(defaults()->getStringForKey(kCurrent), "1") << "the scripts record the installed version";
    EXPECT_EQ(server.requestCount("/version.txt"), 0) << "the version file is never fetched";
    EXPECT_EQ(server.requestCount("/package.zip"), 1);
}

// The archive holds an entry with the same name as the temporary package. Deleting the package
// after unpacking must not take the installed file with it.
TEST_F(AssetsManagerTest, AnEntryNamedLikeTheDownloadedPackageIsInstalledAndStays) {
    server.serve("/named.zip", {200, ZipPackage::make({{AssetsManager::kTemporaryPackageName, "an asset"}})});
    make(server.url("/named.zip")).update();
    pumpUntilDone();
    EXPECT_EQ(finalEvent(), "success");
    EXPECT_EQ(readFile(storage / AssetsManager::kTemporaryPackageName), "an asset");
}

TEST_F(AssetsManagerTest, ADownloadedPackageOfTheWantedVersionIsUnpackedWithoutADownload) {
    defaults()->setStringForKey(kDownloaded, "2");
    make(server.url("/package.zip"));
    // The stream is a temporary, closed at the end of this statement, so the package is complete
    // on disk before update() looks for it.
    std::ofstream(manager->temporaryPackagePath(), std::ios::binary) << package;
    manager->update();
    pumpUntilDone();
    EXPECT_EQ(finalEvent(), "success");
    EXPECT_EQ(server.requestCount("/package.zip"), 0);
    EXPECT_EQ(readFile(storage / "scripts" / "game" / "main.lua"), "print('new')");
}

// Keeps one rule under watch at each step: when the downloaded record names a version, the
// temporary file holds the whole package of that version. A client that stops between two frames
// can then rely on the record at its next start.
TEST_F(AssetsManagerTest, WhatTheRecordSaysIsDownloadedIsThereAtEveryFrame) {
    const std::string olderPackage = ZipPackage::make({{"scripts/game/main.lua", "print('older')"}});
    const std::map<std::string, std::string> packageOf = {{"1", olderPackage}, {"2", package}};
    struct Case {
        const char* name;
        std::string recorded;
        // The temporary package before the update: "" none, else the version whose it is.
        std::string lying;
        bool blockedInstall;
        std::string outcome;
        int downloads;
    };
    // In the fourth case the record says 2 but there is no file, so the record must be dropped and
    // the package fetched once. In the last, version 1 is both recorded and lying there, and its
    // record has to go before the download of version 2 overwrites the file.
    const Case cases[] = {
        {"an install", "", "", false, "success", 1},
        {"an install that fails", "", "", true, "errorUncompress", 1},
        {"a resumed install", "2", "2", false, "success", 0},
        {"a recorded package that is gone", "2", "", false, "success", 1},
        {"a download over another version's package", "1", "1", false, "success", 1},
    };
    for (const Case& c : cases) {
        events.clear();
        fs::remove_all(storage);
        fs::create_directories(storage);
        // A plain file called scripts stands where the package needs a folder of that name, so
        // unpacking fails after a good download.
        if (c.blockedInstall) {
            std::ofstream(storage / "scripts") << "a file where the package has a folder";
        }
        if (!c.lying.empty()) {
            std::ofstream(storage / AssetsManager::kTemporaryPackageName, std::ios::binary)
                << packageOf.at(c.lying);
        }
        defaults()->setStringForKey(kDownloaded, c.recorded);
        // Its own server: a held reply is held once.
        AssetUpdateServer held;
        held.serve("/package.zip", {200, package, true, 4, true});
        make(held.url("/package.zip")).update();
        // The first frame whose record names a package that isn't there, whole.
        std::string firstMismatch;
        // An empty record claims nothing and passes. Otherwise the file is compared byte for byte
        // with the package of the recorded version, and a missing file reads as empty and so
        // counts as a mismatch. Just the first mismatch is kept, with the outcomes sent up to
        // then.
        const auto recordNamesWhatIsThere = [&] {
            const std::string recorded = defaults()->getStringForKey(kDownloaded);
            if (firstMismatch.empty() && !recorded.empty() &&
                readFile(manager->temporaryPackagePath()) != packageOf.at(recorded)) {
                firstMismatch = recorded + " recorded after " + ::testing::PrintToString(outcomes());
            }
        };
        // The request has arrived but the body is held back, so this looks at the record in the
        // middle of the download, when the file can't be complete. The resumed install makes no
        // request and would wait here in vain.
        if (c.downloads > 0) {
            ASSERT_TRUE(held.waitForRequests("/package.zip", 1)) << c.name;
            recordNamesWhatIsThere();
            held.releaseHeld();
        }
        // Not pumpUntilDone, because the record has to be looked at after each single frame.
        testsupport::waitUntil(
            [&] {
                pumpFrames(1);
                recordNamesWhatIsThere();
                return isFinalEvent(finalEvent()) && !manager->isUpdating();
            },
            std::chrono::seconds(10));

        EXPECT_EQ(firstMismatch, "") << c.name;
        EXPECT_EQ(outcomes(), std::vector<std::string>{c.outcome}) << c.name;
        EXPECT_EQ(held.requestCount("/package.zip"), c.downloads) << c.name;
        EXPECT_EQ(defaults()->getStringForKey(kDownloaded), "") << c.name;
        EXPECT_FALSE(fs::exists(manager->temporaryPackagePath()))
            << c.name << ": the package goes with its record";
        if (c.outcome == "success") {
            EXPECT_EQ(readFile(storage / "scripts" / "game" / "main.lua"), "print('new')") << c.name;
        }
        // The held server ends with this pass of the loop, so the manager that was given its url
        // goes first.
        manager.reset();
    }
}

// Ends an update after its first rename, then after its second, and so on, and starts a new one on
// what each left behind. Once a run lives to its end there was no further rename to stop at, and
// every stopping point has been covered.
TEST_F(AssetsManagerTest, AfterAnUpdateCutShortAnywhereTheNextUpdateSucceedsAtOnce) {
    bool finished = false;
    // The bound of 100 keeps the loop from going on for good if no run lives; the check after the
    // loop then fails.
    for (int renames = 1; !finished && renames < 100; ++renames) {
        fs::remove_all(storage);
        // Each round starts from an installed old file, so the update has something to replace and
        // not just an empty folder to fill.
        fs::create_directories(storage / "scripts" / "game");
        std::ofstream(storage / "scripts" / "game" / "main.lua") << "print('old')";
        defaults()->setStringForKey(kDownloaded, "");
        const std::optional<bool> lived = testsupport::runEndingAfterRenames(renames, [&] {
            make(server.url("/package.zip")).update();
            pumpUntilDone();
        });
        // This tests that the optional holds an answer at all; the answer itself, whether the run
        // lived to its end, is read on the next line.
        ASSERT_TRUE(lived) << renames;
        finished = *lived;

        // The next start of the client: what the ended process wrote is read again.
        CCUserDefault::resetForTesting();
        events.clear();
        // The server counts over all rounds, so the rise from here is what matters. It may be 0: a
        // run that ended after its package was recorded leaves it for the next one to unpack.
        const int downloadsBefore = server.requestCount("/package.zip");
        make(server.url("/package.zip")).update();
        pumpUntilDone();
        EXPECT_EQ(outcomes(), std::vector<std::string>{"success"}) << "ended after rename " << renames;
        EXPECT_LE(server.requestCount("/package.zip") - downloadsBefore, 1) << renames;
        EXPECT_EQ(readFile(storage / "scripts" / "game" / "main.lua"), "print('new')") << renames;
        EXPECT_EQ(defaults()->getStringForKey(kDownloaded), "") << renames;
        EXPECT_FALSE(fs::exists(manager->temporaryPackagePath())) << renames;
        // Staging folders would lie beside the storage folder, not in it, so the parent is
        // searched. A leftover from the run that was cut short must be gone as well.
        for (const auto& entry : fs::directory_iterator(storage.parent_path())) {
            EXPECT_EQ(entry.path().filename().string().find("update-staging"), std::string::npos)
                << renames << ": " << entry.path();
        }
        manager.reset();
    }
    EXPECT_TRUE(finished);
}

TEST_F(AssetsManagerTest, EveryFailureEndsWithItsOneErrorEventAndNothingNewIsLive) {
    AssetUpdateServer::Reply corrupt{200, "PK\x03\x04 not an archive"};
    // Unpacked as named, this entry would land beside the storage folder, which is why the loop
    // looks for outside.lua in the storage's parent.
    AssetUpdateServer::Reply escaping{200, ZipPackage::make({{"../outside.lua", "x"}})};
    AssetUpdateServer::Reply missing{404, "<html>gone</html>"};
    AssetUpdateServer::Reply broken{500, "<html>broken</html>"};
    server.serve("/corrupt.zip", corrupt);
    server.serve("/escaping.zip", escaping);
    server.serve("/missing.zip", missing);
    server.serve("/broken.zip", broken);
    // small picks updateForSmallPackage over update. An empty storageOverride keeps the fixture's
    // folder.
    struct Case {
        const char* name;
        std::string url;
        std::string event;
        bool small;
        std::string digest;
        std::string storageOverride;
    };
    const Case cases[] = {
        {"refused", refusedUrl(), "errorNetwork", false, "", ""},
        {"404", server.url("/missing.zip"), "errorNetwork", false, "", ""},
        {"500 on the small path", server.url("/broken.zip"), "errorNetwork", true, "", ""},
        {"no storage folder", server.url("/package.zip"), "errorCreateFile", false, "",
         "/nonexistent-folder/x"},
        {"corrupt", server.url("/corrupt.zip"), "errorUncompress", false, "", ""},
        {"corrupt on the small path", server.url("/corrupt.zip"), "errorUncompress", true, "", ""},
        {"zip-slip", server.url("/escaping.zip"), "errorUncompress", false, "", ""},
        {"another digest", server.url("/package.zip"), "errorUncompress", false, std::string(64, '0'), ""},
    };
    for (const Case& c : cases) {
        events.clear();
        // The log and the search paths outlast a manager, so both are emptied for the checks below
        // to speak of this case alone.
        foundation::Log::clear();
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths({});
        make(c.url);
        if (!c.storageOverride.empty()) {
            manager->setStoragePath(c.storageOverride.c_str());
        }
        manager->setExpectedPackageSha256(c.digest);
        c.small ? manager->updateForSmallPackage() : manager->update();
        pumpUntilDone();
        // Comparing the whole list proves that one error came and that neither a success nor a
        // second error arrived with it.
        EXPECT_EQ(outcomes(), std::vector<std::string>{c.event}) << c.name;
        EXPECT_FALSE(fs::exists(storage / "scripts")) << c.name;
        EXPECT_FALSE(fs::exists(storage.parent_path() / "outside.lua")) << c.name;
        EXPECT_NE(firstSearchPath(), storagePath()) << c.name;
        EXPECT_EQ(defaults()->getStringForKey(kDownloaded), "") << c.name << ": a bad package is not kept";
        // Compares two truth values, so the line must be there for an unpack error on the normal
        // path and must be missing in the other cases, the small path included.
        EXPECT_EQ(logged("wmq uncompress error "), c.event == "errorUncompress" && !c.small) << c.name;
    }
}

TEST_F(AssetsManagerTest, APackagePastItsLimitIsOneNetworkErrorAndNoMoreOfItIsWritten) {
    // Read before any limit is set, so this is the default.
    EXPECT_EQ(make(server.url("/package.zip")).getMaxPackageBytes(),
              foundation::HttpReplyLimits::assetPackage);
    testsupport::LoopbackHttpServer endlessServer;
    testsupport::HttpReply endless;
    // The body has no end of its own, so the download can finish only by being given up.
    endless.endlessBody = true;
    endlessServer.reply("GET", "/endless.zip", endless);
    testsupport::HttpReply declared = endless;
    // 2^40 bytes is 1099511627776, too large for a 32-bit int; the shift therefore has to be done
    // in size_t.
    declared.headers = {{"Content-Length", std::to_string(std::size_t{1} << 40)}};
    endlessServer.reply("GET", "/declared.zip", declared);
    struct Case {
        const char* name;
        std::string url;
        bool small;
    };
    const Case cases[] = {
        {"an endless package", endlessServer.url("/endless.zip"), false},
        {"an endless package on the small path", endlessServer.url("/endless.zip"), true},
        {"a terabyte declared", endlessServer.url("/declared.zip"), false},
    };
    // 1024 * 1024 = 1048576, the number in the log line expected below; changing one means
    // changing the other.
    constexpr std::size_t limit = 1024 * 1024;
    for (const Case& c : cases) {
        events.clear();
        foundation::Log::clear();
        make(c.url).setMaxPackageBytes(limit);
        c.small ? manager->updateForSmallPackage() : manager->update();
        pumpUntilDone();
        // Two more frames give a second event, if one were waiting, the chance to show up.
        pumpFrames(2);
        EXPECT_EQ(outcomes(), std::vector<std::string>{"errorNetwork"}) << c.name;
        EXPECT_TRUE(logged("the package is larger than 1048576 bytes: the download was given up")) << c.name;
        // A partial file may stay or be removed; what counts is that it didn't grow past the
        // limit.
        if (fs::exists(manager->temporaryPackagePath())) {
            EXPECT_LE(fs::file_size(manager->temporaryPackagePath()), limit) << c.name;
        }
        EXPECT_EQ(defaults()->getStringForKey(kDownloaded), "") << c.name;
        EXPECT_FALSE(fs::exists(storage / "scripts")) << c.name;
    }
}

TEST_F(AssetsManagerTest, AMatchingDigestAndAReplyWithoutLengthStillInstall) {
    server.serve("/unsized.zip", {200, package, false});
    make(server.url("/unsized.zip"));
    manager->setExpectedPackageSha256(ZipPackage::sha256Hex(package));
    manager->update();
    pumpUntilDone();
    // All events are compared, not just the outcomes, so a single progress event would fail this.
    // Without a length there is no total to work a percentage from.
    EXPECT_EQ(events, std::vector<std::string>{"success"}) << "no length, no percentages";
}

// Wanted and current are both 1 and the url has no .zip ending. update() needs a zip url, but this
// path still downloads and installs, and leaves the downloaded record empty.
TEST_F(AssetsManagerTest, TheSmallPackagePathTakesAnyUrlAndKeepsNoVersions) {
    defaults()->setStringForKey(kWanted, "1");  // no new version: the small path does not care
    server.serve("/small", {200, package});
    make(server.url("/small")).updateForSmallPackage();
    pumpUntilDone();
    EXPECT_EQ(finalEvent(), "success");
    EXPECT_EQ(server.requestCount("/small"), 1);
    EXPECT_EQ(firstSearchPath(), storagePath());
    EXPECT_EQ(defaults()->getStringForKey(kDownloaded), "");
}

TEST_F(AssetsManagerTest, ProgressIsSentOncePerNewPercentageOfEachDownload) {
    make(server.url("/package.zip"));
    AssetsManager::DownloadProgress first;
    // The two 0.0 reports send nothing, 5 is sent once although it is reported twice, and 12 and
    // 100 follow, which makes three events from six reports.
    for (double received : {0.0, 0.0, 5.0, 5.0, 12.0, 100.0}) {
        manager->reportProgress(first, 100, received);
    }
    manager->reportProgress(first, 0, 50);  // no length known
    // The last percentage sent lives in the DownloadProgress, so a new one reports 100 again: 200
    // of 200 gives progress-100-200-200.
    AssetsManager::DownloadProgress second;
    manager->reportProgress(second, 200, 200);
    // One message is handed over a frame, so ten frames are more than the four expected events
    // need.
    pumpFrames(10);
    EXPECT_EQ(events, (std::vector<std::string>{"progress-5-5-100", "progress-12-12-100",
                                                "progress-100-100-100", "progress-100-200-200"}));
}

TEST_F(AssetsManagerTest, ASecondUpdateWhileOneRunsIsIgnored) {
    server.serve("/held.zip", {200, package, true, 4, true});
    make(server.url("/held.zip")).update();
    // The request proves that the first update is in the middle of its download; without this wait
    // the calls below might come too early to test anything.
    ASSERT_TRUE(server.waitForRequests("/held.zip", 1));
    manager->update();
    manager->updateForSmallPackage();
    EXPECT_TRUE(manager->isUpdating());
    server.releaseHeld();
    pumpUntilDone();
    EXPECT_EQ(finalEvent(), "success");
    EXPECT_EQ(server.requestCount("/held.zip"), 1);

    // With the first run over, the same manager must accept another. The reply was held once and
    // is now sent without a release.
    defaults()->setStringForKey(kWanted, "3");
    events.clear();
    manager->update();
    pumpUntilDone();
    EXPECT_EQ(finalEvent(), "success");
    EXPECT_EQ(server.requestCount("/held.zip"), 2);
}

TEST_F(AssetsManagerTest, AStoragePathChangedDuringADownloadAppliesToTheNextUpdate) {
    const fs::path later = homePath() / "later";
    fs::create_directories(later);
    server.serve("/held.zip", {200, package, true, 4, true});
    make(server.url("/held.zip")).update();
    ASSERT_TRUE(server.waitForRequests("/held.zip", 1));
    // The run in progress keeps the folder it started with for the package, the unpacked files and
    // the search path, so later must still be empty when it ends.
    manager->setStoragePath(later.c_str());
    server.releaseHeld();
    pumpUntilDone();

    EXPECT_EQ(finalEvent(), "success");
    EXPECT_EQ(readFile(storage / "scripts" / "game" / "main.lua"), "print('new')");
    EXPECT_EQ(firstSearchPath(), storagePath()) << "the folder the package went into";
    EXPECT_FALSE(fs::exists(storage / AssetsManager::kTemporaryPackageName)) << "no package left behind";
    EXPECT_TRUE(fs::is_empty(later));

    // The second update starts after the change and so goes into the new folder, which also moves
    // to the front of the search paths.
    defaults()->setStringForKey(kWanted, "3");
    events.clear();
    manager->update();
    pumpUntilDone();
    EXPECT_EQ(finalEvent(), "success");
    EXPECT_EQ(readFile(later / "scripts" / "game" / "main.lua"), "print('new')");
    EXPECT_EQ(firstSearchPath(), later.string() + "/");
    EXPECT_FALSE(fs::exists(later / AssetsManager::kTemporaryPackageName));
}

TEST_F(AssetsManagerTest, AVersionCheckDuringADownloadDoesNotRenameTheDownloadedPackage) {
    server.serve("/held.zip", {200, package, true, 4, true});
    make(server.url("/held.zip")).update();
    ASSERT_TRUE(server.waitForRequests("/held.zip", 1));
    // The wanted version becomes 3 while version 2's package is on its way. checkUpdate sees 3
    // against 1 and returns true, but must not change what the running download is recorded as.
    defaults()->setStringForKey(kWanted, "3");
    ASSERT_TRUE(manager->checkUpdate());
    server.releaseHeld();
    // Waits without pumping frames, so the worker ends while its messages are still queued and the
    // loop below can look at the record between them.
    testsupport::waitUntil([this] { return !manager->isUpdating(); }, std::chrono::seconds(10),
                           std::chrono::milliseconds(5));
    // One message a frame: the record stands between the download and the install.
    std::set<std::string> recorded;
    // A set is enough, since what matters is which values ever appeared: empty before and after, 2
    // in between. A 3 would mean that the wanted version was read again when the download ended.
    // The bound of 200 frames stops the loop if no final event comes.
    for (int frame = 0; frame < 200 && !isFinalEvent(finalEvent()); ++frame) {
        pumpFrames(1);
        recorded.insert(defaults()->getStringForKey(kDownloaded));
    }
    EXPECT_EQ(finalEvent(), "success");
    EXPECT_EQ(recorded, (std::set<std::string>{"", "2"})) << "the package downloaded is version 2's";
}

TEST_F(AssetsManagerTest, DestroyingTheManagerStopsItsWorkerAndDropsItsMessages) {
    server.serve("/held.zip", {200, package, true, 4, true});
    make(server.url("/held.zip")).update();
    ASSERT_TRUE(server.waitForRequests("/held.zip", 1));
    // The reply is still held, so the destructor has to end a worker that is waiting for data, and
    // nothing may reach the handler in the frames after it.
    manager.reset();
    pumpFrames(5);
    EXPECT_TRUE(outcomes().empty());
    EXPECT_EQ(releases, std::vector<int>{3}) << "the handler goes with its manager";

    // Messages waiting for their frames when the manager goes.
    make(server.url("/package.zip")).update();
    // This time the worker has finished but no frame has run, so its messages lie in the queue
    // when the manager is destroyed.
    testsupport::waitUntil([this] { return !manager->isUpdating(); }, std::chrono::seconds(10),
                           std::chrono::milliseconds(5));
    // Leaves the list empty, so an event found after the frames below can only come from the
    // destroyed manager.
    events.clear();
    manager.reset();
    pumpFrames(20);
    EXPECT_TRUE(events.empty());
}

}  // namespace
