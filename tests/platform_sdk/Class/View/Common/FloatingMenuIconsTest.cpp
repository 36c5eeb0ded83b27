/*
 * Checks how the floating menu gets its entries' icons, with real HTTP requests against a local
 * server. A test scripts the server's replies first, then adds the menu and looks at the buttons
 * straight after the call. Next it runs the main loop until the shared HTTP client has nothing
 * pending and looks again. This order separates the one icon loaded during the call from those
 * that arrive later.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "runtime/foundation/HttpClient.h"
#include "tests/platform_sdk/Class/View/Common/FloatingButtonFixture.h"
#include "tests/support/http/LoopbackHttpServer.h"

namespace {

// The header of a PNG image of that size: all that the device's image loading reads here.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    // The length is given because the literal holds zero bytes, at which a plain C string would
    // end. It counts 8 signature bytes, 4 for the chunk length and 4 for its type.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (const std::uint32_t value : {width, height}) {
        // PNG stores numbers with the high byte first, so a width of 78 becomes 00 00 00 4E.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
        }
    }
    return bytes + std::string("\x08\x06\0\0\0", 5);
}

testsupport::HttpReply replyWith(std::string body) {
    testsupport::HttpReply reply;
    reply.body = std::move(body);
    return reply;
}

class FloatingMenuIconsTest : public FloatingButtonFixture {
protected:
    void SetUp() override {
        FloatingButtonFixture::SetUp();
        initialisePlatform(1);
    }

    QMenuItem entry(const std::string& imagePath, const std::string& highlightedPath) const {
        QMenuItem entry = item("账户");
        // An empty path must stay an empty address: passed to the server's url() it could turn
        // into a real one, and the entry without icons would then send a request.
        entry.imageURL = imagePath.empty() ? "" : server.url(imagePath);
        entry.highlightedImageURL = highlightedPath.empty() ? "" : server.url(highlightedPath);
        return entry;
    }

    testsupport::LoopbackHttpServer server;
};

TEST_F(FloatingMenuIconsTest, TheNormalIconIsThereAtOnceAndTheHighlightedOneArrivesLater) {
    server.reply("GET", "/normal.png", replyWith(pngHeader(78, 68)));
    server.reply("GET", "/highlighted.png", replyWith(pngHeader(80, 70)));
    server.reply("GET", "/page", replyWith("<html></html>"));
    addMenu({entry("/normal.png", "/highlighted.png"), entry("/page", "/page"), entry("", "")});

    const auto& buttons = touch()->buttons();
    ASSERT_EQ(buttons.size(), 3u);
    const auto normal = buttons[0]->imageForState(uikit::UIControlState::Normal);
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->name(), server.url("/normal.png"));
    EXPECT_EQ(normal->size(), (uikit::CGSize{78, 68}));
    EXPECT_EQ(buttons[0]->imageForState(uikit::UIControlState::Highlighted), nullptr)
        << "the highlighted icon comes on the run loop, not during the call";

    ASSERT_TRUE(runMainLoopUntil([] { return foundation::HttpClient::shared().pendingCount() == 0; }));
    const auto highlighted = buttons[0]->imageForState(uikit::UIControlState::Highlighted);
    ASSERT_NE(highlighted, nullptr);
    EXPECT_EQ(highlighted->name(), server.url("/highlighted.png"));
    EXPECT_EQ(highlighted->size(), (uikit::CGSize{80, 70}));

    EXPECT_EQ(buttons[1]->imageForState(uikit::UIControlState::Normal), nullptr) << "a page is no image";
    EXPECT_EQ(buttons[1]->imageForState(uikit::UIControlState::Highlighted), nullptr);
    EXPECT_EQ(buttons[2]->imageForState(uikit::UIControlState::Normal), nullptr);
    // The first two entries ask twice each, /page being fetched once for each state, and the third
    // adds nothing: 2 + 2 + 0 = 4.
    EXPECT_EQ(server.requestCount(), 4u) << "an entry without addresses asks nobody";
}

TEST_F(FloatingMenuIconsTest, AHostThatNeverAnswersHoldsTheGameForOneTimeOutOnly) {
    constexpr double timeout = 0.4;
    QeAssistiveTouch::setMenuIconTimeoutSeconds(timeout);
    server.holdRequests();
    const auto started = std::chrono::steady_clock::now();
    addMenu({entry("/a.png", "/a-on.png"), entry("/b.png", "/b-on.png"), entry("/c.png", "/c-on.png")});
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    EXPECT_GE(waited, timeout * 0.9);
    // With a time-out of 0.4 the call may take from 0.36 to 0.8 seconds. Waiting for the three
    // normal icons in turn would take 1.2.
    EXPECT_LT(waited, timeout * 2) << "only the first icon is waited for; the others load in the background";
    ASSERT_EQ(touch()->buttons().size(), 3u);
    // Three entries with two addresses each make six requests.
    EXPECT_TRUE(server.waitForRequests(6)) << "the other icons are still asked for";
    ASSERT_TRUE(runMainLoopUntil([] { return foundation::HttpClient::shared().pendingCount() == 0; }));
    for (const auto& button : touch()->buttons()) {
        EXPECT_EQ(button->imageForState(uikit::UIControlState::Normal), nullptr);
        EXPECT_EQ(button->imageForState(uikit::UIControlState::Highlighted), nullptr);
    }
}

}  // namespace
