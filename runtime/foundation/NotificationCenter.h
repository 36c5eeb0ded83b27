#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/foundation/Notification.h"
#include "runtime/foundation/Value.h"

namespace foundation {

using ObserverToken = std::uint64_t;

// NSNotificationCenter's default centre, for the whole process. Delivery is synchronous on the
// posting thread, in the order observers were added. An observer removed while a notification
// is being delivered is not called after its removal; one added during a delivery is first
// called for the next post.
class NotificationCenter {
public:
    static NotificationCenter& defaultCenter();

    // An empty name observes every name; a null sender observes every sender.
    ObserverToken addObserver(const void* observer, std::string name, const void* sender,
                              std::function<void(const Notification&)> callback);
    void removeObserver(const void* observer);
    void removeObserver(const void* observer, const std::string& name);
    void removeObserver(ObserverToken token);

    void postNotification(const std::string& name, const void* sender = nullptr, Value userInfo = {});

    std::size_t observerCountForTesting() const;
    void resetForTesting();

private:
    struct Registration {
        ObserverToken token;
        const void* observer;
        std::string name;
        const void* sender;
        std::function<void(const Notification&)> callback;
        bool removed = false;
    };

    void removeMatching(const std::function<bool(const Registration&)>& matches);

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Registration>> registrations_;
    ObserverToken nextToken_ = 1;
};

}  // namespace foundation
