#pragma once

#include <span>
#include <string>
#include <vector>

namespace packscripts {

struct ArchiveEntry {
    // Path inside the archive, with '/' separators ("framework/demo.lua").
    std::string name;
    std::vector<unsigned char> bytes;
};

// Packs scripts the way the client's Lua host reads them: with a key, each script becomes the
// sign followed by its XXTEA cipher text (the host's own cipher code); without one, it stays
// as it is.
class ScriptPacker {
public:
    ScriptPacker(std::string key, std::string sign);

    bool encrypts() const { return !key_.empty() && !sign_.empty(); }
    std::vector<unsigned char> pack(std::span<const unsigned char> script) const;

    // Writes a zip archive with one deflated entry per script, packed; entries keep their order
    // and carry a fixed date so that the same scripts give the same archive. On failure returns
    // false with the reason in error.
    bool writeArchive(const std::string& zipPath, const std::vector<ArchiveEntry>& entries,
                      std::string* error) const;

private:
    std::string key_;
    std::string sign_;
};

}  // namespace packscripts
