#pragma once

#include <string>

#include "runtime/foundation/Value.h"

namespace foundation {

// NSNotification: a name, the object that posted it (or nullptr) and its user information.
struct Notification {
    std::string name;
    const void* sender = nullptr;
    Value userInfo;
};

}  // namespace foundation
