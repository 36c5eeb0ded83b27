#pragma once

#include <optional>

namespace services {

// Radians per second around the device's axes.
struct CMRotationRate {
    double x = 0;
    double y = 0;
    double z = 0;
};

struct CMGyroData {
    CMRotationRate rotationRate;
};

// CoreMotion's manager, read by polling (no handler queue): gyroData is the gyroscope's newest
// sample once updates have started, nil before, as on the device. Every manager reads the one
// gyroscope of the device, which tests turn by hand.
class CMMotionManager {
public:
    bool isGyroAvailable() const;
    double accelerometerUpdateInterval() const { return accelerometerUpdateInterval_; }
    void setAccelerometerUpdateInterval(double seconds) { accelerometerUpdateInterval_ = seconds; }
    // Without a gyroscope nothing starts.
    void startGyroUpdates();
    void stopGyroUpdates() { gyroActive_ = false; }
    bool isGyroActive() const { return gyroActive_; }
    std::optional<CMGyroData> gyroData() const;

    // The device's gyroscope: whether it has one (it has by default) and its newest sample.
    static void setGyroAvailableForTesting(bool available);
    static void setRotationRateForTesting(CMRotationRate rate);
    // A device with a still gyroscope that has not sampled yet.
    static void resetForTesting();

private:
    // The device's default for CoreMotion's intervals.
    double accelerometerUpdateInterval_ = 0.01;
    bool gyroActive_ = false;
};

}  // namespace services
