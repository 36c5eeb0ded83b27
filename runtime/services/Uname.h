#pragma once

#include <optional>
#include <string>

namespace services {

// What uname() reports of the hardware. On the device the machine field is the model code
// ("iPhone5,2"); here it is the machine's own unless a test names a device.
class Uname {
public:
    static std::string machine();
    static void setMachineForTesting(std::optional<std::string> machine);
};

}  // namespace services
