/*
 * Hands requests from the main thread to one worker through a queue that a mutex guards. Queuing
 * pushes under the lock and then wakes the worker, which moves the front request out and downloads
 * with the lock released. Destruction sets the stop flag under the same lock, so a worker about to
 * wait cannot miss it.
 */
#include "extensions/src/upload/DownloadFileThread.h"

#include <utility>

DownloadFileThread::DownloadFileThread(Download download) : download_(std::move(download)) {
    thread_ = std::thread([this] { downloadFileThreadRun(); });
}

DownloadFileThread::~DownloadFileThread() {
    {
        std::lock_guard lock(s_ImageInfoMutex);
        stopping_ = true;
        queue_.clear();
    }
    s_SleepCondition.notify_all();
    // The stop flag is already set, so when the cancelled download returns, the loop ends instead
    // of taking another request.
    cancellation_.cancel();
    thread_.join();
}

void DownloadFileThread::addFile(const HeadFileInfo& record) {
    addFile(HeadDownloadRequest{record.getPlayerId(), record.getFileName(), record.getServerId(),
                                record.downloadOutcome()});
}

void DownloadFileThread::addFile(HeadDownloadRequest request) {
    {
        std::lock_guard lock(s_ImageInfoMutex);
        queue_.push_back(std::move(request));
    }
    s_SleepCondition.notify_one();
}

std::size_t DownloadFileThread::queuedCount() const {
    std::lock_guard lock(s_ImageInfoMutex);
    return queue_.size();
}

void DownloadFileThread::downloadFileThreadRun() {
    while (true) {
        HeadDownloadRequest request;
        {
            std::unique_lock lock(s_ImageInfoMutex);
            s_SleepCondition.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) {
                return;
            }
            request = std::move(queue_.front());
            queue_.pop_front();
        }
        // The download runs without the lock, so the main thread can queue meanwhile.
        download_(request, cancellation_);
    }
}
