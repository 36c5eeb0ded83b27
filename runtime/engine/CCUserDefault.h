#pragma once

#include <map>
#include <string>

#include "runtime/foundation/UnreadableStoreFile.h"

namespace cocos2d {

// The engine's settings store: text values by key, kept as the XML file "UserDefault.xml" in the
// home's Library folder (root element <userDefaultRoot>, one element per key holding its value as
// text). The file is read on first use and written whenever a value changes.
//
// A key is an element name, so a key that is no XML name ("", "a b", "1st") is refused (logged):
// reads give the default, writes are dropped, and the file stays readable.
class CCUserDefault {
public:
    static CCUserDefault* sharedUserDefault();
    static void purgeSharedUserDefault();
    static std::string getXMLFilePath();
    static bool isXMLFileExist();

    bool getBoolForKey(const char* pKey, bool defaultValue = false);
    int getIntegerForKey(const char* pKey, int defaultValue = 0);
    float getFloatForKey(const char* pKey, float defaultValue = 0.0f);
    double getDoubleForKey(const char* pKey, double defaultValue = 0.0);
    std::string getStringForKey(const char* pKey, const std::string& defaultValue = "");

    void setBoolForKey(const char* pKey, bool value);
    void setIntegerForKey(const char* pKey, int value);
    // Numbers are written so that they read back exactly.
    void setFloatForKey(const char* pKey, float value);
    void setDoubleForKey(const char* pKey, double value);
    void setStringForKey(const char* pKey, const std::string& value);

    // Writes anything not yet written. Trace "UserDefault.flush".
    void flush();

    static bool isValidKey(const char* pKey);
    // Forgets what was read; the next use reads the file again (under the current home).
    static void resetForTesting();

private:
    CCUserDefault() = default;
    const std::string* findValue(const char* pKey);
    void setValue(const char* pKey, const std::string& value);
    void loadIfNeeded();
    bool save();

    std::map<std::string, std::string> m_values;
    bool m_bLoaded = false;
    bool m_bDirty = false;
    foundation::UnreadableStoreFile m_unreadable{"CCUserDefault"};
};

}  // namespace cocos2d
