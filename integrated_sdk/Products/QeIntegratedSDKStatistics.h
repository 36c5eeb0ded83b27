#pragma once

#include <string>

// The game's role reports to the platform API: created (type 0), logged in (1), levelled up (2).
class QeIntegratedSDKStatistics {
public:
    // roleCTime is the caller's creation time; the peer's report does not carry it.
    static void requestGameRoleStatisticsWithRoleId(const std::string& roleId, const std::string& roleName,
                                                    const std::string& roleLevel, const std::string& serverId,
                                                    const std::string& serverName,
                                                    const std::string& vipLevel, const std::string& balance,
                                                    const std::string& roleCTime, int statisticsType);
    // The report's "ac" for a statistics type; "" for an unknown type.
    static std::string actionForStatisticsType(int statisticsType);
};
