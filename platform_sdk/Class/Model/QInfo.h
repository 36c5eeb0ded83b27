#pragma once

#include <string>

// One customer-service contact of the init configuration.
struct QInfo {
    std::string name;
    std::string number;
    bool operator==(const QInfo&) const = default;
};
