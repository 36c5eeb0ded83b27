#include <string>
#include <vector>

#include "tests/ios/roads/RoadTest.h"

namespace {

// The gift-pack page from the floating menu's gift entry: the list, a claim, and the list's two
// strips pulled by a finger.
class GiftPackRoadTest : public RoadTest {
protected:
    const roads::ScreenView& packTable(const roads::Screen& seen) {
        const roads::ScreenView* table = seen.ofClass("UITableView");
        if (table == nullptr) {
            stalled("no pack list\n" + seen.listing());
        }
        return *table;
    }

    std::vector<std::string> pagesAsked() const {
        std::vector<std::string> pages;
        for (const auto& call : platform.callsOfType(25)) {
            pages.push_back(call.query.count("p") > 0 ? call.query.at("p") : "");
        }
        return pages;
    }
};

TEST_F(GiftPackRoadTest, TheListLoadsAPackIsClaimedAndPullsLoadTheNextPageAndRefresh) {
    platform.setGiftPackPages(25, {testsupport::FakePlatformApiServer::claimableGiftPackPage(1, 6),
                                   testsupport::FakePlatformApiServer::claimableGiftPackPage(7, 3)});
    start(kLoginOnly);
    logInThroughTheLoginScreen("demo_user", "secret1");
    waitForLog("road: logged in");
    const std::size_t before = platform.callsOfType(25).size();
    tapFloatingMenuEntry(platform.url("/i/b.png"));
    waitFor("游戏礼包");
    waitForRequests(25, before + 1);
    EXPECT_EQ(platform.callsOfType(25).back().query.at("uid"), "u100");
    EXPECT_EQ(platform.callsOfType(25).back().query.at("p"), "1");

    // The second pack's own claim button.
    const roads::Screen list = waitToTouch(
        [](const roads::Screen& seen) { return seen.showing("礼包2") != nullptr; }, "the list's packs");
    const roads::ScreenView* claim = list.nextOfClass(*list.showing("礼包2"), "UIButton");
    ASSERT_NE(claim, nullptr) << list.listing();
    ASSERT_EQ(claim->value("title"), "领取");
    client().tap(*claim);
    waitForRequests(27, 1);
    EXPECT_EQ(platform.callsOfType(27)[0].query.at("pid"), "2");
    const roads::Screen told = waitFor(
        [](const roads::Screen& seen) { return seen.newestAlert() != nullptr; }, "the claim is answered");
    EXPECT_EQ(told.newestAlert()->message, "领取成功，请到已领取礼包中查看");
    client().run("alert 1");  // 确定: on to the claimed packs
    waitForRequests(26, 1);

    // Counted before the tap: the list's request may reach the fake before the tap returns.
    const std::size_t refreshed = platform.callsOfType(25).size() + 1;
    tapButton("可领取礼包");
    waitForRequests(25, refreshed);
    const roads::Screen first = waitToTouch(
        [](const roads::Screen& seen) { return seen.showing("礼包6") != nullptr; }, "the first page again");

    // Up past the list's end: the footer loads page 2 under page 1.
    const roads::ScreenView& table = packTable(first);
    drag(table, table.y + table.height - 10, table.y + 10);
    waitForRequests(25, refreshed + 1);
    EXPECT_EQ(pagesAsked().back(), "2");
    waitFor("礼包9");
    EXPECT_NE(client().screen().showing("礼包1"), nullptr) << "page 2 comes under page 1";

    // Back up to the top, and on down past it: the header loads page 1 afresh. Its strip reads
    // "正在刷新..." from the moment the finger lets go past it.
    for (int flick = 0; flick < 4 && client().screen().showing("正在刷新...") == nullptr; ++flick) {
        const roads::ScreenView scrolled = packTable(client().screen());
        drag(scrolled, scrolled.y + 10, scrolled.y + scrolled.height - 10);
    }
    waitForRequests(25, refreshed + 2);
    EXPECT_EQ(pagesAsked().back(), "1");
    waitFor(
        [](const roads::Screen& seen) { return seen.showing("礼包9") == nullptr && seen.showing("礼包1"); },
        "page 1 alone again");
}

}  // namespace
