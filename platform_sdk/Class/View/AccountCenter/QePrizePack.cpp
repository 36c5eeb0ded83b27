/*
 * Turns one reply dictionary into a gift pack, deriving its state from which date the reply
 * carries and, for an end date, from the current clock. The state is settled once, at
 * construction, and does not follow the clock afterwards.
 */
#include "platform_sdk/Class/View/AccountCenter/QePrizePack.h"

#include "platform_sdk/Class/View/AccountCenter/QDayDate.h"
#include "runtime/foundation/Clock.h"

namespace {

// Texts of the reply come as strings or numbers; anything else is no text.
std::string replyText(const foundation::Value& value) {
    return value.isString() || value.isNumber() ? value.stringValue() : std::string();
}

// JSON null is no value, as missing is.
bool isPresent(const foundation::Value& value) {
    return !value.isNull();
}

}  // namespace

QePrizePack::QePrizePack(const foundation::Value& dictionary) {
    if (!dictionary.isDictionary()) {
        return;
    }
    // Presence decides, not readability: a "time" that is no date still makes the pack claimed,
    // with claimDate empty.
    if (isPresent(dictionary["time"])) {
        state = StateClaimed;
        claimDate = QDayDate::fromText(replyText(dictionary["time"]));
    } else if (isPresent(dictionary["end_time"])) {
        expiryDate = QDayDate::fromText(replyText(dictionary["end_time"]));
        // With an expiryDate of 864000 the pack is claimable at second 864000 and expired at
        // 864001.
        const bool expired = expiryDate && *expiryDate < foundation::Clock::current().secondsSince1970();
        state = expired ? StateExpired : StateClaimable;
    }
    prizePackId = replyText(dictionary["id"]);
    prizePackName = replyText(dictionary["name"]);
    cdKey = replyText(dictionary["card_info"]);
}

std::shared_ptr<QePrizePack> QePrizePack::prizePackWithDictionary(const foundation::Value& dictionary) {
    return std::make_shared<QePrizePack>(dictionary);
}
