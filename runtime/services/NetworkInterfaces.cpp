/*
 * Lists the machine's IP addresses, or calls a test's function in its place. The machine's list is
 * walked twice: the first pass picks which interfaces get device names, the second turns entries
 * into text and renames them.
 */
#include "runtime/services/NetworkInterfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace services {

namespace {

std::function<NetworkInterfaces::Listing()>& testListing() {
    static std::function<NetworkInterfaces::Listing()> listing;
    return listing;
}

std::optional<NetworkInterfaceAddress> addressOf(const ifaddrs& entry) {
    // getifaddrs gives a null address for an interface that has none.
    if (entry.ifa_addr == nullptr || entry.ifa_name == nullptr) {
        return std::nullopt;
    }
    // Sized for the longest IPv6 text with its terminator, so IPv4 text fits as well.
    char text[INET6_ADDRSTRLEN] = {};
    NetworkInterfaceAddress address;
    address.name = entry.ifa_name;
    if (entry.ifa_addr->sa_family == AF_INET) {
        const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(entry.ifa_addr);
        if (inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof text) == nullptr) {
            return std::nullopt;
        }
        address.family = NetworkInterfaceAddress::Family::IPv4;
    } else if (entry.ifa_addr->sa_family == AF_INET6) {
        const auto* ipv6 = reinterpret_cast<const sockaddr_in6*>(entry.ifa_addr);
        if (inet_ntop(AF_INET6, &ipv6->sin6_addr, text, sizeof text) == nullptr) {
            return std::nullopt;
        }
        address.family = NetworkInterfaceAddress::Family::IPv6;
    } else {
        // Entries of other families, such as link-layer ones, are left out.
        return std::nullopt;
    }
    address.address = text;
    return address;
}

// The machine's interfaces under the names an iPhone gives its own.
NetworkInterfaces::Listing machineListing() {
    ifaddrs* entries = nullptr;
    if (getifaddrs(&entries) != 0) {
        return std::nullopt;
    }
    std::string wifiInterface;
    std::string loopbackInterface;
    // The names are settled before anything is converted, because an interface's IPv6 entry may
    // come before the IPv4 entry that qualifies it.
    for (const ifaddrs* entry = entries; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) {
            continue;
        }
        if ((entry->ifa_flags & IFF_LOOPBACK) != 0) {
            if (loopbackInterface.empty()) {
                loopbackInterface = entry->ifa_name;
            }
        } else if (wifiInterface.empty()) {
            wifiInterface = entry->ifa_name;
        }
    }
    std::vector<NetworkInterfaceAddress> addresses;
    for (const ifaddrs* entry = entries; entry != nullptr; entry = entry->ifa_next) {
        std::optional<NetworkInterfaceAddress> address = addressOf(*entry);
        if (!address) {
            continue;
        }
        // Matching by name renames all the addresses of the chosen interface: if eth0 comes first,
        // its IPv4 and IPv6 entries both become "en0", while a later wlan0 keeps its name.
        if (!wifiInterface.empty() && address->name == wifiInterface) {
            address->name = "en0";
        } else if (!loopbackInterface.empty() && address->name == loopbackInterface) {
            address->name = "lo0";
        }
        addresses.push_back(std::move(*address));
    }
    // The result holds its own copies of names and addresses, so the system's list can be freed
    // here.
    freeifaddrs(entries);
    return addresses;
}

}  // namespace

NetworkInterfaces::Listing NetworkInterfaces::list() {
    if (testListing()) {
        return testListing()();
    }
    return machineListing();
}

void NetworkInterfaces::setListingForTesting(std::function<Listing()> listing) {
    testListing() = std::move(listing);
}

}  // namespace services
