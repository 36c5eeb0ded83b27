/*
 * Returns the status a test fixed, if there is one, and otherwise lists the interfaces afresh on
 * each call. The fixed status is shared by the whole process, not kept per object.
 */
#include "runtime/services/Reachability.h"

#include "runtime/services/NetworkInterfaces.h"

namespace services {

namespace {

std::optional<NetworkStatus>& fixedStatus() {
    static std::optional<NetworkStatus> status;
    return status;
}

}  // namespace

NetworkStatus Reachability::currentReachabilityStatus() const {
    if (fixedStatus()) {
        return *fixedStatus();
    }
    NetworkInterfaces::Listing listing = NetworkInterfaces::list();
    if (!listing) {
        return NotReachable;
    }
    for (const NetworkInterfaceAddress& address : *listing) {
        // An "en0" with only an IPv6 address does not count as Wi-Fi.
        if (address.name == "en0" && address.family == NetworkInterfaceAddress::Family::IPv4) {
            return ReachableViaWiFi;
        }
    }
    return NotReachable;
}

void Reachability::setStatusForTesting(std::optional<NetworkStatus> status) {
    fixedStatus() = status;
}

}  // namespace services
