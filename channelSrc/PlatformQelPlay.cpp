/*
 * Connects the script's channel calls to the integrated SDK and turns the SDK's posted results
 * back into one script callback. Observers go up in the constructor, setSDKParams() starts the
 * SDK, and initCallBack() and showLoginScene() meet over isInitSdk_ and _loginCallback: whichever
 * arrives second opens the login. loginCallBack() then hands the user to the script and empties
 * the stored id, or opens the login again. Payment and role statistics are plain forwarding of
 * script values and wait for no result here.
 */
#include "channelSrc/PlatformQelPlay.h"

#include <cmath>
#include <cstdio>

#include "CCLuaBridge.h"
#include "integrated_sdk/Model/QeIntegratedSDKCallBackResult.h"
#include "integrated_sdk/Model/QeIntegratedSDKInitInfo.h"
#include "integrated_sdk/Model/QeIntegratedSDKNotifications.h"
#include "integrated_sdk/Model/QeIntegratedSDKPaymentInfo.h"
#include "integrated_sdk/Products/QeIntegratedSDKStatistics.h"
#include "integrated_sdk/QeIntegratedSDK.h"
#include "integrated_sdk/Util/QeIntegratedSDKSettings.h"
#include "runtime/foundation/Clock.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/NotificationCenter.h"

using cocos2d::CCLuaValue;
using cocos2d::CCLuaValueDict;
using cocos2d::LuaBridgeFunctionId;
using foundation::Value;

namespace {

// Script values may arrive as numbers where text is meant (a role id 1001, a level 12): they
// are read as their decimal text; nil, tables and missing keys read as "".
std::string text(const Value& params, const char* key) {
    return params[key].stringValue();
}

// Whole seconds of the current time as decimal text. The floor is needed because "%.0f" rounds to
// nearest: 1700000000.7 would otherwise print as 1700000001, a second that has not come yet.
std::string roleCreationTime() {
    char time[32];
    std::snprintf(time, sizeof time, "%.0f", std::floor(foundation::Clock::current().secondsSince1970()));
    return time;
}

}  // namespace

// Observing starts here, before setSDKParams() can start the SDK, so an early init result finds
// its handler. The three handlers capture a bare this and are valid just as long as the object
// lives.
PlatformQelPlay::PlatformQelPlay() {
    foundation::NotificationCenter& center = foundation::NotificationCenter::defaultCenter();
    center.addObserver(this, kQelIntegratedSDKInitResultNotification, nullptr,
                       [this](const foundation::Notification& notification) { initCallBack(notification); });
    center.addObserver(this, kQelIntegratedSDKLoginResultNotification, nullptr,
                       [this](const foundation::Notification& notification) { loginCallBack(notification); });
    center.addObserver(
        this, kQelIntegratedSDKLogoutResultNotification, nullptr,
        [this](const foundation::Notification& notification) { logoutCallBack(notification); });
}

PlatformQelPlay::~PlatformQelPlay() {
    // Must happen before the members go away: a result posted later would call a handler on a
    // destroyed object.
    foundation::NotificationCenter::defaultCenter().removeObserver(this);
    // The bridge retained the function once for the pass that brought it.
    if (_loginCallback) {
        cocos2d::CCLuaBridge::releaseLuaFunctionById(_loginCallback);
    }
}

// Fills the init record and starts the SDK. Nothing is known to have succeeded when this returns;
// the outcome comes through initCallBack(), and logins asked for until then wait.
void PlatformQelPlay::setSDKParams(const Value& params) {
    channelProperty1_ = text(params, "channelProperty1");
    QeIntegratedSDKInitInfo info;
    info.appId = "164";
    info.appKey = QeIntegratedSDKSettings::current().appKey;
    info.gameIdForQel = "12";
    info.gameNameForQel = "Duskmere";
    info.autoRotate = true;
    info.orientation = 1;
    info.assitiveLocation = 1;
    info.ccFromId = channelProperty1_;
    info.debugMode = false;
    QeIntegratedSDK::sharedSDK().initSDKWithInitInfo(info);
}

void PlatformQelPlay::initCallBack(const foundation::Notification& notification) {
    foundation::Log::line("初始化回调");
    // A result without its record is no success.
    QeIntegratedSDKCallBackResult result;
    result.result = 1;
    if (const auto record = QeIntegratedSDKCallBackResult::fromUserInfo(notification.userInfo)) {
        result = *record;
    }
    if (result.result == 0) {
        foundation::Log::line("初始化成功");
        // Set before the call below, which tests it. The empty id means "no new callback": a
        // function the script stored earlier stays, and its login opens now; with none stored,
        // nothing opens.
        isInitSdk_ = true;
        showLoginScene(LuaBridgeFunctionId());
        return;
    }
    foundation::Log::line("初始化失败");
    foundation::Log::line("errorCode--------" + result.errorCode);
    foundation::Log::line("errorMessage--------" + result.errorMessage);
}

