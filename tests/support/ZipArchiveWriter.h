#pragma once

#include <string>
#include <utility>
#include <vector>

// Writes a zip archive of the given entries (name, contents), as the script packer would
// without a key: test bundles carry their framework archive this way.
bool writeZipArchive(const std::string& path,
                     const std::vector<std::pair<std::string, std::string>>& entries);
