/*
 * Builds and splits frames whose lengths are base-100 digits. Encoding checks the sizes, then
 * writes both lengths and copies the two parts behind them. Decoding bounds the total first and
 * derives the other offsets from it, so malformed lengths give shortened or empty parts, not an
 * error. No state is kept between calls.
 */
#include "extensions/src/TVWork/TVWorkFrame.h"

#include <algorithm>

namespace {

constexpr int kDigitBase = 100;
constexpr unsigned char kDigitShift = 28;
constexpr int kDigitWeights[TVWorkFrame::kLengthDigits] = {1000000, 10000, 100, 1};

}  // namespace

bool TVWorkFrame::writeLength(int value, unsigned char* out) {
    if (value < 0 || value > kLargestLength) {
        return false;
    }
    int remaining = value;
    // Filled from the last digit backwards, as the remainder yields the least significant first.
    // For 1234 the bytes are 28, 28, 40, 62: 34 + 28 last, 12 + 28 before it.
    for (int i = static_cast<int>(kLengthDigits) - 1; i >= 0; --i) {
        out[i] = static_cast<unsigned char>(remaining % kDigitBase + kDigitShift);
        remaining /= kDigitBase;
    }
    return true;
}

int TVWorkFrame::readLength(const unsigned char* digits) {
    int value = 0;
    for (std::size_t i = 0; i < kLengthDigits; ++i) {
        // Skipping low bytes keeps the sum from going negative, which the callers' casts to size_t
        // rely on. High bytes aren't capped at 99: four bytes of 255 give 229292927, which still
        // fits an int.
        if (digits[i] > kDigitShift) {
            value += (digits[i] - kDigitShift) * kDigitWeights[i];
        }
    }
    return value;
}

std::optional<std::string> TVWorkFrame::encode(std::string_view typeName, std::string_view content) {
    // Compared before adding, so that no sum of sizes can wrap.
    const auto limit = static_cast<std::size_t>(kLargestLength) - kHeaderSize;
    // The first test must come first: it keeps the subtraction in the second from wrapping below
    // zero.
    if (typeName.size() > limit || content.size() > limit - typeName.size()) {
        return std::nullopt;
    }
    const auto totalLength = static_cast<int>(kHeaderSize + typeName.size() + content.size());
    const auto typeNameLength = static_cast<int>(typeName.size());

    std::string frame(static_cast<std::size_t>(totalLength), '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(frame.data());
    // The results can be ignored because the size check above already keeps both lengths in range.
    writeLength(totalLength, bytes);
    writeLength(typeNameLength, bytes + kLengthDigits);
    std::copy(typeName.begin(), typeName.end(), frame.begin() + kHeaderSize);
    std::copy(content.begin(), content.end(), frame.begin() + kHeaderSize + typeName.size());
    return frame;
}

std::size_t TVWorkFrame::claimedLength(std::string_view frame) {
    if (frame.size() < kHeaderSize) {
        return 0;
    }
    const auto claimed =
        static_cast<std::size_t>(readLength(reinterpret_cast<const unsigned char*>(frame.data())));
    return std::min(claimed, frame.size());
}

TVWorkMessage TVWorkFrame::decode(std::string_view frame) {
    const std::size_t totalLength = claimedLength(frame);
    // Also catches a claimed total smaller than the header, which would make the subtraction below
    // wrap.
    if (totalLength <= kHeaderSize) {
        return {};
    }
    const auto claimedTypeNameLength = static_cast<std::size_t>(
        readLength(reinterpret_cast<const unsigned char*>(frame.data()) + kLengthDigits));
    // With a total of 20 and a claimed name length of 50, the name gets the 12 bytes after the
    // header and the content is empty.
    const std::size_t typeNameLength = std::min(claimedTypeNameLength, totalLength - kHeaderSize);
    const std::size_t contentStart = kHeaderSize + typeNameLength;

    TVWorkMessage message;
    message.typeName = std::string(frame.substr(kHeaderSize, typeNameLength));
    message.content = std::string(frame.substr(contentStart, totalLength - contentStart));
    return message;
}
