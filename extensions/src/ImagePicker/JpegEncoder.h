#pragma once

#include <optional>
#include <string>
#include <vector>

// 8-bit RGBA pixels, top row first, as a JPEG file's bytes (the alpha channel is dropped).
// Quality runs from 0 to 1, as the device's JPEG representation takes it.
class JpegEncoder {
public:
    static std::optional<std::string> encodeRgba(const std::vector<unsigned char>& pixels, int width,
                                                 int height, double quality);
};
