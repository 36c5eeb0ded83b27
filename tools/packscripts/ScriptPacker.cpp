/*
 * Turns scripts into the bytes to be shipped and writes them into a zip archive. Each entry goes
 * through pack, so an archive holds the same bytes that packing the script alone gives. The object
 * keeps only the key and the sign, and packing does not change them.
 */
#include "ScriptPacker.h"

#include "XXTEA.h"
#include "zip.h"

namespace packscripts {

ScriptPacker::ScriptPacker(std::string key, std::string sign)
    : key_(std::move(key)), sign_(std::move(sign)) {}

// The sign goes in front unencrypted, with no length or separator after it. Without both key and
// sign the script is copied unchanged.
std::vector<unsigned char> ScriptPacker::pack(std::span<const unsigned char> script) const {
    if (!encrypts()) {
        return std::vector<unsigned char>(script.begin(), script.end());
    }
    const std::span<const unsigned char> key(reinterpret_cast<const unsigned char*>(key_.data()),
                                             key_.size());
    std::vector<unsigned char> cipher = cocos2d::xxtea::encrypt(script, key);
    std::vector<unsigned char> packed(sign_.begin(), sign_.end());
    packed.insert(packed.end(), cipher.begin(), cipher.end());
    return packed;
}

bool ScriptPacker::writeArchive(const std::string& zipPath, const std::vector<ArchiveEntry>& entries,
                                std::string* error) const {
    zipFile archive = zipOpen64(zipPath.c_str(), APPEND_STATUS_CREATE);
    if (archive == nullptr) {
        *error = "cannot create " + zipPath;
        return false;
    }
    bool written = true;
    for (const ArchiveEntry& entry : entries) {
        const std::vector<unsigned char> packed = pack(entry.bytes);
        // Zeroing leaves the time at midnight and the month at 0, which means January here; the
        // day counts from 1 and must be set.
        zip_fileinfo info{};
        // 1980-01-01, the earliest date a zip entry holds.
        info.tmz_date.tm_mday = 1;
        info.tmz_date.tm_year = 1980;
        if (zipOpenNewFileInZip64(archive, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                  Z_DEFLATED, Z_DEFAULT_COMPRESSION,
                                  packed.size() >= 0xffffffffu) != ZIP_OK ||
            zipWriteInFileInZip(archive, packed.data(), unsigned(packed.size())) != ZIP_OK ||
            zipCloseFileInZip(archive) != ZIP_OK) {
            *error = "cannot write " + entry.name + " into " + zipPath;
            written = false;
            break;
        }
    }
    // The archive is closed even after a failed entry, which releases the handle. Testing written
    // second keeps the earlier, more exact message.
    if (zipClose(archive, nullptr) != ZIP_OK && written) {
        *error = "cannot finish " + zipPath;
        written = false;
    }
    return written;
}

}  // namespace packscripts
