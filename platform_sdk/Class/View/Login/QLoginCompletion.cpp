#include "platform_sdk/Class/View/Login/QLoginCompletion.h"

#include "platform_sdk/Class/API/HttpManager.h"
#include "platform_sdk/Class/Model/QGameData.h"
#include "platform_sdk/Class/Model/QUser.h"
#include "platform_sdk/Class/Public/QelPlatform.h"
#include "platform_sdk/Class/View/Login/QDialogSwitch.h"
#include "platform_sdk/Class/View/Login/QLoginDebugLine.h"
#include "runtime/foundation/Json.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/NotificationCenter.h"
#include "runtime/foundation/RunLoop.h"

// An integer goes through 64 bits, so an id such as 5000000000, too big for 32, keeps its digits.
// An empty string comes back as an empty text, not as nothing.
std::optional<std::string> QLoginCompletion::replyText(const foundation::Value& field) {
    if (field.isString()) {
        return field.stringValue();
    }
    if (field.isInteger()) {
        return std::to_string(field.int64Value());
    }
    if (field.isNumber()) {
        return field.stringValue();
    }
    return std::nullopt;
}

bool QLoginCompletion::namesAccount(const foundation::Value& data) {
    const auto nonEmpty = [&](const char* field) {
        const std::optional<std::string> text = data.isDictionary() ? replyText(data[field]) : std::nullopt;
        return text && !text->empty();
    };
    if (nonEmpty("old_uid") && nonEmpty("name")) {
        return true;
    }
    foundation::Log::line("QLoginCompletion: the accepted reply names no account (old_uid and name)");
    return false;
}

void QLoginCompletion::storeUser(const foundation::Value& data, const std::string& password,
                                 bool remembersPassword) {
    QUser& user = QUser::shareInstance();
    // Each assignment overwrites the session's value, so a field missing from this reply clears
    // what an earlier login left.
    user.uid = replyText(data["uid"]);
    user.oldUid = replyText(data["old_uid"]);
    user.name = replyText(data["name"]);
    user.phone = replyText(data["phone"]);
    user.timestamp = replyText(data["timestamp"]);
    user.sign = replyText(data["sign"]);
    // The session keeps the typed password even when the saved account gets an empty one.
    user.password = password;
    // An unticked "记住密码" keeps the account but not its password.
    QUser::saveUser(user.oldUid, user.name.value_or(""), remembersPassword ? password : std::string());
}

void QLoginCompletion::markPrizePacks(bool logsMissingReply) {
    foundation::NotificationCenter& center = foundation::NotificationCenter::defaultCenter();
    if (!QGameData::shareInstance().hasPrizePack) {
        center.postNotification(willHideMarkNotification);
        return;
    }
    qelDebugLine("qelplay--检查可领取的礼包");
    foundation::Dictionary params{{"uid", QUser::shareInstance().uid.value_or("")}, {"p", "1"}};
    HttpManager::sendRequestWithType(
        25, params, [logsMissingReply](const foundation::HttpClientResponse& response) {
            if (logsMissingReply && response.body.empty()) {
                foundation::Log::line("请求礼包数据失败");
            }
            // The shape is checked before the fields are used: "isview" 0 with one entry in
            // "libao" shows the mark, while "isview" 1 or an empty "libao" hides it.
            const auto reply = foundation::Json::parse(response.body);
            // Any other shape is no claimable pack, not a fault.
            const bool claimable = reply && reply->isDictionary() && (*reply)["isview"].intValue() == 0 &&
                                   (*reply)["libao"].isArray() && (*reply)["libao"].size() > 0;
            foundation::NotificationCenter::defaultCenter().postNotification(
                claimable ? willShowMarkNotification : willHideMarkNotification);
        });
}

void QLoginCompletion::reportBasicLog(const std::string& type, const std::string& delivered,
                                      const std::string& failed) {
    // The texts are captured by value because the block may run after the caller's strings are
    // gone.
    HttpManager::sendASynchronousSDKReportWithDictionary(
        foundation::Dictionary{{"app_id", "-1"}, {"type", type}}, 14, std::nullopt,
        [delivered, failed](const foundation::HttpClientResponse& response) {
            qelDebugLine(HttpManager::reportWasDelivered(response) ? delivered : failed);
        });
}

void QLoginCompletion::reportLoginWindowClosed() {
    HttpManager::sendASynchronousSDKReportWithDictionary(
        foundation::Dictionary{{"type", "2"}}, 15, std::nullopt,
        [](const foundation::HttpClientResponse& response) {
            qelDebugLine(HttpManager::reportWasDelivered(response) ? "请求统计登录窗口关闭成功"
                                                                   : "请求统计登录窗口关闭失败");
        });
}

// Listener and user are looked up when the block runs, not when it is queued, so the game gets the
// session as it stands a second later. Without a listener the floating button and the dialog are
// still dealt with.
void QLoginCompletion::finishAfterDelay(const std::shared_ptr<uikit::UIViewController>& dialog) {
    // The block keeps the dialog until it has run, as the main queue's block does.
    foundation::RunLoop::main().postAfter(1.0, [dialog] {
        QelPlatform& platform = QelPlatform::sharedInstance();
        if (const auto listener = platform.delegate()) {
            const QUser& user = QUser::shareInstance();
            QelPlatformCallbackResult result;
            result.result = QelPlatformCallbackResult::Success;
            // The game is given old_uid as its user id, not the uid that markPrizePacks sends.
            result.userId = user.oldUid.value_or("");
            result.userName = "";
            result.timeStamp = user.timestamp.value_or("");
            result.sign = user.sign.value_or("");
            listener->loginCallBack(result);
        }
        platform.showAssistiveTouch();
        QDialogSwitch::closeDialog(*dialog);
    });
}
