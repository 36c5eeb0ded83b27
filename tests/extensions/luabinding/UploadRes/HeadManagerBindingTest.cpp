/*
 * Drives the avatar manager from Lua, with a simulated picture picker and a local HTTP server in
 * place of the user and the real service. The Lua function record collects the arguments of each
 * callback, and joinedCalls returns them as one text, with arguments parted by colons and calls by
 * commas. Files in the cache folder and the requests the server received show what the manager did
 * natively. A server reply has to be set before the script call that leads to its request.
 */
#include <gtest/gtest.h>

#include "CCImage.h"
#include "CCSprite.h"
#include "extensions/src/ImagePicker/PngEncoder.h"
#include "extensions/src/upload/HeadFileInfo.h"
#include "runtime/foundation/FileManager.h"
#include "runtime/uikit/UIDevice.h"
#include "tests/extensions/luabinding/UploadRes/UploadResFixture.h"
#include "tolua++.h"

using HeadManagerBindingTest = UploadResFixture;
using uikit::UIImagePickerController;

TEST_F(HeadManagerBindingTest, APickedPictureIsStoredReducedAndUploadedWithTheHandlerToldEachStep) {
    struct Case {
        const char* name;
        int width, height;
        testsupport::HttpReply reply;
        const char* calls;
        int storedWidth, storedHeight;
        const char* storedFile;
        bool pngYieldsNothing;
    } cases[] = {
        {"large picture", 1000, 500, namedReply("diy_7_300"), "true:BegainUploadPlayerHead,true:diy_7_300",
         640, 640, "diy_7_300.png", false},
        {"small picture", 600, 400, namedReply("diy_7_301"), "true:BegainUploadPlayerHead,true:diy_7_301",
         600, 400, "diy_7_301.png", false},
        {"server failure", 20, 20, statusReply(500), "true:BegainUploadPlayerHead,false:nil", 20, 20,
         "head7.png", false},
        {"PNG encoding yields nothing: JPEG", 1000, 500, namedReply("diy_7_302"),
         "true:BegainUploadPlayerHead,true:diy_7_302", 640, 640, "diy_7_302.png", true},
    };
    for (const Case& c : cases) {
        server_.reply("POST", "/storage/save_avatar", c.reply);
        const std::string picked = homePath().string() + "/picked.png";
        writeFile(picked, pngOfSize(c.width, c.height));
        // Switched on only after the picked file is written, so making the test picture cannot be
        // affected by it.
        PngEncoder::setFailingForTesting(c.pngYieldsNothing);
        // Empties calls, so each case is judged by its own callbacks alone.
        ASSERT_TRUE(run("calls = {} HeadManager:sharedManager():openPickLocalPic(7, record)")) << c.name;
        ASSERT_TRUE(UIImagePickerController::userPicksImage(picked)) << c.name;

        PngEncoder::setFailingForTesting(false);
        // Both callbacks are expected by now: the start of the upload and its result.
        EXPECT_EQ(joinedCalls(), c.calls) << c.name;
        cocos2d::CCImage stored;
        ASSERT_TRUE(stored.initWithImageFileThreadSafe((cacheDir_ + c.storedFile).c_str())) << c.name;
        EXPECT_EQ(stored.getWidth(), c.storedWidth) << c.name;
        EXPECT_EQ(stored.getHeight(), c.storedHeight) << c.name;
        const std::string storedBytes =
            foundation::FileManager::contentsAtPath(cacheDir_ + c.storedFile).value_or("");
        // A JPEG starts with the bytes FF D8 and a PNG with 89 and "P". The fallback changes the
        // content but not the .png ending of the file.
        EXPECT_EQ(storedBytes.substr(0, 2), c.pngYieldsNothing ? "\xFF\xD8" : "\x89P") << c.name;
        const std::vector<testsupport::HttpRequest> requests = server_.requests();
        ASSERT_FALSE(requests.empty()) << c.name;
        // The declared type is the same for the JPEG case.
        EXPECT_EQ(requests.back().header("content-type").value_or(""), "image/x-png") << c.name;
        // Removes the stored file, so that no later case can find one it did not write.
        std::filesystem::remove(cacheDir_ + c.storedFile);
    }
    const auto& closed = UIImagePickerController::closedPickersForTesting();
    // One closed picker for each case, in order. The first shows that the picker slides in but
    // goes away without animation.
    ASSERT_EQ(closed.size(), 4u);
    EXPECT_EQ(closed[0].presentation, UIImagePickerController::Presentation::Modal);
    EXPECT_TRUE(closed[0].presentedAnimated);
    EXPECT_FALSE(closed[0].dismissedAnimated);
}

TEST_F(HeadManagerBindingTest, OnAnIPadThePickerOpensInAPopoverAndACancelTellsTheScriptNothing) {
    // The model is set before the picker opens, because it decides between a popover and the modal
    // form seen in the first test.
    uikit::UIDevice::currentDevice().setModelForTesting("iPad Air");
    ASSERT_TRUE(run("HeadManager:sharedManager():openPickLocalPic(7, record)"));
    UIImagePickerController* picker = UIImagePickerController::presented();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->presentation(), UIImagePickerController::Presentation::Popover);
    EXPECT_EQ(picker->popoverRect().origin.x, 120);
    EXPECT_EQ(picker->popoverRect().origin.y, 0);
    EXPECT_EQ(picker->popoverRect().size.width, 150);
    EXPECT_EQ(picker->popoverRect().size.height, 320);
    EXPECT_TRUE(picker->allowsEditing);

    ASSERT_TRUE(UIImagePickerController::userCancels());
    EXPECT_EQ(UIImagePickerController::presented(), nullptr);
    // A cancel ends without any callback, stored file or request, so a script must not wait for an
    // answer.
    EXPECT_EQ(joinedCalls(), "");
    EXPECT_FALSE(exists(cacheDir_ + "head7.png"));
    EXPECT_EQ(server_.requestCount(), 0u);
}

