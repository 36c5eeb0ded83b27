#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "extensions/src/upload/HeadFileInfo.h"
#include "runtime/foundation/TransferCancellation.h"

// What the worker needs of a record, copied on the main thread when the record is queued, so
// that the worker reads nothing the main thread may change meanwhile. The outcome is shared:
// it stays alive while queued even when the manager drops the record.
struct HeadDownloadRequest {
    int playerId = 0;
    std::string fileName;
    int serverId = 0;
    std::shared_ptr<HeadFileInfo::DownloadOutcome> outcome;
};

// The avatar download worker: one thread that takes queued records first in, first out and
// downloads one avatar at a time. Nothing is posted back: the avatar manager's poll reads the
// outcome from the record. The worker waits on its condition while the queue is empty, and the
// destructor stops and joins it before the queue, mutex and condition go; a download running
// then is cancelled, so the join does not wait for a stalled server's time-out.
class DownloadFileThread {
public:
    // The download runs its transfers through the cancellation it is given.
    using Download = std::function<void(const HeadDownloadRequest&, foundation::TransferCancellation&)>;

    // Starts the thread; download runs on it for every queued request.
    explicit DownloadFileThread(Download download);
    ~DownloadFileThread();
    DownloadFileThread(const DownloadFileThread&) = delete;
    DownloadFileThread& operator=(const DownloadFileThread&) = delete;

    // Queues a download of the record (again, if it is already queued) and wakes the worker.
    void addFile(const HeadFileInfo& record);
    void addFile(HeadDownloadRequest request);

    // Requests waiting, not counting the one being downloaded.
    std::size_t queuedCount() const;

private:
    void downloadFileThreadRun();

    Download download_;
    mutable std::mutex s_ImageInfoMutex;
    std::condition_variable s_SleepCondition;
    std::deque<HeadDownloadRequest> queue_;
    bool stopping_ = false;
    foundation::TransferCancellation cancellation_;
    std::thread thread_;
};
