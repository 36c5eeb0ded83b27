/*
 * Keeps a list of registrations and calls the matching ones when a notification is posted. Posting
 * copies the matching entries under the mutex and then runs their callbacks without it, so a
 * callback may itself post, add or remove observers. Registrations are shared pointers with a
 * removed flag, which is how a removal reaches a delivery that already holds its copy.
 */
#include "runtime/foundation/NotificationCenter.h"

namespace foundation {

NotificationCenter& NotificationCenter::defaultCenter() {
    // Lives for the whole process: singletons destroyed at exit may still call it.
    static NotificationCenter* center = new NotificationCenter();
    return *center;
}

ObserverToken NotificationCenter::addObserver(const void* observer, std::string name, const void* sender,
                                              std::function<void(const Notification&)> callback) {
    std::lock_guard lock(mutex_);
    // Tokens count up from 1, so 0 is never handed out. Adding the same observer twice makes two
    // registrations with separate tokens, and both are called.
    const ObserverToken token = nextToken_++;
    registrations_.push_back(std::make_shared<Registration>(
        Registration{token, observer, std::move(name), sender, std::move(callback), false}));
    return token;
}

// The predicate runs with mutex_ held, so it must not call back into the centre: the mutex is not
// recursive.
void NotificationCenter::removeMatching(const std::function<bool(const Registration&)>& matches) {
    // The removed callbacks are destroyed outside the lock: their captures may call back in.
    std::vector<std::shared_ptr<Registration>> removed;
    // Has to stay below the declaration of removed: locals are destroyed in reverse order, so the
    // lock is released before the removed callbacks are destroyed.
    std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<Registration>> kept;
    for (std::shared_ptr<Registration>& registration : registrations_) {
        if (matches(*registration)) {
            // A delivery in progress holds its own reference and checks this flag.
            registration->removed = true;
            removed.push_back(std::move(registration));
        } else {
            // Survivors are moved over in their old order, which keeps the delivery order
            // unchanged.
            kept.push_back(std::move(registration));
        }
    }
    registrations_.swap(kept);
}

void NotificationCenter::removeObserver(const void* observer) {
    removeMatching(
        [observer](const Registration& registration) { return registration.observer == observer; });
}

// The name is compared literally here: an empty one removes only registrations made with an empty
// name, not all of the observer's.
void NotificationCenter::removeObserver(const void* observer, const std::string& name) {
    removeMatching([observer, &name](const Registration& registration) {
        return registration.observer == observer && registration.name == name;
    });
}

void NotificationCenter::removeObserver(ObserverToken token) {
    removeMatching([token](const Registration& registration) { return registration.token == token; });
}

void NotificationCenter::postNotification(const std::string& name, const void* sender, Value userInfo) {
    std::vector<std::shared_ptr<Registration>> receivers;
    {
        // The lock covers only the collecting. Holding it during the callbacks would deadlock as
        // soon as one of them used the centre.
        std::lock_guard lock(mutex_);
        for (const std::shared_ptr<Registration>& registration : registrations_) {
            const bool nameMatches = registration->name.empty() || registration->name == name;
            const bool senderMatches = registration->sender == nullptr || registration->sender == sender;
            if (nameMatches && senderMatches) {
                receivers.push_back(registration);
            }
        }
    }
    // All receivers get this same object. The sender is only compared by address and never
    // dereferenced here.
    const Notification notification{name, sender, std::move(userInfo)};
    for (const std::shared_ptr<Registration>& receiver : receivers) {
        bool removed;
        {
            std::lock_guard lock(mutex_);
            // Read again before each call: if A and B both match and A's callback removes B, B is
            // skipped although it is in receivers.
            removed = receiver->removed;
        }
        // An empty std::function would throw when called, so a registration without a callback is
        // passed over.
        if (!removed && receiver->callback) {
            receiver->callback(notification);
        }
    }
}

std::size_t NotificationCenter::observerCountForTesting() const {
    std::lock_guard lock(mutex_);
    return registrations_.size();
}

void NotificationCenter::resetForTesting() {
    // Tokens keep counting after a reset, so an old token cannot match a later registration.
    removeMatching([](const Registration&) { return true; });
}

}  // namespace foundation
