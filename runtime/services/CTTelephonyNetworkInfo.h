#pragma once

#include <optional>
#include <string>

namespace services {

// CoreTelephony's radio access technologies, by their constant names.
inline constexpr const char* CTRadioAccessTechnologyGPRS = "CTRadioAccessTechnologyGPRS";
inline constexpr const char* CTRadioAccessTechnologyEdge = "CTRadioAccessTechnologyEdge";
inline constexpr const char* CTRadioAccessTechnologyWCDMA = "CTRadioAccessTechnologyWCDMA";
inline constexpr const char* CTRadioAccessTechnologyLTE = "CTRadioAccessTechnologyLTE";

// The SIM's operator as CTCarrier reports it.
struct CTCarrier {
    std::string mobileCountryCode;
    std::string mobileNetworkCode;
};

// CoreTelephony's view of the device's radio: the SIM's carrier, the current radio technology
// and whether a SIM is inserted. The device is Wi-Fi only with no SIM unless a test says
// otherwise.
class CTTelephonyNetworkInfo {
public:
    static CTTelephonyNetworkInfo& shared();

    // Nothing without a SIM.
    const std::optional<CTCarrier>& subscriberCellularProvider() const { return carrier_; }
    // "" when the system reports none (no cellular data, or a system before iOS 7).
    const std::string& currentRadioAccessTechnology() const { return radioTechnology_; }
    bool isSimInserted() const { return simInserted_; }

    void setCarrierForTesting(std::optional<CTCarrier> carrier) { carrier_ = std::move(carrier); }
    void setRadioAccessTechnologyForTesting(std::string technology) {
        radioTechnology_ = std::move(technology);
    }
    void setSimInsertedForTesting(bool inserted) { simInserted_ = inserted; }
    void resetForTesting();

private:
    CTTelephonyNetworkInfo() = default;

    std::optional<CTCarrier> carrier_;
    std::string radioTechnology_;
    bool simInserted_ = false;
};

}  // namespace services
