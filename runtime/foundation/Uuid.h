#pragma once

#include <functional>
#include <string>

namespace foundation {

// CFUUIDCreate + CFUUIDCreateString: a random (version 4) UUID in upper case with hyphens,
// 36 characters.
class Uuid {
public:
    static std::string generateUpper();
    // Tests make the values predictable; nullptr puts the random generator back.
    static void setGeneratorForTesting(std::function<std::string()> generator);
};

}  // namespace foundation
