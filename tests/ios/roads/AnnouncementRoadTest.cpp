#include <string>

#include "tests/ios/roads/RoadTest.h"

namespace {

using AnnouncementRoadTest = RoadTest;

TEST_F(AnnouncementRoadTest, ThePassChecksAnnouncementShowsItsTitleAndTextUntilThePlayerClosesIt) {
    foundation::Value reply = testsupport::FakeSignedApiServer::cannedReply("notice");
    reply.mutableDictionary().set("state", true);
    reply.mutableDictionary().set(
        "data", foundation::Dictionary{{"title", "开服活动"}, {"content", "今晚八点\n双倍经验"}});
    signedApi.setJsonReply("notice", reply);
    start(kLoginOnly);
    logInThroughTheLoginScreen("demo_user", "secret1");
    waitForLog("road: logged in openid=10001");

    const roads::Screen panel = waitFor("开服活动");
    EXPECT_NE(panel.showing("公  告"), nullptr) << "the heading";
    EXPECT_EQ(panel.showing("开服活动")->className, "UILabel");
    const roads::ScreenView* text = panel.containing("双倍经验");
    ASSERT_NE(text, nullptr) << panel.listing();
    EXPECT_EQ(text->className, "UITextView");
    EXPECT_NE(text->value("text").find("今晚八点"), std::string::npos);
    EXPECT_EQ(panel.ofClass("QeAssistiveTouchParentView"), nullptr)
        << "the floating button is hidden meanwhile";

    tapImage("ok_btn_n");
    const roads::Screen closed = waitFor(
        [](const roads::Screen& seen) { return seen.showing("开服活动") == nullptr; }, "the panel closes");
    ASSERT_NE(closed.ofClass("QeAssistiveTouchParentView"), nullptr) << "the floating button is back";
    EXPECT_EQ(signedApi.callsFor("notice").size(), 1u);
}

TEST_F(AnnouncementRoadTest, ALongAnnouncementScrollsUnderTheFinger) {
    std::string content;
    for (int line = 1; line <= 40; ++line) {
        content += "第" + std::to_string(line) + "条活动说明\n";
    }
    foundation::Value reply = testsupport::FakeSignedApiServer::cannedReply("notice");
    reply.mutableDictionary().set("state", true);
    reply.mutableDictionary().set("data",
                                  foundation::Dictionary{{"title", "开服活动"}, {"content", content}});
    signedApi.setJsonReply("notice", reply);
    start(kLoginOnly);
    logInThroughTheLoginScreen("demo_user", "secret1");

    const roads::ScreenView text = *waitFor("开服活动").containing("第40条");
    EXPECT_EQ(text.value("offset"), "(0,0)");
    drag(text, text.y + text.height - 5, text.y + 5);
    const roads::ScreenView scrolled = *client().screen().containing("第40条");
    EXPECT_NE(scrolled.value("offset"), "(0,0)") << scrolled.line;
    EXPECT_EQ(scrolled.value("text"), text.value("text")) << "the text is read-only";
    EXPECT_NE(client().screen().showing("开服活动"), nullptr) << "a drag does not close the panel";
}

}  // namespace
