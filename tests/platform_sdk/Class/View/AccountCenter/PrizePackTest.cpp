/*
 * Checks how a gift pack is read from a server reply and how a table row presents it. The first
 * two tests build packs straight from JSON text and compare the state, the dates and the texts;
 * the last one puts packs into cells and compares the labels, the frames and which parts are
 * visible. The fixture changes the process's time zone for each test and puts it back afterwards,
 * because the state depends on which day it is locally.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "platform_sdk/Class/View/AccountCenter/QDayDate.h"
#include "platform_sdk/Class/View/AccountCenter/QePrizePack.h"
#include "platform_sdk/Class/View/AccountCenter/QePrizePackTableViewCell.h"
#include "runtime/foundation/Json.h"
#include "tests/platform_sdk/PlatformFixture.h"

namespace {

// The fixture's clock stands at 2023-11-15 06:13 in a zone eight hours east of UTC, where the
// day has begun that is still 2023-11-14 in UTC: dates are read in the device's zone.
class PrizePackTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        // The text is copied because setenv may invalidate the pointer from getenv. An empty
        // optional records that the variable was not set at all.
        if (const char* zone = std::getenv("TZ")) {
            savedZone_ = zone;
        }
        // POSIX counts these offsets westward, so "CST-8" is eight hours ahead of UTC. The tzset
        // call makes the C library take up the change.
        setenv("TZ", "CST-8", 1);
        tzset();
    }
    void TearDown() override {
        // The environment belongs to the whole process, so a zone left behind would shift the
        // dates in tests that run later.
        if (savedZone_) {
            setenv("TZ", savedZone_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        PlatformFixture::TearDown();
    }

    static QePrizePack pack(const char* json) { return QePrizePack(*foundation::Json::parse(json)); }

private:
    std::optional<std::string> savedZone_;
};

// A claim date outranks an end date: with both present the pack is claimed and has no expiry. An
// end date means the start of that day, so at 06:13 on the 15th a pack ending on the 15th has
// expired and one ending on the 16th has not. Read in UTC, where it is still the 14th, the first
// would come out claimable.
TEST_F(PrizePackTest, StateAndDatesFollowTheReplysDateFields) {
    struct Case {
        const char* name;
        const char* json;
        int state;
        std::string expiry;  // "yyyy-MM-dd", "" for none
        std::string claimed;
    };
    // An end date that cannot be read, or a day such as 30 February, leaves the pack claimable
    // without an expiry. Only when both fields are absent, or the reply is no dictionary, is the
    // state not set.
    const Case cases[] = {
        {"claimed", R"({"time":"2023-11-01","end_time":"2023-12-01"})", QePrizePack::StateClaimed, "",
         "2023-11-01"},
        {"ends tomorrow", R"({"end_time":"2023-11-16"})", QePrizePack::StateClaimable, "2023-11-16", ""},
        {"ends today: expired since midnight", R"({"end_time":"2023-11-15"})", QePrizePack::StateExpired,
         "2023-11-15", ""},
        {"ended", R"({"end_time":"2023-11-14"})", QePrizePack::StateExpired, "2023-11-14", ""},
        {"unreadable end", R"({"end_time":"15/11/2023"})", QePrizePack::StateClaimable, "", ""},
        {"day the month lacks", R"({"end_time":"2023-02-30"})", QePrizePack::StateClaimable, "", ""},
        {"null claim date is none", R"({"time":null,"end_time":"2023-11-16"})", QePrizePack::StateClaimable,
         "2023-11-16", ""},
        {"no dates", R"({"id":"1"})", QePrizePack::StateNotSet, "", ""},
        {"not a dictionary", R"(["time"])", QePrizePack::StateNotSet, "", ""},
    };
    for (const Case& c : cases) {
        const QePrizePack parsed = pack(c.json);
        EXPECT_EQ(parsed.state, c.state) << c.name;
        EXPECT_EQ(parsed.expiryDate ? QDayDate::text(*parsed.expiryDate) : "", c.expiry) << c.name;
        EXPECT_EQ(parsed.claimDate ? QDayDate::text(*parsed.claimDate) : "", c.claimed) << c.name;
    }
}

TEST_F(PrizePackTest, TextsComeAsTheServerSendsThemNumbersInDecimal) {
    const QePrizePack parsed = pack(R"({"id":7,"name":"礼包","card_info":"AB-12","time":"2023-11-01"})");
    EXPECT_EQ(parsed.prizePackId, "7");
    EXPECT_EQ(parsed.prizePackName, "礼包");
    EXPECT_EQ(parsed.cdKey, "AB-12");
    EXPECT_EQ(parsed.image, nullptr);
    // Only texts and numbers become text; an array in the code's place gives an empty code rather
    // than an error.
    EXPECT_EQ(pack(R"({"id":{"x":1},"card_info":[1]})").cdKey, "");
}

TEST_F(PrizePackTest, RowsShowTheCodeOrTheEndDateAndOnlyClaimableRowsAButton) {
    struct Case {
        const char* name;
        const char* json;
        int packState;
        std::string details;
        uikit::CGRect detailsFrame;
        bool commentShown;
        bool buttonShown;
    };
    const Case cases[] = {
        {"claimed row", R"({"name":"A","time":"2023-11-01","card_info":"K1"})",
         QePrizePackTableViewCell::ClaimedRow, "激活码：K1", uikit::CGRectMake(77, 33, 150, 20), true, false},
        {"claimable row", R"({"name":"B","end_time":"2023-12-01"})", QePrizePackTableViewCell::ClaimableRow,
         "过期时间：2023-12-01", uikit::CGRectMake(77, 36, 150, 20), false, true},
    };
    for (const Case& c : cases) {
        auto cell = std::make_shared<QePrizePackTableViewCell>(uikit::UITableViewCellStyle::Default, "cell");
        cell->setPrizePack(QePrizePack::prizePackWithDictionary(*foundation::Json::parse(c.json)));
        // The row's state is set separately from the pack, and the two have to match, as they do
        // in both cases here.
        cell->setPackState(c.packState);
        cell->setFrame(uikit::CGRectMake(0, 0, 320, 80));
        EXPECT_EQ(cell->detailsLabel()->text(), c.details) << c.name;
        EXPECT_EQ(cell->detailsLabel()->frame(), c.detailsFrame) << c.name;
        // The table says what is shown while the views report what is hidden, hence the negation.
        EXPECT_EQ(!cell->commentLabel()->isHidden(), c.commentShown) << c.name;
        EXPECT_EQ(!cell->actionButton()->isHidden(), c.buttonShown) << c.name;
        if (c.buttonShown) {
            EXPECT_EQ(cell->actionButton()->frame(), uikit::CGRectMake(260, 28, 50, 25)) << c.name;
        }
    }
    // No row state is set on this cell, so the claim date's text must come from setting the pack
    // alone.
    auto claimed = std::make_shared<QePrizePackTableViewCell>(uikit::UITableViewCellStyle::Default, "cell");
    claimed->setPrizePack(
        QePrizePack::prizePackWithDictionary(*foundation::Json::parse(R"({"time":"2023-11-01"})")));
    EXPECT_EQ(claimed->commentLabel()->text(), "领取日期：2023-11-01");
}

}  // namespace
