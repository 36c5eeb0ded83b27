#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace cocos2d {

// The XXTEA block cipher (Wheeler and Needham's corrected Block TEA) over byte arrays, in the
// format the script packer writes and the Lua host reads:
//   - the plain bytes are read as little-endian 32-bit words, the last word zero-padded;
//   - one more word holding the plain length in bytes is appended;
//   - a text shorter than one word still gets one zero word, since the cipher needs two words;
//   - the words are encrypted as one block and written back little-endian.
// The cipher text is therefore 4 * (ceil(length / 4) + 1) bytes long (8 for an empty text).
// The key is 16 bytes: a shorter key is zero-padded, a longer one is cut at 16.
namespace xxtea {

inline constexpr std::size_t kKeySize = 16;

std::vector<unsigned char> encrypt(std::span<const unsigned char> plain, std::span<const unsigned char> key);

// Empty when the data cannot be a cipher text of this format (not a whole number of words,
// fewer than two words, or a length word that does not fit), which is what a wrong key gives
// with near certainty.
std::optional<std::vector<unsigned char>> decrypt(std::span<const unsigned char> cipher,
                                                  std::span<const unsigned char> key);

}  // namespace xxtea
}  // namespace cocos2d
