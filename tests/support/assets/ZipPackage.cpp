#include "tests/support/assets/ZipPackage.h"

#include <openssl/evp.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#include "runtime/foundation/Hex.h"

namespace testsupport {

namespace {

// A name of the same length that zip stores as it is: no leading "/", no ".." component.
std::string storableName(const std::string& name) {
    // The length must not change, because zip headers store name lengths and offsets that patching
    // leaves alone. "../x" becomes "__/x" and "/x" becomes "_x".
    std::string stored = name;
    if (!stored.empty() && stored.front() == '/') {
        stored.front() = '_';
    }
    for (std::size_t at = stored.find(".."); at != std::string::npos; at = stored.find("..", at + 2)) {
        stored.replace(at, 2, "__");
    }
    return stored;
}

void replaceAll(std::string& bytes, const std::string& from, const std::string& to) {
    for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size())) {
        bytes.replace(at, from.size(), to);
    }
}

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

}  // namespace

std::string ZipPackage::make(const std::vector<std::pair<std::string, std::string>>& entries, bool compress) {
    static std::mt19937 random(std::random_device{}());
    // The process id and a random number keep test processes running side by side out of each
    // other's folders.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("zip-package-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(folder);
    std::string command =
        "cd " + quoted(folder.string()) + " && zip -q -X " + (compress ? "" : "-0 ") + "package.zip";
    for (const auto& [name, contents] : entries) {
        const std::string stored = storableName(name);
        const std::filesystem::path path = folder / stored;
        if (!stored.empty() && stored.back() == '/') {
            std::filesystem::create_directories(path);
        } else {
            std::filesystem::create_directories(path.parent_path());
            // The temporary stream is closed at the end of this statement, so the contents are on
            // file before zip runs.
            std::ofstream(path, std::ios::binary) << contents;
        }
        command += " " + quoted(stored);
    }
    command += " >/dev/null 2>&1";
    std::string archive;
    if (std::system(command.c_str()) == 0) {
        std::ifstream in(folder / "package.zip", std::ios::binary);
        archive.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        for (const auto& [name, contents] : entries) {
            if (storableName(name) != name) {
                replaceAll(archive, storableName(name), name);
            }
        }
    }
    // With an error code, remove_all reports a failed cleanup there instead of throwing, and the
    // archive is still returned.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return archive;
}

std::string ZipPackage::withCorruptContents(const std::string& archive, const std::string& contents) {
    std::string corrupt = archive;
    // The contents must appear in the archive as they are, so it should be made with compress set
    // to false. If they are not found, the copy comes back unchanged.
    const std::size_t at = corrupt.find(contents);
    if (at != std::string::npos) {
        corrupt[at] = static_cast<char>(corrupt[at] ^ 0x01);
    }
    return corrupt;
}

std::string ZipPackage::sha256Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    return foundation::Hex::encode(std::string_view(reinterpret_cast<const char*>(digest), length));
}

}  // namespace testsupport
