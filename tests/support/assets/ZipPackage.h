#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Update packages made by Info-ZIP's zip, as the game's packaging makes them, not by our code.
// Entries are (name, contents); a name ending in "/" is a folder entry. Names zip would never
// write ("../x", "/x") are written under a stand-in name of the same length and then put into
// the archive's headers in its place.
class ZipPackage {
public:
    // The archive's bytes; empty when zip failed.
    static std::string make(const std::vector<std::pair<std::string, std::string>>& entries,
                            bool compress = true);
    // The same archive with one byte of the stored contents flipped: a CRC mismatch.
    static std::string withCorruptContents(const std::string& archive, const std::string& contents);
    static std::string sha256Hex(const std::string& bytes);
};

}  // namespace testsupport
