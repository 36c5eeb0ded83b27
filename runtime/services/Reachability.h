#pragma once

#include <optional>

namespace services {

// The reachability sample's answers for a route, with the on-demand mobile state.
enum NetworkStatus {
    NotReachable = 0,
    ReachableViaWiFi = 1,
    ReachableViaWWAN = 2,
    // Mobile data whose connection is set up only when traffic asks for it.
    ReachableViaWWANOnDemand = 3,
};

// The network-reachability monitor for the general internet route. The client answers Wi-Fi
// while the machine has an "en0" (an IPv4 interface other than the loopback) and not reachable
// otherwise; tests set the status they need.
class Reachability {
public:
    static Reachability reachabilityForInternetConnection() { return Reachability(); }

    NetworkStatus currentReachabilityStatus() const;

    static void setStatusForTesting(std::optional<NetworkStatus> status);

private:
    Reachability() = default;
};

}  // namespace services
