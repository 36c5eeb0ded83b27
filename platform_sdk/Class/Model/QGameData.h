#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform_sdk/Class/Model/QInfo.h"
#include "platform_sdk/Class/Model/QMenuItem.h"
#include "platform_sdk/Class/Model/QNullableText.h"
#include "platform_sdk/Class/Model/QPayItem.h"
#include "runtime/foundation/Value.h"

// The SDK's session: what the game passed at init, the server's configuration from the init
// reply, the order being paid, and the session cipher every platform request is encrypted with.
// Main thread only.
class QGameData {
public:
    static QGameData& shareInstance();

    // The session cipher. A nil seed makes a fresh random one: 10 characters of "0-9a-z". The
    // key is the odd-position characters of md5(seed), the IV the key reversed.
    void resetRand(const QNullableText& seed = std::nullopt);
    // Nothing when the cipher fails.
    std::optional<std::string> encrypt(const std::string& text) const;
    std::optional<std::string> decrypt(const std::string& hex) const;
    // encrypt(fromId|gameId): the k of every encrypted request.
    std::optional<std::string> k() const;

    // Stores the init reply's "config" in the peer's order: game URL, service contacts, menu,
    // prompt, pay items. The notice is the facade's.
    void storeConfigurationBeforeNotice(const foundation::Value& config);
    // Then the feature URLs and the card-service flag.
    void storeConfigurationAfterNotice(const foundation::Value& config);

    // Counts one tap on an entry of the floating menu or the account centre (kept in memory only).
    void hitCountWithEventKey(int key);
    const foundation::Array& hitReportArray() const { return hitReportArray_; }

    // The session cipher's state.
    std::string s;
    std::string key;
    std::string iv;

    QNullableText fromId = std::string();
    std::string gameId;
    bool landscape = false;
    bool debug = false;
    double initDate = 0;
    std::string myLocation;

    QNullableText gameUrl;
    std::vector<QInfo> service;
    std::vector<QMenuItem> menu;
    std::vector<QPayItem> money;
    QNullableText prompt;
    QNullableText prizePackUrl;
    QNullableText claimedPrizePackUrl;
    QNullableText receivePrizePackUrl;
    QNullableText beginnerCardUrl;
    QNullableText receiveBeginnerCardUrl;
    QNullableText bbsUrl;
    QNullableText strategyUrl;
    bool sftPayFlag = false;
    bool hasPrizePack = false;
    std::string alipayPubKey;

    // The order being paid.
    std::string clientSecret;
    std::string areaId;
    std::string areaName;
    std::string roleId;
    std::string callbackInfo;
    std::string notifyUrl;
    float amount = 0;
    bool isFixed = false;

    // A fresh session, as at first use.
    static void resetForTesting();

private:
    QGameData();

    foundation::Array hitReportArray_;
};