TEST_F(HeadManagerBindingTest, DeletionCountsAnyCompletedReplyAndRefusesNamesOutsideTheCache) {
    // Player 9 has a small and a large picture. keep.png lies outside the cache folder, where a
    // name beginning with "../" could lead.
    writeFile(cacheDir_ + "diy_9_1.png", "x");
    writeFile(cacheDir_ + "diy_9_1_hd.png", "x");
    writeFile(foundation::Home::documentsPath() + "/keep.png", "x");
    server_.reply("GET", "/storage/delete_avatar", statusReply(404));
    ASSERT_TRUE(
        run("loaded = false\n"
            "local avatars = HeadManager:sharedManager()\n"
            "avatars:loadPlayerHeadRes(function() loaded = true end)\n"
            "avatars:deletePlayerHead('../keep', 9)\n"
            "avatars:deletePlayerHead('diy_9_1', 9)"));
    EXPECT_TRUE(boolean("loaded"));
    const std::vector<testsupport::HttpRequest> requests = server_.requests();
    // Two deletions were asked for but one request arrived, so the refused name never got as far
    // as the server.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    // Both files go although the server answered 404: a completed reply is enough, whatever its
    // status.
    EXPECT_FALSE(exists(cacheDir_ + "diy_9_1.png"));
    EXPECT_FALSE(exists(cacheDir_ + "diy_9_1_hd.png"));
    EXPECT_TRUE(exists(foundation::Home::documentsPath() + "/keep.png"));
    EXPECT_EQ(HeadManager::sharedManager()->recordForPlayer(9), nullptr);
}

TEST_F(HeadManagerBindingTest, ALargeAvatarIsFetchedOnceAndAnsweredAsASpriteOfThePicturesSize) {
    // The cached small picture is 4 by 4 and the served one 30 by 20, so the size of the sprite
    // tells which of them was used.
    writeFile(cacheDir_ + "diy_9_1.png", pngOfSize(4, 4));
    server_.reply("POST", "/storage/get_avatar", namedReply("diy_9_1", pngOfSize(30, 20)));
    ASSERT_TRUE(
        run("local avatars = HeadManager:sharedManager()\n"
            "avatars:checkPlayerHdHead(8, record)\n"
            "avatars:loadPlayerHeadRes(function() end)\n"
            "local function answer(ok, sprite) record(ok, tolua.type(sprite)) big = sprite end\n"
            "avatars:checkPlayerHdHead(9, answer)\n"
            "avatars:checkPlayerHdHead(9, answer)"));
    // Player 8 has no cached picture and gets false with no request sent. Both questions about
    // player 9 get a sprite.
    EXPECT_EQ(joinedCalls(), "false:nil,true:CCSprite,true:CCSprite");
    const std::vector<testsupport::HttpRequest> requests = server_.requests();
    // The second question about player 9 is answered from the stored _hd file, so a single request
    // is enough.
    ASSERT_EQ(requests.size(), 1u);
    // The server id is 0 because this script never calls setServerId.
    EXPECT_EQ(requests[0].target, "/storage/get_avatar?server_id=0&id=9&type=1");
    EXPECT_TRUE(exists(cacheDir_ + "diy_9_1_hd.png"));
    EXPECT_EQ(HeadManager::sharedManager()->recordForPlayer(9)->getHdFileName(), "diy_9_1_hd");

    lua_getglobal(L(), "big");
    // The void pointer is turned into CCObject first, as ModuleFixture::global does, and only then
    // into the sprite class.
    auto* sprite =
        static_cast<cocos2d::CCSprite*>(static_cast<cocos2d::CCObject*>(tolua_tousertype(L(), -1, nullptr)));
    lua_pop(L(), 1);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize().width, 30);
    EXPECT_EQ(sprite->getContentSize().height, 20);
}

TEST_F(HeadManagerBindingTest, ArgumentErrorsAndAStaleSharedManager) {
    EXPECT_NE(errorOf("HeadManager:sharedManager():setServerId('x')").find("error in function 'setServerId'"),
              std::string::npos);
    EXPECT_NE(errorOf("HeadManager:sharedManager():checkPlayerHdHead(1, 2)").find("[not function]"),
              std::string::npos);
    // Deleting the shared manager from a script also clears the shared instance. The handle left
    // in stale must then raise an error rather than reach the destroyed object.
    ASSERT_TRUE(run("stale = HeadManager:sharedManager() stale:delete()"));
    EXPECT_EQ(HeadManager::existingManager(), nullptr);
    EXPECT_NE(errorOf("stale:setServerId(3)"), "<no error>");
    // A manager made with new belongs to the script, which can use and delete it after the shared
    // one is gone.
    EXPECT_EQ(
        errorOf("local own = HeadManager:new() own:setServerId(3) own:startLoadPlayerHead() own:delete()"),
        "<no error>");
}
