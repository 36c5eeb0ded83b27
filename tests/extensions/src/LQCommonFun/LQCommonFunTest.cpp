#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCFileUtils.h"
#include "CCLayer.h"
#include "CCNode.h"
#include "extensions/src/LQCommonFun/LQCommonFun.h"
#include "runtime/foundation/BlockingTransferStop.h"
#include "runtime/foundation/Log.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/http/LoopbackHttpServer.h"

namespace {

using namespace cocos2d;

TEST(LQCommonFunColourTest, ColoursAndTheirHexTexts) {
    struct ToHex {
        ccColor3B color;
        const char* text;
    };
    // Each channel becomes two lower-case digits with a leading zero, so 1,2,3 gives "010203" and
    // not "123".
    for (const ToHex& c : {ToHex{{0, 0, 0}, "000000"}, ToHex{{1, 2, 3}, "010203"},
                           ToHex{{255, 128, 0}, "ff8000"}, ToHex{{171, 205, 239}, "abcdef"}}) {
        EXPECT_EQ(LQCommonFun::ccColorToHex(c.color), c.text);
    }
    struct FromHex {
        const char* text;
        ccColor3B color;
    };
    // The low 24 bits of the parsed number count: "ff" is 0x0000ff, and the leading 1 of "1ff8000"
    // falls off the top. A '#' is not skipped but weighs in as a digit. In "#ff8000" it stands in
    // the seventh place and drops out. In "#fff" it stands in the fourth, and a digit of 35 - 87 =
    // -52 there gives 0xfccfff, which is 252,207,255. Empty and null texts are black.
    const FromHex cases[] = {
        {"ABCDEF", {171, 205, 239}}, {"ff", {0, 0, 255}},
        {"1ff8000", {255, 128, 0}},  {"", {0, 0, 0}},
        {"#ff8000", {255, 128, 0}},  {"#fff", {252, 207, 255}},
        {"FF8000", {255, 128, 0}},   {nullptr, {0, 0, 0}},
    };
    for (const FromHex& c : cases) {
        const ccColor3B color = LQCommonFun::hexToccColor(c.text);
        // Streaming a null char pointer is not allowed, so the null case gets a printable name.
        const char* name = c.text != nullptr ? c.text : "(null)";
        EXPECT_EQ(color.r, c.color.r) << name;
        EXPECT_EQ(color.g, c.color.g) << name;
        EXPECT_EQ(color.b, c.color.b) << name;
    }
}

class LQCommonFunTest : public DeviceFixture {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        CCDirector::sharedDirector()->setOpenGLView(CCEGLView::sharedOpenGLView());
    }
    static CCDirector* director() { return CCDirector::sharedDirector(); }
};

TEST_F(LQCommonFunTest, TheEdgeLayerIsLeftAloneOnlyOnA640By960Screen) {
    struct Case {
        float width;
        float height;
        bool replaced;
    };
    for (const Case& c : {Case{640, 960, false}, Case{750, 1334, true}, Case{960, 640, true}}) {
        // Cleared in each round, so a layer set by the round before cannot pass for this one's.
        director()->setEdgeLayer(nullptr);
        CCEGLView::sharedOpenGLView()->setFrameSize(c.width, c.height);
        CCLayer* layer = CCLayer::create();
        LQCommonFun::setEdgeLayer(layer);
        EXPECT_EQ(director()->getEdgeLayer() == layer, c.replaced) << c.width << "x" << c.height;
    }
    // The last case left a layer in place and a frame of 960 by 640, on which replacing is
    // allowed. The plain node is therefore turned down for its type, and the null that follows
    // does clear the layer.
    LQCommonFun::setEdgeLayer(CCNode::create());
    EXPECT_NE(director()->getEdgeLayer(), nullptr) << "a node that is not a layer changes nothing";
    LQCommonFun::setEdgeLayer(nullptr);
    EXPECT_EQ(director()->getEdgeLayer(), nullptr);
}

TEST_F(LQCommonFunTest, TheNotificationNodeIsEnteredAndTheOneItReplacesExited) {
    CCNode* first = CCNode::create();
    CCNode* second = CCNode::create();
    LQCommonFun::setNotificationNode(first);
    EXPECT_EQ(LQCommonFun::getNotificationNode(), first);
    EXPECT_TRUE(first->isRunning());
    LQCommonFun::setNotificationNode(first);
    EXPECT_TRUE(first->isRunning()) << "set again: entered once";

    LQCommonFun::setNotificationNode(second);
    EXPECT_FALSE(first->isRunning());
    EXPECT_TRUE(second->isRunning());
    // Clearing drops the director's hold on the node, so the test keeps a reference of its own to
    // read isRunning afterwards.
    second->retain();
    LQCommonFun::setNotificationNode(nullptr);
    EXPECT_EQ(LQCommonFun::getNotificationNode(), nullptr);
    EXPECT_FALSE(second->isRunning());
    second->release();
}

