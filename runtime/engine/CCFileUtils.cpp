/*
 * Finds files through an ordered list of search paths and reads them whole into memory. Relative
 * search paths are kept as given and put under the bundle's resource root only when used. Both
 * data getters go through readFile, which gets its path from fullPathForFilename, so the first
 * search path holding the file wins. The single shared instance is created on demand and carries
 * the search list.
 */
#include "CCFileUtils.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "CCCommon.h"
#include "runtime/foundation/Bundle.h"
#include "runtime/foundation/Home.h"

namespace cocos2d {

namespace {

CCFileUtils* sharedFileUtilsInstance = nullptr;

bool exists(const std::string& path) {
    // The error_code overload reports failure instead of throwing, so a path that cannot be
    // queried counts as missing.
    std::error_code error;
    return std::filesystem::exists(path, error);
}

}  // namespace

CCFileUtils* CCFileUtils::sharedFileUtils() {
    if (sharedFileUtilsInstance == nullptr) {
        sharedFileUtilsInstance = new CCFileUtils();
    }
    return sharedFileUtilsInstance;
}

// Pointers obtained earlier dangle after this. The next sharedFileUtils call builds a new instance
// without the search paths that were set.
void CCFileUtils::purgeFileUtils() {
    delete sharedFileUtilsInstance;
    sharedFileUtilsInstance = nullptr;
}

CCFileUtils::CCFileUtils() : m_searchPathArray{""} {}

std::string CCFileUtils::getDefaultResourceRootPath() const {
    return foundation::Bundle::main().resourcePath() + "/";
}

// The trailing slash lets names be appended directly, and makes "img" and "img/" the same entry
// when duplicates are looked for.
std::string CCFileUtils::normalized(const std::string& path) {
    if (path.empty() || path.back() == '/') {
        return path;
    }
    return path + "/";
}

std::string CCFileUtils::resolved(const std::string& searchPath) const {
    return isAbsolutePath(searchPath) ? searchPath : getDefaultResourceRootPath() + searchPath;
}

std::vector<std::string> CCFileUtils::getSearchPaths() const {
    std::vector<std::string> paths;
    for (const std::string& searchPath : m_searchPathArray) {
        paths.push_back(resolved(searchPath));
    }
    return paths;
}

void CCFileUtils::setSearchPaths(const std::vector<std::string>& searchPaths) {
    m_searchPathArray.clear();
    bool hasDefaultRoot = false;
    for (const std::string& path : searchPaths) {
        const std::string searchPath = normalized(path);
        // The first occurrence keeps its place, which matters because the order of the list is the
        // search order.
        if (std::find(m_searchPathArray.begin(), m_searchPathArray.end(), searchPath) !=
            m_searchPathArray.end()) {
            continue;
        }
        // An empty path and the full resource root both count as the default root.
        hasDefaultRoot = hasDefaultRoot || searchPath.empty() || searchPath == getDefaultResourceRootPath();
        m_searchPathArray.push_back(searchPath);
    }
    if (!hasDefaultRoot) {
        m_searchPathArray.push_back("");
    }
}

void CCFileUtils::addSearchPath(const char* path) {
    if (path == nullptr) {
        return;
    }
    const std::string searchPath = normalized(path);
    if (std::find(m_searchPathArray.begin(), m_searchPathArray.end(), searchPath) ==
        m_searchPathArray.end()) {
        m_searchPathArray.push_back(searchPath);
    }
}

std::string CCFileUtils::fullPathForFilename(const char* pszFileName) const {
    if (pszFileName == nullptr) {
        return "";
    }
    const std::string name(pszFileName);
    // An absolute name comes back without a check that the file exists.
    if (name.empty() || isAbsolutePath(name)) {
        return name;
    }
    for (const std::string& searchPath : m_searchPathArray) {
        const std::string candidate = resolved(searchPath) + name;
        if (exists(candidate)) {
            return candidate;
        }
    }
    // Not found anywhere: the name comes back unchanged, so a result alone does not prove the file
    // exists.
    return name;
}

// Looks at a relative path under the resource root only; the search paths are not consulted.
bool CCFileUtils::isFileExist(const std::string& strFilePath) const {
    if (strFilePath.empty()) {
        return false;
    }
    return exists(isAbsolutePath(strFilePath) ? strFilePath : getDefaultResourceRootPath() + strFilePath);
}

// The caller owns the buffer and frees it with delete[]. The size is zeroed first, so it reads 0
// after a failure; a null pSize is allowed.
unsigned char* CCFileUtils::getFileData(const char* pszFileName, const char* pszMode,
                                        unsigned long* pSize) const {
    if (pSize != nullptr) {
        *pSize = 0;
    }
    std::vector<unsigned char> bytes;
    if (!readFile(pszFileName, bytes)) {
        return nullptr;
    }
    // An empty file still gives a buffer: it was read, it is just empty.
    auto* buffer = new unsigned char[std::max<std::size_t>(bytes.size(), 1)];
    std::copy(bytes.begin(), bytes.end(), buffer);
    if (pSize != nullptr) {
        *pSize = bytes.size();
    }
    return buffer;
}

// A failed read and an empty file both give an empty vector; getFileData tells them apart.
std::vector<unsigned char> CCFileUtils::getFileDataVector(const char* pszFileName) const {
    std::vector<unsigned char> bytes;
    readFile(pszFileName, bytes);
    return bytes;
}

bool CCFileUtils::readFile(const char* pszFileName, std::vector<unsigned char>& bytes) const {
    bytes.clear();
    const std::string path = fullPathForFilename(pszFileName);
    std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        CCLog("Get data from file(%s) failed!", pszFileName != nullptr ? pszFileName : "(null)");
        return false;
    }
    unsigned char chunk[64 * 1024];
    std::size_t read = 0;
    // Reads until nothing more comes, so the size need not be known beforehand: 150000 bytes
    // arrive as 65536, 65536 and 18928.
    while ((read = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + read);
    }
    // fread returns 0 both at the end and on an error, so the stream is asked which it was, before
    // fclose makes it unusable.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        CCLog("Get data from file(%s) failed!", pszFileName);
        // Drops the part already read, so a failure never passes for a shorter file.
        bytes.clear();
        return false;
    }
    return true;
}

std::string CCFileUtils::getWritablePath() const {
    return foundation::Home::documentsPath() + "/";
}

void CCFileUtils::purgeForTesting() {
    m_searchPathArray = {""};
}

}  // namespace cocos2d
