#pragma once

#include <string>
#include <vector>

namespace services {

// What a host-reachability monitor answers, cellular links split by generation.
enum class HostNetworkStatus {
    NotReachable,
    ReachableViaWiFi,
    ReachableVia2G,
    ReachableVia3G,
    ReachableVia4G,
    ReachableViaWWAN
};

// How the device is connected, as SCNetworkReachability's flags tell it.
enum class NetworkLink { None, WiFi, Cellular };

// The reachability of a named host and of the zero address, as the platform SDK's monitor sees
// it. A cellular link is classified by the radio technology CoreTelephony reports (LTE 4G, EDGE
// and GPRS 2G, any other 3G) and, when the system reports none, by the flags: a link that is not
// transient is of unknown generation, one that needs a connection first is 2G, the rest 3G. The
// device is on Wi-Fi unless a test says otherwise; the hosts asked about are kept.
class HostReachability {
public:
    static HostReachability& shared();

    HostNetworkStatus currentReachabilityStatusForHost(const std::string& host);
    // The flags of the zero address: reachable, and whether a connection must first be made.
    bool isZeroAddressReachable() const { return link_ != NetworkLink::None; }
    bool isConnectionRequired() const { return connectionRequired_; }

    const std::vector<std::string>& probedHosts() const { return probedHosts_; }

    void setLinkForTesting(NetworkLink link) { link_ = link; }
    void setTransientConnectionForTesting(bool transient) { transientConnection_ = transient; }
    void setConnectionRequiredForTesting(bool required) { connectionRequired_ = required; }
    void resetForTesting();

private:
    HostReachability() = default;

    NetworkLink link_ = NetworkLink::WiFi;
    bool transientConnection_ = true;
    bool connectionRequired_ = false;
    std::vector<std::string> probedHosts_;
};

}  // namespace services