testsupport::HttpReply answer(int status, const std::string& body) {
    testsupport::HttpReply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

class LogUploadTest : public DeviceFixture {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        logPath = LQCommonFun::logFilePath();
        // An output stream does not create missing directories, so the parent has to exist before
        // the file is opened.
        std::filesystem::create_directories(std::filesystem::path(logPath).parent_path());
        // Binary mode keeps the line breaks as single bytes for the later comparison with the
        // posted part. The temporary stream closes at the end of the statement, so the text is on
        // disk before the test body runs.
        std::ofstream(logPath, std::ios::binary)
            << "name:NSRangeException\n reasion:index 3 callStackSymbols:0 a\n1 b";
        // The limit is static and outlives a test, so it is set again here; otherwise the one
        // second of the stalled server test would carry over.
        LQCommonFun::setLogUploadTimeoutSeconds(30);
    }
    bool logKept() const { return std::filesystem::exists(logPath); }
    bool logged(const std::string& line) const {
        // A match at position 0 only, so a case may give just the start of a line.
        for (const std::string& each : foundation::Log::lines()) {
            if (each.rfind(line, 0) == 0) {
                return true;
            }
        }
        return false;
    }
    std::string logPath;
    testsupport::LoopbackHttpServer server;
};

TEST_F(LogUploadTest, TheLogIsPostedAsAFilePartAndDeletedOnlyAfterTheServerTookIt) {
    server.reply("POST", "/log", answer(200, "stored"));
    EXPECT_TRUE(LQCommonFun::uploadLogFile(server.url("/log").c_str()));
    EXPECT_FALSE(logKept());
    ASSERT_EQ(server.requestCount(), 1u);
    // The part pointer taken below is read while this local copy is still alive.
    const testsupport::HttpRequest request = server.requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_FALSE(request.header("Expect").has_value());
    const testsupport::MultipartPart* part = request.part("ufile01");
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->filename, "vnh_log.txt");
    EXPECT_EQ(part->contentType, "application/octet-stream");
    EXPECT_EQ(part->content, "name:NSRangeException\n reasion:index 3 callStackSymbols:0 a\n1 b");
}

TEST_F(LogUploadTest, AFailedUploadKeepsTheLogForTheNextTry) {
    server.reply("POST", "/broken", answer(500, "no"));
    testsupport::HttpReply endless = answer(200, "stored ");
    endless.endlessBody = true;
    server.reply("POST", "/endless", endless);
    struct Case {
        const char* name;
        std::string url;
        const char* line;
    };
    const Case cases[] = {
        {"refused", testsupport::LoopbackHttpServer::unreachableUrl("/log"), "[ERROR]: upload error log"},
        {"500", server.url("/broken"), "[ERROR]: upload error log, the server answered 500"},
        {"endless answer", server.url("/endless"),
         "[ERROR]: upload error log, the reply is larger than 4194304 bytes"},
    };
    for (const Case& c : cases) {
        foundation::Log::clear();
        EXPECT_FALSE(LQCommonFun::uploadLogFile(c.url.c_str())) << c.name;
        EXPECT_TRUE(logKept()) << c.name;
        EXPECT_TRUE(logged(c.line)) << c.name;
    }
    EXPECT_FALSE(LQCommonFun::uploadLogFile(nullptr));
    EXPECT_TRUE(logKept());
}

TEST_F(LogUploadTest, AStalledServerIsGivenUpAfterTheTimeOut) {
    // The prepared answer is a success, so the failure below can only come from the time limit.
    server.reply("POST", "/log", answer(200, "late"));
    server.holdRequests();
    LQCommonFun::setLogUploadTimeoutSeconds(1);
    EXPECT_FALSE(LQCommonFun::uploadLogFile(server.url("/log").c_str()));
    EXPECT_TRUE(logKept());
    // The server is a fixture member and is destroyed after the body, so the held request is let
    // go first.
    server.releaseRequests();
}

TEST_F(LogUploadTest, AStopOfTheRunCutsTheUploadShortAndTheLogStays) {
    server.reply("POST", "/log", answer(200, "late"));
    server.holdRequests();
    foundation::BlockingTransferStop::reset();
    std::thread stopper([this] {
        if (server.waitForRequests(1)) {
            foundation::BlockingTransferStop::request();
        }
    });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(LQCommonFun::uploadLogFile(server.url("/log").c_str()));
    const auto waited = std::chrono::steady_clock::now() - started;
    stopper.join();
    foundation::BlockingTransferStop::reset();
    server.releaseRequests();
    EXPECT_LT(waited, std::chrono::seconds(5)) << "cut short, not left to the 30 s time-out";
    EXPECT_TRUE(logKept());
}

TEST_F(LogUploadTest, WithoutALogNothingIsSent) {
    std::filesystem::remove(logPath);
    EXPECT_FALSE(LQCommonFun::uploadLogFile(server.url("/log").c_str()));
    // A missing file ends the upload before any request reaches the server.
    EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace
