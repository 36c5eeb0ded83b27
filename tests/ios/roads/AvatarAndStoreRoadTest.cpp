#include <fstream>
#include <string>
#include <vector>

#include "tests/ios/roads/RoadTest.h"
#include "tests/support/http/LoopbackHttpServer.h"

namespace {

// The game's own servers beside the platform's: the avatar server, and the store's products.
class AvatarAndStoreRoadTest : public RoadTest {
protected:
    testsupport::LoopbackHttpServer avatarServer;
};

TEST_F(AvatarAndStoreRoadTest, APictureThePlayerPicksIsUploadedAsTheAvatar) {
    testsupport::HttpReply named;
    named.headers = {{"file_name", "diy_7_300"}};
    avatarServer.reply("POST", "/storage/save_avatar", named);
    const std::filesystem::path picture = bundlePath.parent_path() / "my photo.png";
    std::filesystem::copy_file(ROAD_PICTURE, picture);
    start("HEAD_URL = '" + avatarServer.url("/storage") +
          "'\n"
          "local scene = CCScene:create()\n"
          "scene:addChild(CCLayer:create())\n"
          "CCDirector:sharedDirector():runWithScene(scene)\n"
          "HeadManager:sharedManager():openPickLocalPic(7, function(ok, name)\n"
          "    print('road: avatar upload ' .. tostring(ok) .. ' ' .. tostring(name))\n"
          "end)\n");

    const roads::Screen picking = waitFor(
        [](const roads::Screen& seen) { return seen.photoPicker.has_value(); }, "the photo picker opens");
    EXPECT_NE(picking.photoPicker->find("photo library"), std::string::npos) << *picking.photoPicker;
    client().run("photo " + (bundlePath.parent_path() / "not there.png").string());
    waitForLog("photo: no picture file at");
    client().run("photo " + picture.string());
    waitForLog("road: avatar upload true BegainUploadPlayerHead");
    waitForLog("road: avatar upload true diy_7_300");
    EXPECT_FALSE(client().screen().photoPicker) << "the picker closes";
    const std::vector<testsupport::HttpRequest> uploads = avatarServer.requests();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].method, "POST");
    EXPECT_EQ(uploads[0].target.substr(0, 20), "/storage/save_avatar");
    EXPECT_EQ(uploads[0].body.substr(0, 8), "\x89PNG\r\n\x1a\n") << "the picture as a PNG";
}

TEST_F(AvatarAndStoreRoadTest, AProductTheStoreListsIsLoadedAndBought) {
    std::ofstream(bundlePath / "StoreProducts.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array><dict>"
           "<key>productIdentifier</key><string>gem.6</string><key>localizedTitle</key><string>6 "
           "Gems</string>"
           "<key>localizedDescription</key><string>A handful</string><key>price</key><real>6</real>"
           "<key>priceLocale</key><string>zh_CN@currency=CNY</string></dict></array></plist>\n";
    start(
        "local store = CCStore:sharedStore()\n"
        "store:postInitWithTransactionListenerLua(function(event)\n"
        "    local t = event.transaction\n"
        "    print('road: transaction ' .. t.state .. ' ' .. t.productIdentifier)\n"
        "    if t.state ~= 'purchasing' then store:finishTransactionLua(t.transactionIdentifier) end\n"
        "end)\n"
        "print('road: bought before loading ' .. tostring(store:purchase('gem.6')))\n"
        "store:loadProductsLua({'gem.6', 'gem.none'}, function(answer)\n"
        "    for _, p in ipairs(answer.products) do\n"
        "        print(string.format('road: product %s %s %s %s', p.productIdentifier, p.localizedTitle,\n"
        "            p.price, p.priceLocale))\n"
        "    end\n"
        "    for _, id in ipairs(answer.invalidProductsId) do print('road: invalid ' .. id) end\n"
        "    print('road: bought ' .. tostring(store:purchase('gem.6')))\n"
        "end)\n");

    waitForLog("road: bought before loading false");
    waitForLog("road: product gem.6 6 Gems 6 zh_CN@currency=CNY");
    waitForLog("road: invalid gem.none");
    waitForLog("road: bought true");
    client().run("purchase complete gem.6");
    waitForLog("road: transaction purchased gem.6");
    const std::size_t afterThePurchase = client().log().size();
    client().run("purchase complete gem.6");
    waitForLog("purchase: no payment for 'gem.6' is queued", afterThePurchase);
    client().run("frames 5");
    for (std::size_t line = afterThePurchase; line < client().log().size(); ++line) {
        EXPECT_EQ(client().log()[line].find("road: transaction"), std::string::npos)
            << "nothing is delivered for a payment nobody queued";
    }
}

}  // namespace
