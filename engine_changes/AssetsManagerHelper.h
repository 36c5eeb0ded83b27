#pragma once

#include <deque>
#include <mutex>
#include <string>

#include "CCObject.h"

namespace cocos2d::extension {

class AssetsManager;

// The asset updater's main-thread side: the worker posts its messages here, and every frame
// (scheduled at priority 0) the oldest one is handed to the manager. The manager detaches itself
// when it is destroyed; messages left then are dropped.
class AssetsManagerHelper : public CCObject {
public:
    enum class MessageType { Success, RecordDownloadedVersion, Progress, Error };
    struct Message {
        MessageType type = MessageType::Success;
        int code = 0;  // the error code
        int percent = 0;
        int received = 0;
        int total = 0;
        // With an unpack error: the downloaded package is no good, forget it.
        bool forgetDownload = false;
        // With success and an unpack error: the package still lies in the storage folder and goes
        // once the record of its download is cleared.
        bool removePackage = false;
        // With success and an unpack error: the worker that posted it, counted by its manager.
        unsigned worker = 0;
        // With success and an unpack error: the folder the worker installed into, which a script
        // may have replaced on the manager since.
        std::string storagePath;
        // With the record of a download: the version that was downloaded.
        std::string version;
    };

    explicit AssetsManagerHelper(AssetsManager* manager) : m_pManager(manager) {}

    // Any thread.
    void post(const Message& message);
    // Main thread.
    void detach();
    bool hasMessages() const;
    void update(float dt) override;

private:
    mutable std::mutex m_mutex;
    std::deque<Message> m_messages;
    AssetsManager* m_pManager;
};

}  // namespace cocos2d::extension
