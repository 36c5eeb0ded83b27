#pragma once

#include <string>
#include <vector>

namespace cocos2d {

// Finds the game's resource files.
//
// Search paths end in "/"; relative ones are taken under the default resource root, the main
// bundle's resource folder. The default root is always searched, last unless it was given in the
// list.
class CCFileUtils {
public:
    static CCFileUtils* sharedFileUtils();
    static void purgeFileUtils();

    // Absolute names that exist are returned as they are; otherwise the first search path
    // holding the name gives the full path; when none does, THE NAME IS RETURNED UNCHANGED.
    std::string fullPathForFilename(const char* pszFileName) const;
    // Absolute paths are checked as they are, relative ones under the default resource root.
    bool isFileExist(const std::string& strFilePath) const;
    bool isAbsolutePath(const std::string& strPath) const { return !strPath.empty() && strPath[0] == '/'; }

    // The file's bytes in a buffer the caller frees with delete[], and their number in *pSize;
    // null (and *pSize 0) when the file can't be read (logged). The name is resolved first.
    unsigned char* getFileData(const char* pszFileName, const char* pszMode, unsigned long* pSize) const;
    // The same without the buffer to free; empty when the file can't be read (or is empty).
    std::vector<unsigned char> getFileDataVector(const char* pszFileName) const;

    void setSearchPaths(const std::vector<std::string>& searchPaths);
    void addSearchPath(const char* path);
    // Full paths, in search order.
    std::vector<std::string> getSearchPaths() const;
    std::string getDefaultResourceRootPath() const;

    // The Documents folder of the application's home, ending in "/".
    std::string getWritablePath() const;

    // Search paths back to the default root only.
    void purgeForTesting();

private:
    CCFileUtils();
    // A search path as given, ending in "/"; "" stands for the default root, relative paths are
    // taken under it when searched, so that they follow the bundle the device runs.
    static std::string normalized(const std::string& path);
    bool readFile(const char* pszFileName, std::vector<unsigned char>& bytes) const;
    std::string resolved(const std::string& searchPath) const;

    std::vector<std::string> m_searchPathArray;
};

}  // namespace cocos2d
