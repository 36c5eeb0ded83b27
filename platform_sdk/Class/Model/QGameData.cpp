/*
 * Holds the session's state in one lazily created object. The constructor sets up the session
 * cipher, so encrypt, decrypt and k work from the first use on, and they use whatever key and IV
 * resetRand stored last. The server's configuration is written in two separate steps, and each
 * step replaces the values it covers. Menu taps are counted in an in-memory array with one entry
 * per event name.
 */
#include "platform_sdk/Class/Model/QGameData.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform_sdk/Class/Model/QAESHelper.h"
#include "platform_sdk/Class/Public/PublicKit.h"
#include "runtime/foundation/Clock.h"

namespace {

// Returns a reference to the pointer itself, so that shareInstance and resetForTesting can change
// it.
QGameData*& instance() {
    static QGameData* data = nullptr;
    return data;
}

// A config value read as text: nil when it is missing or of another kind than text or number.
QNullableText textOrNil(const foundation::Value& value) {
    if (value.isString() || value.isInteger() || value.isDouble()) {
        return value.stringValue();
    }
    return std::nullopt;
}

// "use_sft" comes as the text "1", the number 1 or true.
bool flagValue(const foundation::Value& value) {
    // Only the first character of a text counts: "1", "yes" and "True" switch the flag on, while
    // "0", "no" and "" leave it off.
    if (value.isString()) {
        const std::string text = value.stringValue();
        return !text.empty() && ((text[0] >= '1' && text[0] <= '9') || text[0] == 'y' || text[0] == 'Y' ||
                                 text[0] == 't' || text[0] == 'T');
    }
    return value.boolValue();
}

}  // namespace

QGameData& QGameData::shareInstance() {
    if (instance() == nullptr) {
        instance() = new QGameData();
    }
    return *instance();
}

// References obtained from shareInstance before this call are dangling afterwards; the next
// shareInstance call builds a new object.
void QGameData::resetForTesting() {
    delete instance();
    instance() = nullptr;
}

QGameData::QGameData() {
    resetRand();
}

// Text encrypted under the previous key no longer decrypts after this call, so a reply has to be
// decrypted before the seed changes.
void QGameData::resetRand(const QNullableText& seed) {
    // Only a nil seed is replaced by a random one; an empty seed is hashed as it is.
    s = seed ? *seed : PublicKit::randomNumber(10);
    const std::string digest = PublicKit::md5(s);
    key.clear();
    // The 32 hex digits of an MD5 give 16 characters, the length AES-128 needs. A digest starting
    // "0a1b2c" gives a key starting "abc" and an IV ending "cba".
    for (std::size_t i = 1; i < digest.size(); i += 2) {
        key.push_back(digest[i]);
    }
    iv.assign(key.rbegin(), key.rend());
}

std::optional<std::string> QGameData::encrypt(const std::string& text) const {
    return QAESHelper::AES128Encrypt(text, key, iv);
}

std::optional<std::string> QGameData::decrypt(const std::string& hex) const {
    return QAESHelper::AES128Decrypt(hex, key, iv);
}

std::optional<std::string> QGameData::k() const {
    // A nil fromId enters the text as "(null)", while the default empty one leaves the bar in
    // front: "|" and then gameId.
    return encrypt(describe(fromId) + "|" + gameId);
}

void QGameData::storeConfigurationBeforeNotice(const foundation::Value& config) {
    gameUrl = textOrNil(config["game"]);

    // The lists are emptied before filling, so storing a second configuration replaces the entries
    // instead of adding to them.
    service.clear();
    for (const foundation::Value& contact : config["service"]["info"].array()) {
        service.push_back(QInfo{contact["name"].stringValue(), contact["number"].stringValue()});
    }

    menu.clear();
    for (const foundation::Value& entry : config["list"].array()) {
        // Entries with a nonzero "view" are left out of the menu, as they are from the pay items
        // below.
        if (!entry.isDictionary() || entry["view"].intValue() != 0) {
            continue;
        }
        QMenuItem item;
        item.title = entry["name"].stringValue();
        item.imageURL = entry["img"].stringValue();
        item.highlightedImageURL = entry["img2"].stringValue();
        item.direction = entry["gourl"].stringValue();
        menu.push_back(item);
    }

    prompt = textOrNil(config["money"]["prompt"]);

    money.clear();
    for (const foundation::Value& entry : config["money"]["list"].array()) {
        if (!entry.isDictionary() || entry["view"].intValue() != 0) {
            continue;
        }
        QPayItem item;
        item.pid = entry["id"].intValue();
        item.name = entry["name"].stringValue();
        item.message = entry["message"].stringValue();
        item.view = 0;
        // The type is worked out from the name the server sent, so a changed spelling there gives
        // the fallback type.
        item.payType = QPayItem::payTypeForName(item.name);
        money.push_back(item);
    }
}

void QGameData::storeConfigurationAfterNotice(const foundation::Value& config) {
    // These are plain overwrites: a URL missing from the new configuration becomes nil and does
    // not keep its earlier value.
    prizePackUrl = textOrNil(config["libao"]);
    claimedPrizePackUrl = textOrNil(config["mylibao"]);
    receivePrizePackUrl = textOrNil(config["receivelibao"]);
    beginnerCardUrl = textOrNil(config["xsk"]);
    receiveBeginnerCardUrl = textOrNil(config["receivexsk"]);
    bbsUrl = textOrNil(config["bbs"]);
    strategyUrl = textOrNil(config["gonglue"]);
    sftPayFlag = flagValue(config["use_sft"]);
}

void QGameData::hitCountWithEventKey(int eventKey) {
    // The event key is an index into this table: 0 to 5 are the floating-menu names and 6 to 10
    // the account-centre ones. Changing the order changes what a key counts.
    static constexpr std::array<std::string_view, 11> names = {
        "浮标点击",       "账户(浮标)点击", "客服(浮标)点击", "礼包(浮标)点击",
        "论坛(浮标)点击", "攻略(浮标)点击", "账户(视图)点击", "客服(视图)点击",
        "礼包(视图)点击", "论坛(视图)点击", "攻略(视图)点击",
    };
    // Keys outside the table are counted together under the empty name.
    const std::string name = eventKey >= 0 && eventKey < static_cast<int>(names.size())
                                 ? std::string(names[eventKey])
                                 : std::string();
    for (foundation::Value& entry : hitReportArray_) {
        if (entry["name"].stringValue() == name) {
            // The count is kept as text, so it is parsed, raised and written back: "1" becomes
            // "2". "time" stays that of the first tap.
            entry.mutableDictionary().set("acc", std::to_string(entry["acc"].intValue() + 1));
            return;
        }
    }
    const auto now = static_cast<long long>(foundation::Clock::current().secondsSince1970());
    hitReportArray_.push_back(
        foundation::Dictionary{{"name", name}, {"acc", "1"}, {"time", std::to_string(now)}});
}
