#pragma once

#include <optional>
#include <string>
#include <vector>

// 8-bit RGBA pixels, top row first, as a PNG file's bytes.
class PngEncoder {
public:
    static std::optional<std::string> encodeRgba(const std::vector<unsigned char>& pixels, int width,
                                                 int height);
    // Tests make every encoding yield nothing, as a device's PNG representation can.
    static void setFailingForTesting(bool failing);
};
