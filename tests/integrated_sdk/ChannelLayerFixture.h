#pragma once

#include <functional>
#include <memory>

#include "runtime/uikit/UIViewController.h"
#include "runtime/uikit/UIWindow.h"
#include "tests/integrated_sdk/FakeSignedApiServer.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/platform/FakePlatformApiServer.h"

// A fresh device with the channel layer in its first state: a key window 568 × 320, an iPhone 5s
// on iOS 9.3.1 with a known advertising id, the signed API and the platform API on loopback,
// and test salts and keys.
class ChannelLayerFixture : public DeviceFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the main loop in real time until the condition holds: replies come from a worker.
    static bool runMainLoopUntil(const std::function<bool()>& condition, double timeoutSeconds = 10.0);
    // Until every HTTP transfer has been delivered.
    static bool runUntilNetworkIdle();
    static void drainMainLoop();

    static constexpr const char* orderSalt = "ordersalt0001";
    static constexpr const char* requestSalt = "reqsalt000001";
    static constexpr const char* appKey = "testappkey00000000000000000000ab";
    static constexpr const char* advertisingId = "1E2DFA89-496A-47FD-9941-DF1FC4E6484A";
    static constexpr const char* platformFromId = "77";

    testsupport::FakeSignedApiServer signedApi{orderSalt, requestSalt};
    testsupport::FakePlatformApiServer platformApi{platformFromId, "164"};
    std::shared_ptr<uikit::UIWindow> window =
        std::make_shared<uikit::UIWindow>(uikit::CGRectMake(0, 0, 568, 320));
    std::shared_ptr<uikit::UIViewController> root = std::make_shared<uikit::UIViewController>();

private:
    static void resetChannelLayer();
};
