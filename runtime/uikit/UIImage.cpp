/*
 * Tells an image's format by its leading bytes and reads its size from the header. imageWithData
 * gives the bytes to imageSize, which hands a JPEG on to jpegSize because its size sits at no
 * fixed offset; an empty result on the way becomes a null image. imageNamed takes a separate path
 * and only asks the main bundle whether the resource exists.
 */
#include "runtime/uikit/UIImage.h"

#include <cstdint>
#include <filesystem>
#include <optional>

#include "runtime/foundation/Bundle.h"

namespace uikit {

namespace {

// Where char is signed, a byte such as 0xFF would widen to a huge unsigned value and match no
// marker; the cast keeps it within 0 to 255.
unsigned byteAt(const std::string& data, std::size_t index) {
    return static_cast<unsigned char>(data[index]);
}

// The frame size of a JPEG: the first start-of-frame segment's height and width.
std::optional<CGSize> jpegSize(const std::string& data) {
    std::size_t at = 2;
    // The furthest byte read below is at + 8, so the bound covers a whole frame header.
    while (at + 9 < data.size()) {
        if (byteAt(data, at) != 0xFF) {
            return std::nullopt;
        }
        const unsigned marker = byteAt(data, at + 1);
        const std::size_t length = byteAt(data, at + 2) << 8 | byteAt(data, at + 3);
        // C4, C8 and CC lie in the range but start no frame: they are Huffman tables, a reserved
        // code and arithmetic-coding conditioning.
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            return CGSize{static_cast<double>(byteAt(data, at + 7) << 8 | byteAt(data, at + 8)),
                          static_cast<double>(byteAt(data, at + 5) << 8 | byteAt(data, at + 6))};
        }
        if (length < 2) {
            return std::nullopt;
        }
        // The length counts its own two bytes but not the marker's, so a segment at 2 with length
        // 16 puts the next at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<CGSize> imageSize(const std::string& data) {
    // A PNG's header chunk comes first, with big-endian width at 16 and height at 20, hence the 24
    // bytes; 00 00 01 40 reads as 320.
    if (data.size() >= 24 && data.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
        const auto big = [&data](std::size_t at) {
            return static_cast<double>(std::uint32_t{byteAt(data, at)} << 24 | byteAt(data, at + 1) << 16 |
                                       byteAt(data, at + 2) << 8 | byteAt(data, at + 3));
        };
        return CGSize{big(16), big(20)};
    }
    // GIF stores its sizes low byte first: 40 01 is 320.
    if (data.size() >= 10 && (data.compare(0, 6, "GIF87a") == 0 || data.compare(0, 6, "GIF89a") == 0)) {
        return CGSize{static_cast<double>(byteAt(data, 6) | byteAt(data, 7) << 8),
                      static_cast<double>(byteAt(data, 8) | byteAt(data, 9) << 8)};
    }
    if (data.size() >= 4 && byteAt(data, 0) == 0xFF && byteAt(data, 1) == 0xD8) {
        return jpegSize(data);
    }
    return std::nullopt;
}

}  // namespace

std::shared_ptr<UIImage> UIImage::imageWithData(const std::string& data, const std::string& name) {
    const std::optional<CGSize> size = imageSize(data);
    if (!size) {
        return nullptr;
    }
    return std::make_shared<UIImage>(name, *size);
}

std::shared_ptr<UIImage> UIImage::imageNamed(const std::string& name) {
    const foundation::Bundle& bundle = foundation::Bundle::main();
    // A name without an extension means a PNG, as image bundles ship their images.
    const bool found =
        !bundle.pathForResource(name, "").empty() ||
        (!std::filesystem::path(name).has_extension() && !bundle.pathForResource(name, "png").empty());
    if (!found) {
        return nullptr;
    }
    // The file's header is not read here, so the image gets a default size.
    return std::make_shared<UIImage>(name, CGSize{});
}

}  // namespace uikit
