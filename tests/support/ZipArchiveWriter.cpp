/*
 * Writes the entries one after another through minizip, deflated, into a newly created archive.
 */
#include "tests/support/ZipArchiveWriter.h"

#include "zip.h"

bool writeZipArchive(const std::string& path,
                     const std::vector<std::pair<std::string, std::string>>& entries) {
    zipFile archive = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (archive == nullptr) {
        return false;
    }
    bool written = true;
    for (const auto& [name, contents] : entries) {
        zip_fileinfo info{};
        // After the first failure the && chain skips all later zip calls, but the loop still runs
        // to its end.
        written =
            written &&
            zipOpenNewFileInZip(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION) == ZIP_OK &&
            zipWriteInFileInZip(archive, contents.data(), static_cast<unsigned>(contents.size())) == ZIP_OK &&
            zipCloseFileInZip(archive) == ZIP_OK;
    }
    // zipClose comes first so that the archive is closed even when an entry failed.
    return zipClose(archive, nullptr) == ZIP_OK && written;
}
