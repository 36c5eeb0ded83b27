#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "CCSprite.h"
#include "CCString.h"
#include "CCTextureCache.h"
#include "extensions/src/upload/HeadCacheFolder.h"
#include "extensions/src/upload/HeadFileInfo.h"
#include "extensions/src/upload/HeadManager.h"
#include "tests/extensions/src/upload/AvatarFixture.h"

using cocos2d::CCSprite;
using cocos2d::CCTextureCache;

namespace {

cocos2d::CCScheduler* scheduler() {
    return cocos2d::CCDirector::sharedDirector()->getScheduler();
}

// The frames of one poll interval: a timer's first frame starts its count, as the engine's do.
void passPollInterval() {
    scheduler()->update(0);
    scheduler()->update(HeadManager::kPollInterval);
}

bool pollScheduled(HeadManager* manager) {
    return scheduler()->isScheduledForTesting(schedule_selector(HeadManager::checkChangeHead), manager);
}

}  // namespace

// The number may run to the end of the name, so "diy_12" still gives 12, and a leading space or a
// minus sign is accepted. No separator, no digits, or a number too large for an int, such as
// 99999999999, all give 0, so 0 means that no player was found.
TEST(HeadManagerNamesTest, PlayerIdIsTheNumberBetweenTheFirstTwoSeparators) {
    struct Case {
        const char* name;
        int playerId;
    } cases[] = {
        {"", 0},          {"diy_12_100", 12}, {"diy_12", 12}, {"diy_ 12_x", 12},
        {"diy_-5_1", -5}, {"diy_abc_1", 0},   {"diy12", 0},   {"diy_99999999999_1", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HeadManager::getPlayerIdByFileName(c.name), c.playerId) << c.name;
    }
}

using HeadManagerTest = AvatarFixture;

TEST_F(HeadManagerTest, CacheScanMergesEachPlayersPicturesAndSkipsOtherFiles) {
    for (const char* name :
         {"diy_7_123.png", "diy_7_123_hd.png", "diy_8_5.PNG", "head7.png", "diy_9.png", "7", "7_hd",
          "diy_10_44.png.tmp", "diy_11_6.png", "diy_12_77_hd.png", "diy_13_20.png", "diy_13_90_hd.png"}) {
        writeFile(cacheDir_ + name, "");
    }
    HeadManager* avatars = manager();
    avatars->addCachedHeads(HeadCacheFolder::readAllHeadFilesFromDir(cacheDir_));

    EXPECT_EQ(avatars->recordCount(), 4u);
    HeadFileInfo* seven = avatars->recordForPlayer(7);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->getFileName(), "diy_7_123");
    EXPECT_EQ(seven->getHdFileName(), "diy_7_123_hd");
    EXPECT_EQ(seven->getTimeStamp(), "123");
    ASSERT_NE(avatars->recordForPlayer(11), nullptr);
    EXPECT_EQ(avatars->recordForPlayer(11)->getFileName(), "diy_11_6");
    // A large picture alone dates its record; beside a normal one, the normal one's date stands.
    HeadFileInfo* twelve = avatars->recordForPlayer(12);
    ASSERT_NE(twelve, nullptr);
    EXPECT_EQ(twelve->getFileName(), "");
    EXPECT_EQ(twelve->getHdFileName(), "diy_12_77_hd");
    EXPECT_EQ(twelve->getTimeStamp(), "77");
    ASSERT_NE(avatars->recordForPlayer(13), nullptr);
    EXPECT_EQ(avatars->recordForPlayer(13)->getTimeStamp(), "20");
}

TEST_F(HeadManagerTest, TheFiftyFirstRecordIsRefusedWithItsFiles) {
    HeadManager* avatars = manager();
    for (int player = 1; player <= 50; ++player) {
        HeadFileInfo* record = HeadFileInfo::create();
        // Distinct ids from 1 to 50 give each record a slot of its own, which fills the registry
        // exactly to its limit.
        record->setPlayerId(player);
        avatars->addHeadRes(record, player);
    }
    writeFile(cacheDir_ + "diy_51_1.png", "x");
    writeFile(cacheDir_ + "diy_51_1_hd.png", "x");
    HeadFileInfo* refused = HeadFileInfo::create();
    // The record carries bare names, and the refusal adds ".png" to each to find the files to
    // delete. Without that deletion, pictures that no record points to would stay in the cache
    // folder.
    refused->setFileName("diy_51_1");
    refused->setHdFileName("diy_51_1_hd");
    avatars->addHeadRes(refused, 51);

    EXPECT_EQ(avatars->recordCount(), 50u);
    EXPECT_EQ(avatars->recordForPlayer(51), nullptr);
    EXPECT_FALSE(exists(cacheDir_ + "diy_51_1.png"));
    EXPECT_FALSE(exists(cacheDir_ + "diy_51_1_hd.png"));
}

