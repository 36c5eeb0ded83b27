/*
 * Answers the hardware name a test has set, or else the machine field that uname() fills in; when
 * that call fails the answer is an empty string.
 */
#include "runtime/services/Uname.h"

#include <sys/utsname.h>

namespace services {

namespace {

std::optional<std::string>& fixedMachine() {
    static std::optional<std::string> machine;
    return machine;
}

}  // namespace

std::string Uname::machine() {
    if (fixedMachine()) {
        return *fixedMachine();
    }
    utsname system{};
    if (uname(&system) != 0) {
        return {};
    }
    return system.machine;
}

void Uname::setMachineForTesting(std::optional<std::string> machine) {
    fixedMachine() = std::move(machine);
}

}  // namespace services
