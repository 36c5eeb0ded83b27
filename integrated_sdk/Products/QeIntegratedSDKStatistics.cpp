/*
 * Turns a role event from the game into the dictionary that QeURLRequestManager sends as a
 * statistics request; nothing is stored here and no result comes back.
 */
#include "integrated_sdk/Products/QeIntegratedSDKStatistics.h"

#include "integrated_sdk/Products/QeURLRequestManager.h"

std::string QeIntegratedSDKStatistics::actionForStatisticsType(int statisticsType) {
    switch (statisticsType) {
        case 0:
            return "role_add";
        case 1:
            return "role_login";
        case 2:
            return "role_level";
        default:
            return "";
    }
}

void QeIntegratedSDKStatistics::requestGameRoleStatisticsWithRoleId(
    const std::string& roleId, const std::string& roleName, const std::string& roleLevel,
    const std::string& serverId, const std::string& serverName, const std::string& vipLevel,
    const std::string& balance, const std::string&, int statisticsType) {
    // These keys must match the ones requestCountGameLoginWithDictionary reads. The action also
    // decides a field name there: type 2 gives "role_level", which makes the level travel as
    // "new_level" instead of "role_level".
    QeURLRequestManager().requestCountGameLoginWithDictionary(foundation::Dictionary{
        {"ac", actionForStatisticsType(statisticsType)},
        {"roleId", roleId},
        {"roleName", roleName},
        {"roleLevel", roleLevel},
        {"serverId", serverId},
        {"serverName", serverName},
        {"vipLevel", vipLevel},
        {"balance", balance},
    });
}
