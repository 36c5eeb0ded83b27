/*
 * Answers reachability questions from state kept in one shared object: the kind of link, two
 * connection flags and the record of hosts asked about. The host's name is recorded but does not
 * influence the answer. Only a cellular link goes on to consult CoreTelephony's shared object.
 */
#include "runtime/services/HostReachability.h"

#include "runtime/foundation/RecentRecord.h"
#include "runtime/services/CTTelephonyNetworkInfo.h"

namespace services {

HostReachability& HostReachability::shared() {
    static HostReachability reachability;
    return reachability;
}

HostNetworkStatus HostReachability::currentReachabilityStatusForHost(const std::string& host) {
    foundation::rememberRecent(probedHosts_, host);
    switch (link_) {
        case NetworkLink::None:
            return HostNetworkStatus::NotReachable;
        case NetworkLink::WiFi:
            return HostNetworkStatus::ReachableViaWiFi;
        case NetworkLink::Cellular:
            break;
    }
    const std::string& technology = CTTelephonyNetworkInfo::shared().currentRadioAccessTechnology();
    if (technology == CTRadioAccessTechnologyLTE) {
        return HostNetworkStatus::ReachableVia4G;
    }
    if (technology == CTRadioAccessTechnologyEdge || technology == CTRadioAccessTechnologyGPRS) {
        return HostNetworkStatus::ReachableVia2G;
    }
    // Any name not matched above ends here, so WCDMA gives 3G; another generation needs its own
    // test before this one.
    if (!technology.empty()) {
        return HostNetworkStatus::ReachableVia3G;
    }
    // With no technology reported, the default flags (transient, no connection required) give 3G.
    if (!transientConnection_) {
        return HostNetworkStatus::ReachableViaWWAN;
    }
    return connectionRequired_ ? HostNetworkStatus::ReachableVia2G : HostNetworkStatus::ReachableVia3G;
}

void HostReachability::resetForTesting() {
    link_ = NetworkLink::WiFi;
    transientConnection_ = true;
    connectionRequired_ = false;
    probedHosts_.clear();
}

}  // namespace services
