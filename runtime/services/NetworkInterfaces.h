#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace services {

// One address of one interface, as getifaddrs lists it.
struct NetworkInterfaceAddress {
    enum class Family { IPv4, IPv6 };

    std::string name;  // the device's name: "en0", "lo0", "pdp_ip0"
    Family family = Family::IPv4;
    std::string address;  // dotted (IPv4) or colon (IPv6) text

    bool operator==(const NetworkInterfaceAddress&) const = default;
};

// The device's network interfaces. The machine's own interfaces are listed under device names:
// its first non-loopback interface with an IPv4 address is "en0" (the Wi-Fi interface of an
// iPhone), the loopback is "lo0", and the others keep the machine's names. Tests give their own
// listing.
class NetworkInterfaces {
public:
    using Listing = std::optional<std::vector<NetworkInterfaceAddress>>;

    // Nothing when the system could not list the interfaces.
    static Listing list();
    // A listing of the test's own; an empty function puts the machine's listing back.
    static void setListingForTesting(std::function<Listing()> listing);
};

}  // namespace services