// Stores a new callback, if one is given, and opens the login once both the SDK is ready and a
// callback waits. If the script calls with id 7 before init has finished, 7 is stored and no login
// opens; the init success then calls with an empty id and login() runs for 7.
void PlatformQelPlay::showLoginScene(LuaBridgeFunctionId callback) {
    if (callback) {
        // Every pass through the bridge retained its function once: the one replaced is let go,
        // even when it is the same function again.
        if (_loginCallback) {
            cocos2d::CCLuaBridge::releaseLuaFunctionById(_loginCallback);
        }
        _loginCallback = callback;
    }
    if (isInitSdk_ && _loginCallback) {
        QeIntegratedSDK::sharedSDK().login();
    }
}

// Result 0 delivers the user, result 1 opens the login again, and other values do nothing. In
// those other cases, and when the record is missing, the stored callback stays for a later result.
void PlatformQelPlay::loginCallBack(const foundation::Notification& notification) {
    const auto record = QeIntegratedSDKCallBackResult::fromUserInfo(notification.userInfo);
    if (!record) {
        return;
    }
    if (record->result == 0) {
        CCLuaValueDict result;
        result["openid"] = CCLuaValue::stringValue(record->userId);
        result["userName"] = CCLuaValue::stringValue(record->nickName);
        result["sdktype"] = CCLuaValue::intValue(getSDKType());
        // Forgotten before the script runs: a login the script asks for inside its callback
        // stores a new id that must survive this delivery.
        const LuaBridgeFunctionId callback = _loginCallback;
        _loginCallback = LuaBridgeFunctionId();
        ocCallLuaCallback(result, callback);
    } else if (record->result == 1) {
        // The empty id leaves the waiting callback in place, so the repeated login still answers
        // the script's first request.
        showLoginScene(LuaBridgeFunctionId());
    }
}

// Builds the order from the script's amount and role and hands it over; an absent text field goes
// out as "".
void PlatformQelPlay::showPayScene(const Value& params) {
    const int amount = params["amount"].intValue();
    QeIntegratedSDKPaymentInfo payment;
    payment.amount = static_cast<float>(amount);
    // Ten coins for each unit of amount: 6 gives "60个金币". Widening before the multiplication keeps
    // the title right for amounts above 214748364, where ten times the value no longer fits an
    // int.
    payment.orderTitle = std::to_string(static_cast<long long>(amount) * 10) + "个金币";
    payment.roleId = text(params, "roleId");
    payment.serverId = text(params, "serverId");
    payment.serverName = text(params, "serverName");
    payment.roleName = text(params, "roleName");
    payment.userInfo = "00";
    payment.notifyURL = QeIntegratedSDKSettings::current().payCheckUrl;
    payment.productId = "1";
    QeIntegratedSDK::sharedSDK().payWithPaymentInfo(payment);
}

void PlatformQelPlay::switchAccount() {
    foundation::NotificationCenter::defaultCenter().postNotification("AssistiveTouchViewWillHide");
}

// The SDK looks at each URL, and the caller is told it was handled whatever the SDK made of it.
bool PlatformQelPlay::handleOpenURL(const std::string& url, const std::string& sourceApplication) {
    QeIntegratedSDK::sharedSDK().handlePaymentResultCallBack(url, sourceApplication);
    return true;
}

// Reports two role events, told apart by the last argument: 2 for a level gained, 0 for a new
// role. Another type, or none, sends nothing.
void PlatformQelPlay::notifyRoleCreate(const Value& params) {
    const std::string type = text(params, "type");
    if (type == "upLevel") {
        QeIntegratedSDKStatistics::requestGameRoleStatisticsWithRoleId(
            text(params, "roleId"), text(params, "roleName"), text(params, "roleLevel"),
            text(params, "serverId"), text(params, "serverName"), text(params, "roleVipLevel"),
            text(params, "roleJinbi"), roleCreationTime(), 2);
    } else if (type == "createRole") {
        // A new role has no level, VIP level or coins in the script's values yet, so the fixed
        // "1", "1" and "100" stand in the places where the other reports pass roleLevel,
        // roleVipLevel and roleJinbi.
        QeIntegratedSDKStatistics::requestGameRoleStatisticsWithRoleId(
            text(params, "roleId"), text(params, "roleName"), "1", text(params, "serverId"),
            text(params, "serverName"), "1", "100", roleCreationTime(), 0);
    }
}

// Entering a server is the third event, with last argument 1. It takes all role values from the
// script and, like the others, the time of the call.
void PlatformQelPlay::loginServer(const Value& params) {
    QeIntegratedSDKStatistics::requestGameRoleStatisticsWithRoleId(
        text(params, "roleId"), text(params, "roleName"), text(params, "roleLevel"), text(params, "serverId"),
        text(params, "serverName"), text(params, "roleVipLevel"), text(params, "roleJinbi"),
        roleCreationTime(), 1);
}
