#pragma once

#include <string>

namespace uikit {

// The device the client runs on: an iPhone with iOS 6.1 unless a test says otherwise.
class UIDevice {
public:
    static UIDevice& currentDevice();

    const std::string& systemVersion() const { return systemVersion_; }
    // "5.1.1" exercises the branches the system keeps for systems before iOS 6.
    void setSystemVersionForTesting(std::string version) { systemVersion_ = std::move(version); }
    const std::string& systemName() const { return systemName_; }
    const std::string& model() const { return model_; }
    const std::string& name() const { return name_; }
    void setModelForTesting(std::string model) { model_ = std::move(model); }

    void resetForTesting();

private:
    UIDevice();

    std::string systemVersion_;
    std::string systemName_;
    std::string model_;
    std::string name_;
};

}  // namespace uikit
