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
    // The same without the buffer to free; empty when the file can't be read.
    std::vector<unsigned char> getFileDataVector(const char* pszFileName) const;

    void setSearchPaths(const std::vector<std::string>& searchPaths);
    void addSearchPath(const char* path);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPathArray; }
    std::string getDefaultResourceRootPath() const;

    // The Documents folder of the application's home, ending in "/".
    std::string getWritablePath() const;

    // Search paths back to the default root only.
    void purgeForTesting();

private:
    CCFileUtils();
    std::string toSearchPath(const std::string& path) const;

    std::vector<std::string> m_searchPathArray;
};

}  // namespace cocos2d
