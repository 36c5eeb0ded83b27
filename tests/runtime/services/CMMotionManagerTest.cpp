/*
 * Checks when CMMotionManager hands out gyroscope data. The device side, meaning availability and
 * the current rotation rate, is set through static calls and shared by the managers, while updates
 * are started and stopped on a manager. Because the shared part outlives a test, the tests reset
 * it at both ends.
 */
#include "runtime/services/CMMotionManager.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using services::CMMotionManager;

TEST(CMMotionManagerTest, GyroDataOnlyOnceUpdatesRunOnADeviceWithAGyroscope) {
    struct Case {
        const char* name;
        bool available;
        bool started;
        bool sampled;
        std::optional<double> rateX;
    };
    // Data needs three things at once: a gyroscope, started updates and a sample. Each later row
    // takes away one of them and expects no data.
    const Case cases[] = {
        {"sampling", true, true, true, 3.5},
        {"before the first sample", true, true, false, std::nullopt},
        {"updates not started", true, false, true, std::nullopt},
        {"no gyroscope", false, true, true, std::nullopt},
    };
    for (const Case& c : cases) {
        CMMotionManager::resetForTesting();
        CMMotionManager::setGyroAvailableForTesting(c.available);
        if (c.sampled) {
            CMMotionManager::setRotationRateForTesting({3.5, 0.1, 0.2});
        }
        CMMotionManager manager;
        EXPECT_EQ(manager.isGyroAvailable(), c.available) << c.name;
        if (c.started) {
            manager.startGyroUpdates();
        }
        const auto data = manager.gyroData();
        EXPECT_EQ(data.has_value(), c.rateX.has_value()) << c.name;
        // Both sides are checked so that a mismatch is reported above and does not end in reading
        // an empty optional.
        if (data && c.rateX) {
            EXPECT_EQ(data->rotationRate.x, *c.rateX) << c.name;
        }
    }
    CMMotionManager::resetForTesting();
}

TEST(CMMotionManagerTest, EveryManagerReadsTheOneGyroscope) {
    CMMotionManager::resetForTesting();
    CMMotionManager first;
    CMMotionManager second;
    first.startGyroUpdates();
    second.startGyroUpdates();
    second.setAccelerometerUpdateInterval(0.1);
    // Set once for the device, after both managers have started, and each of them must read 4.
    CMMotionManager::setRotationRateForTesting({4, 0, 0});
    EXPECT_EQ(first.gyroData()->rotationRate.x, 4);
    EXPECT_EQ(second.gyroData()->rotationRate.x, 4);
    EXPECT_EQ(second.accelerometerUpdateInterval(), 0.1);
    second.stopGyroUpdates();
    EXPECT_FALSE(second.gyroData().has_value());
    CMMotionManager::resetForTesting();
}

}  // namespace
