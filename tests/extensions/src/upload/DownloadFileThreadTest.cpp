#include "extensions/src/upload/DownloadFileThread.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extensions/src/upload/CommonHttp.h"
#include "tests/extensions/src/upload/AvatarFixture.h"

using DownloadFileThreadTest = AvatarFixture;

namespace {

HeadDownloadRequest requestFor(int playerId, const std::string& fileName) {
    return HeadDownloadRequest{playerId, fileName, 0, std::make_shared<HeadFileInfo::DownloadOutcome>()};
}

}  // namespace

TEST_F(DownloadFileThreadTest, RecordsQueuedWhileTheWorkerIsBusyAreDownloadedInTheOrderQueued) {
    server_.reply("POST", "/storage/get_avatar", avatarReply("diy_1_1", pngOfSize(2, 2)));
    CommonHttp::setHeadUrl(server_.url("/storage"));
    const std::string cache = cacheDir_;
    std::filesystem::create_directories(cache);
    std::vector<std::shared_ptr<HeadFileInfo::DownloadOutcome>> outcomes;
    {
        DownloadFileThread worker(
            [cache](const HeadDownloadRequest& request, foundation::TransferCancellation&) {
                CommonHttp http;
                std::string name;
                if (!http.getFile(request.playerId, cache, request.fileName, name, 0, request.serverId)) {
                    request.outcome->setIsDownLoadError(true);
                }
            });
        server_.holdRequests();
        worker.addFile(requestFor(1, ""));
        ASSERT_TRUE(server_.waitForRequests(1));
        // Queued behind the held download, the same player twice.
        for (int player : {2, 3, 2}) {
            HeadDownloadRequest request = requestFor(player, "diy_" + std::to_string(player) + "_0");
            outcomes.push_back(request.outcome);
            worker.addFile(std::move(request));
        }
        EXPECT_EQ(worker.queuedCount(), 3u);
        server_.releaseRequests();
        ASSERT_TRUE(server_.waitForRequests(4));
        ASSERT_TRUE(eventually([&] { return worker.queuedCount() == 0; }));
    }
    std::vector<std::string> ids;
    for (const testsupport::HttpRequest& request : server_.requests()) {
        ids.push_back(request.queryValue("id").value_or("?"));
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "3", "2"}));
    // A queued outcome outlives whoever dropped its record.
    for (const auto& outcome : outcomes) {
        EXPECT_FALSE(outcome->isDownLoadError());
    }
}