// The time stamp decides which of the two files survives: 200 against 100 replaces the old
// picture, 100 against 100 discards the download. In both cases the pending name is cleared, so
// the same download is not taken over twice.
TEST_F(HeadManagerTest, TakingOverADownloadReplacesTheOldFilesOnlyForANewTimeStamp) {
    struct Case {
        const char* name;
        const char* downloaded;
        const char* fileNameAfter;
        bool oldFileKept;
        bool downloadKept;
    } cases[] = {
        {"newer picture", "diy_3_200", "diy_3_200", false, true},
        {"same time stamp", "diy_3x_100", "diy_3_100", true, false},
    };
    for (const Case& c : cases) {
        writeFile(cacheDir_ + "diy_3_100.png", "old");
        writeFile(cacheDir_ + std::string(c.downloaded) + ".png", "new");
        HeadFileInfo* record = HeadFileInfo::create();
        record->setFileName("diy_3_100");
        record->setTimeStamp("100");
        record->setNewDownLoadFileName(c.downloaded);
        record->reloadFileName(cacheDir_);

        EXPECT_EQ(record->getFileName(), c.fileNameAfter) << c.name;
        EXPECT_EQ(record->getNewDownLoadFileName(), "") << c.name;
        EXPECT_EQ(exists(cacheDir_ + "diy_3_100.png"), c.oldFileKept) << c.name;
        EXPECT_EQ(exists(cacheDir_ + std::string(c.downloaded) + ".png"), c.downloadKept) << c.name;
        // The first case leaves "diy_3_200.png" behind, so the folder is emptied and made again
        // before the next case.
        std::filesystem::remove_all(cacheDir_);
        std::filesystem::create_directories(cacheDir_);
    }
}

TEST_F(HeadManagerTest, StartingWithoutWaitingSpritesNeitherPollsNorSchedules) {
    HeadManager* avatars = manager();
    avatars->startLoadPlayerHead();
    EXPECT_FALSE(pollScheduled(avatars));
    EXPECT_EQ(server_.requestCount(), 0u);
}

// The sprite starts with picture 100 and the server answers with picture 200. The worker only
// notes the new name in the record; the sprite, the record's current name and the waiting list
// change at the poll.
TEST_F(HeadManagerTest, ALandedDownloadSwapsTheTextureOfTheWaitingSpritesAtThePoll) {
    server_.reply("POST", "/storage/get_avatar", avatarReply("diy_12_200", pngOfSize(4, 4)));
    HeadManager* avatars = manager();
    CCSprite* sprite = CCSprite::create();
    // A sprite from create() is autoreleased. The extra reference keeps it readable after the
    // manager has dropped it from the waiting list, and is given back at the end of the test.
    sprite->retain();
    avatars->createHeadSprite(sprite, "diy_12_100", true);
    // The tag holds the player id taken from the image name, here 12 from "diy_12_100".
    EXPECT_EQ(sprite->getTag(), 12);
    avatars->startLoadPlayerHead();
    EXPECT_TRUE(pollScheduled(avatars));

    // The scheduler has not moved yet, so this shows the download landing without any help from
    // the poll.
    ASSERT_TRUE(eventually([&] { return !avatars->recordForPlayer(12)->getNewDownLoadFileName().empty(); }));
    const std::vector<testsupport::HttpRequest> requests = server_.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/storage/get_avatar?server_id=0&id=12&type=0");

    passPollInterval();
    const std::string path = cacheDir_ + "diy_12_200.png";
    EXPECT_NE(sprite->getTexture(), nullptr);
    // textureForKey only looks a texture up and loads nothing, so equality means that the sprite
    // shows the very texture cached under the new file's path.
    EXPECT_EQ(sprite->getTexture(), CCTextureCache::sharedTextureCache()->textureForKey(path.c_str()));
    EXPECT_EQ(avatars->recordForPlayer(12)->getFileName(), "diy_12_200");
    // With the last waiting player served, the poll removes itself from the scheduler.
    EXPECT_EQ(avatars->waitingPlayerCount(), 0u);
    EXPECT_FALSE(pollScheduled(avatars));
    sprite->release();
}

// The poll compares a player's record with the image id its first sprite holds as user object.
TEST_F(HeadManagerTest, RegisteredSpritesHoldTheirImageIdAsUserObject) {
    HeadManager* avatars = manager();
    const auto imageIdOf = [](CCSprite* sprite) {
        auto* imageId = dynamic_cast<cocos2d::CCString*>(sprite->getUserObject());
        return imageId != nullptr ? std::string(imageId->getCString()) : std::string("(none)");
    };
    CCSprite* created = CCSprite::create();
    avatars->createHeadSprite(created, "diy_6_40", true);
    CCSprite* updated = CCSprite::create();
    avatars->updatePlayerHead(updated, "diy_8_41", 8);
    CCSprite* uploaded = CCSprite::create();
    uploaded->setTag(9);
    avatars->updateMyHeadWhenUploadSucessed(uploaded, "diy_9_42", 9);
    CCSprite* hero = CCSprite::create();
    avatars->createHeadSprite(hero, "hero_3", true);
    EXPECT_EQ(imageIdOf(created), "diy_6_40");
    EXPECT_EQ(imageIdOf(updated), "diy_8_41");
    EXPECT_EQ(imageIdOf(uploaded), "diy_9_42");
    EXPECT_EQ(imageIdOf(hero), "(none)");
}

// A failure also ends the wait: the poll sees the error flag, lets the sprites go and stops. The
// texture is still null because the sprite was created without one.
TEST_F(HeadManagerTest, AFailedDownloadDropsTheSpritesAndKeepsTheirTexture) {
    server_.reply("POST", "/storage/get_avatar", testsupport::HttpReply{500, {}, "busy", {}});
    HeadManager* avatars = manager();
    CCSprite* sprite = CCSprite::create();
    sprite->retain();
    avatars->createHeadSprite(sprite, "diy_5_1", true);
    avatars->startLoadPlayerHead();
    ASSERT_TRUE(eventually([&] { return avatars->recordForPlayer(5)->getIsDownLoadError(); }));

    passPollInterval();
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(avatars->waitingPlayerCount(), 0u);
    EXPECT_FALSE(pollScheduled(avatars));
    sprite->release();
}

// The name must start with "diy_", so "hero_diy_3_1" fails although it contains the prefix, and
// the flag must be set as well. The accepted case comes last because one manager serves all the
// cases and the waiting count would otherwise stay at 1.
TEST_F(HeadManagerTest, SpritesThatAreNoUploadedAvatarStayUnregistered) {
    struct Case {
        const char* imageId;
        bool flag;
        bool registered;
    } cases[] = {
        {"hero_diy_3_1", true, false},
        {"head_3_1", true, false},
        {"diy_3_1", false, false},
        {"diy_3_1", true, true},
    };
    HeadManager* avatars = manager();
    for (const Case& c : cases) {
        CCSprite* sprite = CCSprite::create();
        // The same sprite comes back whether or not it was registered, so callers can use the
        // result without checking.
        EXPECT_EQ(avatars->createHeadSprite(sprite, c.imageId, c.flag), sprite) << c.imageId;
        EXPECT_EQ(avatars->waitingPlayerCount(), c.registered ? 1u : 0u) << c.imageId << " " << c.flag;
        EXPECT_EQ(sprite->getTag(), c.registered ? 3 : cocos2d::kCCNodeTagInvalid) << c.imageId;
    }
}

TEST_F(HeadManagerTest, DeletingTheSharedManagerStopsItsWorkAndClearsTheSharedPointer) {
    // The server takes the request and never answers: the worker is inside a stalled download.
    server_.holdRequests();
    HeadManager* avatars = manager();
    CCSprite* sprite = CCSprite::create();
    avatars->createHeadSprite(sprite, "diy_4_1", true);
    avatars->startLoadPlayerHead();
    ASSERT_TRUE(server_.waitForRequests(1));

    const auto start = std::chrono::steady_clock::now();
    delete avatars;
    const auto held = std::chrono::steady_clock::now() - start;

    EXPECT_LT(held, std::chrono::milliseconds(300)) << "the stalled transfer is cancelled, not waited for";
    EXPECT_EQ(HeadManager::existingManager(), nullptr);
    EXPECT_FALSE(
        scheduler()->isScheduledForTesting(schedule_selector(HeadManager::checkChangeHead), avatars));
    EXPECT_FALSE(exists(cacheDir_ + "4")) << "the cancelled download leaves no temporary file";
}

// A manager built with new is separate from the shared one: it has no registries, sends no request
// and leaves the shared pointer null, even after calls that would start work on the shared
// manager.
TEST_F(HeadManagerTest, AManagerMadeByScriptHasNoRegistriesAndIgnoresCalls) {
    auto* own = new HeadManager();
    CCSprite* sprite = CCSprite::create();
    own->createHeadSprite(sprite, "diy_3_1", true);
    own->startLoadPlayerHead();
    own->deletePlayerHead("diy_3_1", 3);
    EXPECT_FALSE(own->hasRegistries());
    EXPECT_EQ(own->waitingPlayerCount(), 0u);
    EXPECT_EQ(server_.requestCount(), 0u);
    EXPECT_EQ(HeadManager::existingManager(), nullptr);
    delete own;
}
