/*
 * Checks the list of network interfaces and the reachability status worked out from it. The first
 * test reads the real interfaces of the machine; the second feeds in listings and then a fixed
 * status, which takes precedence over the listing. Both overrides are static, so the fixture
 * clears them after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/services/NetworkInterfaces.h"
#include "runtime/services/Reachability.h"

namespace services {
namespace {

using Family = NetworkInterfaceAddress::Family;

class NetworkServicesTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Null goes back to the machine's own interfaces, and the empty optional below lifts the
        // fixed status.
        NetworkInterfaces::setListingForTesting(nullptr);
        Reachability::setStatusForTesting(std::nullopt);
    }
};

TEST_F(NetworkServicesTest, TheMachinesInterfacesCarryTheDevicesNames) {
    NetworkInterfaces::Listing listing = NetworkInterfaces::list();
    ASSERT_TRUE(listing.has_value()) << "the machine lists its interfaces";
    std::vector<std::string> en0Addresses;
    for (const NetworkInterfaceAddress& address : *listing) {
        EXPECT_FALSE(address.address.empty()) << address.name;
        // A machine may have no en0 with an IPv4 address; the list then stays empty and the loop
        // below checks nothing.
        if (address.name == "en0" && address.family == Family::IPv4) {
            en0Addresses.push_back(address.address);
        }
        if (address.family == Family::IPv4 && address.address == "127.0.0.1") {
            EXPECT_EQ(address.name, "lo0");
        }
    }
    for (const std::string& address : en0Addresses) {
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the address begins with "127.".
        EXPECT_NE(address.rfind("127.", 0), 0u) << "en0 is never the loopback";
    }
}

TEST_F(NetworkServicesTest, ReachabilityFollowsEn0UnlessATestSetsIt) {
    struct Case {
        const char* name;
        NetworkInterfaces::Listing listing;
        NetworkStatus expected;
    };
    // An IPv4 address on en0 is what counts as Wi-Fi. IPv6 alone does not, and a failed listing
    // reads as no connection.
    const Case cases[] = {
        {"Wi-Fi address", std::vector<NetworkInterfaceAddress>{{"en0", Family::IPv4, "192.168.1.20"}},
         ReachableViaWiFi},
        {"loopback only", std::vector<NetworkInterfaceAddress>{{"lo0", Family::IPv4, "127.0.0.1"}},
         NotReachable},
        {"IPv6 only", std::vector<NetworkInterfaceAddress>{{"en0", Family::IPv6, "fe80::1"}}, NotReachable},
        {"listing failed", std::nullopt, NotReachable},
    };
    for (const Case& c : cases) {
        // The function keeps a reference into the cases array, so it must not be called after the
        // test body ends.
        NetworkInterfaces::setListingForTesting([&c] { return c.listing; });
        EXPECT_EQ(Reachability::reachabilityForInternetConnection().currentReachabilityStatus(), c.expected)
            << c.name;
    }
    // The failed listing from the last case is still in place and would give NotReachable, so this
    // answer can come only from the fixed status.
    Reachability::setStatusForTesting(ReachableViaWWANOnDemand);
    EXPECT_EQ(Reachability::reachabilityForInternetConnection().currentReachabilityStatus(),
              ReachableViaWWANOnDemand);
}

}  // namespace
}  // namespace services
