/*
 * Polls a gyroscope whose state is split in two: one device shared by the whole process, and a
 * started flag in each manager. A reading needs both.
 */
#include "runtime/services/CMMotionManager.h"

namespace services {

namespace {

struct Gyroscope {
    bool available = true;
    std::optional<CMRotationRate> newestSample;
};

Gyroscope& gyroscope() {
    static Gyroscope device;
    return device;
}

}  // namespace

bool CMMotionManager::isGyroAvailable() const {
    return gyroscope().available;
}

void CMMotionManager::startGyroUpdates() {
    // Availability is taken at this moment; a gyroscope that appears later needs another start.
    gyroActive_ = gyroscope().available;
}

std::optional<CMGyroData> CMMotionManager::gyroData() const {
    const Gyroscope& device = gyroscope();
    // The device is checked again because it can become unavailable while the flag stays true.
    if (!gyroActive_ || !device.available || !device.newestSample) {
        return std::nullopt;
    }
    return CMGyroData{*device.newestSample};
}

void CMMotionManager::setGyroAvailableForTesting(bool available) {
    gyroscope().available = available;
}

void CMMotionManager::setRotationRateForTesting(CMRotationRate rate) {
    gyroscope().newestSample = rate;
}

void CMMotionManager::resetForTesting() {
    gyroscope() = Gyroscope{};
}

}  // namespace services
