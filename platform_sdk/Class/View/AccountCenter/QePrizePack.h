#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runtime/foundation/Value.h"
#include "runtime/uikit/UIImage.h"

// One gift pack of the platform's gift-pack replies.
class QePrizePack {
public:
    enum State { StateNotSet = 0, StateClaimable = 1, StateClaimed = 2, StateExpired = 3 };

    // initWithDictionary: a claim date ("time") makes the pack claimed; otherwise an end date
    // ("end_time") makes it claimable until the start of that day, or claimable for good when
    // the date does not read. A value that is not a dictionary gives a pack of no state.
    explicit QePrizePack(const foundation::Value& dictionary);
    static std::shared_ptr<QePrizePack> prizePackWithDictionary(const foundation::Value& dictionary);

    std::string prizePackId;
    std::string prizePackName;
    int state = StateNotSet;
    // The activation code, "" when the reply gave none.
    std::string cdKey;
    // Starts of days, in seconds since 1970.
    std::optional<double> expiryDate;
    std::optional<double> claimDate;
    // Always empty: the list shows one icon for every pack.
    std::shared_ptr<uikit::UIImage> image;
};
