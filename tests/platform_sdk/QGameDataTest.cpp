/*
 * Feeds configuration replies to the shared game-data object and reads the results back from its
 * public fields. A reply is stored in two steps, one before and one after the notice is handled,
 * and both steps take the same parsed JSON. The remaining tests cover the card-service flag, the
 * tap counters and the values a new session starts with. They all work on one shared instance, so
 * what one step stores is still there for the next step of the same test.
 */
#include "platform_sdk/Class/Model/QGameData.h"

#include <gtest/gtest.h>

#include "runtime/foundation/Json.h"
#include "tests/platform_sdk/PlatformFixture.h"

namespace {

using QGameDataTest = PlatformFixture;

// A parse failure is recorded together with the offending text but does not stop the test. The
// caller then gets a default value, so an empty optional is never dereferenced.
foundation::Value parse(const char* json) {
    auto value = foundation::Json::parse(json);
    EXPECT_TRUE(value.has_value()) << json;
    return value ? *value : foundation::Value();
}

TEST_F(QGameDataTest, ConfigurationKeepsVisibleEntriesInReplyOrder) {
    // Numbers and text are mixed across the entries: the number 400 is expected back as "400", a
    // view of "0" counts as visible just like 0, and the id "2" becomes pid 2.
    const foundation::Value config = parse(R"({
        "game": "http://g/game",
        "service": {"info": [{"name": "QQ", "number": "10001"}, {"name": "Tel", "number": 400}]},
        "list": [{"name": "账户", "img": "a.png", "img2": "a2.png", "gourl": "acc", "view": 0},
                 {"name": "hidden", "view": 1},
                 {"name": "礼包", "img": "b.png", "img2": "b2.png", "gourl": "gift", "view": "0"}],
        "money": {"prompt": "tip", "list": [
            {"id": 1, "name": "支付宝", "message": "m1", "view": 0},
            {"id": "2", "name": "支付宝 ", "message": "m2", "view": 0},
            {"id": 3, "name": "微信支付", "message": "m3", "view": 1},
            {"id": 4, "name": "移动卡充值", "message": "m4", "view": 0}]},
        "libao": "http://g/libao?a=1", "mylibao": "http://g/mylibao?a=2", "receivelibao": "http://g/r?a=3",
        "xsk": "http://g/xsk?a=4", "receivexsk": "http://g/rx?a=5", "bbs": "http://g/bbs?a=6",
        "gonglue": "http://g/gl?a=7", "use_sft": 1})");
    QGameData& data = QGameData::shareInstance();
    data.storeConfigurationBeforeNotice(config);
    data.storeConfigurationAfterNotice(config);

    EXPECT_EQ(data.gameUrl, "http://g/game");
    EXPECT_EQ(data.service, (std::vector<QInfo>{{"QQ", "10001"}, {"Tel", "400"}}));
    ASSERT_EQ(data.menu.size(), 2u);
    EXPECT_EQ(data.menu[0], (QMenuItem{0, "账户", "acc", true, "a.png", "a2.png"}));
    EXPECT_EQ(data.menu[1].title, "礼包");
    // The index is 0 for the second visible entry too, so it is not the position in the menu.
    EXPECT_EQ(data.menu[1].index, 0);
    EXPECT_EQ(data.prompt, "tip");
    // Four entries less the one whose view is 1 leaves three, so money[2] is the entry with id 4.
    ASSERT_EQ(data.money.size(), 3u);
    EXPECT_EQ(data.money[0], (QPayItem{1, "支付宝", "m1", 0, 3}));
    // This name differs from the first only by a trailing space, which turns pay type 3 into 8.
    EXPECT_EQ(data.money[1].payType, 8) << "names must match exactly";
    EXPECT_EQ(data.money[1].pid, 2);
    EXPECT_EQ(data.money[2].payType, 0);
    EXPECT_EQ(data.prizePackUrl, "http://g/libao?a=1");
    EXPECT_EQ(data.claimedPrizePackUrl, "http://g/mylibao?a=2");
    EXPECT_EQ(data.receivePrizePackUrl, "http://g/r?a=3");
    EXPECT_EQ(data.beginnerCardUrl, "http://g/xsk?a=4");
    EXPECT_EQ(data.receiveBeginnerCardUrl, "http://g/rx?a=5");
    EXPECT_EQ(data.bbsUrl, "http://g/bbs?a=6");
    EXPECT_EQ(data.strategyUrl, "http://g/gl?a=7");

    // The next reply replaces everything; what it lacks is gone.
    const foundation::Value empty = parse(R"({"list": "not a list"})");
    // A list that is text instead of an array must give an empty menu, not leftovers from the
    // first reply.
    data.storeConfigurationBeforeNotice(empty);
    data.storeConfigurationAfterNotice(empty);
    EXPECT_EQ(data.gameUrl, std::nullopt);
    EXPECT_TRUE(data.menu.empty());
    EXPECT_TRUE(data.money.empty());
    EXPECT_EQ(data.prizePackUrl, std::nullopt);
    EXPECT_FALSE(data.sftPayFlag);
}

TEST_F(QGameDataTest, CardServiceFlagReadsTextNumberOrTrue) {
    struct Case {
        const char* config;
        bool flag;
    };
    const Case cases[] = {
        {R"({"use_sft": "1"})", true},  {R"({"use_sft": 1})", true},  {R"({"use_sft": true})", true},
        {R"({"use_sft": "0"})", false}, {R"({"use_sft": 0})", false}, {R"({})", false},
    };
    for (const auto& c : cases) {
        // Only the second storing step runs here, so the flag must not depend on the first.
        QGameData::shareInstance().storeConfigurationAfterNotice(parse(c.config));
        EXPECT_EQ(QGameData::shareInstance().sftPayFlag, c.flag) << c.config;
    }
}

TEST_F(QGameDataTest, TapsOfOneEntryAreCountedInOneRecord) {
    QGameData& data = QGameData::shareInstance();
    data.hitCountWithEventKey(3);
    // Five seconds pass between the taps of event 3, yet both end in one record with one time and
    // a count of "2".
    clock().advance(5);
    data.hitCountWithEventKey(3);
    data.hitCountWithEventKey(0);
    ASSERT_EQ(data.hitReportArray().size(), 2u);
    EXPECT_EQ(data.hitReportArray()[0],
              foundation::Value(
                  foundation::Dictionary{{"name", "礼包(浮标)点击"}, {"acc", "2"}, {"time", "1700000000"}}));
    EXPECT_EQ(data.hitReportArray()[1]["name"], foundation::Value("浮标点击"));
}

TEST_F(QGameDataTest, FreshSessionHasEmptyOrderAndAFreshCipher) {
    QGameData& data = QGameData::shareInstance();
    EXPECT_EQ(data.fromId, "");
    EXPECT_EQ(data.areaId, "");
    EXPECT_FALSE(data.debug);
    // Only the lengths are checked, so the test does not depend on the actual values.
    EXPECT_EQ(data.s.size(), 10u);
    EXPECT_EQ(data.key.size(), 16u);
}

}  // namespace
