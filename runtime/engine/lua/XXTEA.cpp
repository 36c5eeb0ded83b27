/*
 * Turns a byte string into XXTEA cipher text and back. encrypt packs the bytes into 32-bit words,
 * puts the length in the last one, scrambles the vector in place and unpacks it. decrypt undoes
 * the scrambling first, then judges from the recovered length and padding whether the result is
 * plausible. Both directions share keyWords and mix, and nothing is kept between calls.
 */
#include "XXTEA.h"

#include <algorithm>
#include <array>

namespace cocos2d::xxtea {
namespace {

constexpr std::uint32_t kDelta = 0x9e3779b9;

using Key = std::array<std::uint32_t, 4>;

Key keyWords(std::span<const unsigned char> key) {
    std::array<unsigned char, kKeySize> padded{};
    std::copy_n(key.begin(), std::min(key.size(), kKeySize), padded.begin());
    Key words{};
    for (std::size_t i = 0; i < words.size(); ++i) {
        words[i] = std::uint32_t(padded[4 * i]) | std::uint32_t(padded[4 * i + 1]) << 8 |
                   std::uint32_t(padded[4 * i + 2]) << 16 | std::uint32_t(padded[4 * i + 3]) << 24;
    }
    return words;
}

// Both directions must call this with identical arguments for a given word and round, since
// decryption subtracts exactly what encryption added. Unsigned arithmetic wraps, which makes that
// subtraction exact.
std::uint32_t mix(std::uint32_t y, std::uint32_t z, std::uint32_t sum, std::size_t p, std::uint32_t e,
                  const Key& k) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

void encryptWords(std::vector<std::uint32_t>& v, const Key& k) {
    const std::size_t n = v.size();
    // Short blocks get more rounds: 2 words give 6 + 26 = 32, 53 or more give 6. An empty vector
    // would divide by zero, so callers pass at least two words.
    std::uint32_t rounds = 6 + 52 / std::uint32_t(n);
    std::uint32_t sum = 0;
    std::uint32_t z = v[n - 1];
    do {
        sum += kDelta;
        const std::uint32_t e = (sum >> 2) & 3;
        std::size_t p = 0;
        for (; p < n - 1; ++p) {
            const std::uint32_t y = v[p + 1];
            z = v[p] += mix(y, z, sum, p, e, k);
        }
        const std::uint32_t y = v[0];
        z = v[n - 1] += mix(y, z, sum, p, e, k);
    } while (--rounds);
}

void decryptWords(std::vector<std::uint32_t>& v, const Key& k) {
    const std::size_t n = v.size();
    std::uint32_t rounds = 6 + 52 / std::uint32_t(n);
    // Starts at the sum encryption ended on, modulo 2^32, and steps down to its first value.
    std::uint32_t sum = rounds * kDelta;
    std::uint32_t y = v[0];
    do {
        const std::uint32_t e = (sum >> 2) & 3;
        std::size_t p = n - 1;
        // Runs from the last word down, so that v[p - 1] is still encrypted and y already
        // restored, the same neighbours encryption saw at this position.
        for (; p > 0; --p) {
            const std::uint32_t z = v[p - 1];
            y = v[p] -= mix(y, z, sum, p, e, k);
        }
        const std::uint32_t z = v[n - 1];
        y = v[0] -= mix(y, z, sum, p, e, k);
        sum -= kDelta;
    } while (--rounds);
}

std::vector<std::uint32_t> toWords(std::span<const unsigned char> bytes, std::size_t wordCount) {
    std::vector<std::uint32_t> words(wordCount, 0);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        words[i / 4] |= std::uint32_t(bytes[i]) << (8 * (i % 4));
    }
    return words;
}

std::vector<unsigned char> toBytes(const std::vector<std::uint32_t>& words, std::size_t byteCount) {
    std::vector<unsigned char> bytes(byteCount);
    for (std::size_t i = 0; i < byteCount; ++i) {
        bytes[i] = static_cast<unsigned char>(words[i / 4] >> (8 * (i % 4)));
    }
    return bytes;
}

}  // namespace

std::vector<unsigned char> encrypt(std::span<const unsigned char> plain, std::span<const unsigned char> key) {
    // For 5 plain bytes this is (5 + 3) / 4 = 2 words; with the length word the cipher text has 12
    // bytes.
    const std::size_t dataWords = std::max<std::size_t>((plain.size() + 3) / 4, 1);
    std::vector<std::uint32_t> words = toWords(plain, dataWords + 1);
    words.back() = static_cast<std::uint32_t>(plain.size());
    encryptWords(words, keyWords(key));
    return toBytes(words, words.size() * 4);
}

std::optional<std::vector<unsigned char>> decrypt(std::span<const unsigned char> cipher,
                                                  std::span<const unsigned char> key) {
    if (cipher.size() % 4 != 0 || cipher.size() < 8) {
        return std::nullopt;
    }
    std::vector<std::uint32_t> words = toWords(cipher, cipher.size() / 4);
    decryptWords(words, keyWords(key));
    const std::size_t length = words.back();
    // For 12 cipher bytes dataBytes is 8, so lengths 5 to 8 fit; a length of 4 would have needed
    // only one data word.
    const std::size_t dataBytes = (words.size() - 1) * 4;
    // A genuine length leaves less than one word of padding (an empty text has exactly one).
    const bool fits = length <= dataBytes && (dataBytes - length < 4 || (length == 0 && dataBytes == 4));
    if (!fits) {
        return std::nullopt;
    }
    std::vector<unsigned char> bytes = toBytes(words, dataBytes);
    // The writer pads with zeros; anything else is a wrong key or damaged data.
    if (std::any_of(bytes.begin() + std::ptrdiff_t(length), bytes.end(),
                    [](unsigned char b) { return b != 0; })) {
        return std::nullopt;
    }
    bytes.resize(length);
    return bytes;
}

}  // namespace cocos2d::xxtea
