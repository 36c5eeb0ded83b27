/*
 * Holds settings as text in a map that is filled from one XML file on the first use of a valid key
 * and written back whole when a value changes. The typed getters go through findValue and the
 * typed setters through setValue; both check the key first and then load. Loading has to come
 * before a change, because save writes just what the map holds and would otherwise drop the file's
 * other entries. A failed save leaves the dirty flag set, and flush tries again.
 */
#include "CCUserDefault.h"

#include <tinyxml2.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "CCCommon.h"
#include "runtime/foundation/FileManager.h"
#include "runtime/foundation/Home.h"
#include "runtime/foundation/Trace.h"

namespace cocos2d {

namespace {

constexpr const char* kRootName = "userDefaultRoot";
CCUserDefault* sharedUserDefaultInstance = nullptr;

// Takes an unsigned char so that bytes of a multi-byte UTF-8 character compare as 0x80 and above;
// as plain char they could be negative and fail.
bool isNameStartChar(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
}

bool isNameChar(unsigned char c) {
    return isNameStartChar(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

std::string formatNumber(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

CCUserDefault* CCUserDefault::sharedUserDefault() {
    if (sharedUserDefaultInstance == nullptr) {
        sharedUserDefaultInstance = new CCUserDefault();
    }
    return sharedUserDefaultInstance;
}

// Pointers from sharedUserDefault are dead after this. It doesn't call flush, so a caller that
// needs a failed save retried must flush first.
void CCUserDefault::purgeSharedUserDefault() {
    delete sharedUserDefaultInstance;
    sharedUserDefaultInstance = nullptr;
}

void CCUserDefault::resetForTesting() {
    purgeSharedUserDefault();
}

std::string CCUserDefault::getXMLFilePath() {
    return foundation::Home::libraryPath() + "/UserDefault.xml";
}

// The error_code overload makes a failing file system query come back as false instead of
// throwing.
bool CCUserDefault::isXMLFileExist() {
    std::error_code error;
    return std::filesystem::is_regular_file(getXMLFilePath(), error);
}

bool CCUserDefault::isValidKey(const char* pKey) {
    // Element names: a letter or "_" first, then letters, digits, "-", "_" and "."; characters
    // beyond ASCII are taken as letters, as the XML parser takes them. ":" is left out: it would
    // make the key a namespaced name.
    if (pKey == nullptr || !isNameStartChar(static_cast<unsigned char>(pKey[0]))) {
        return false;
    }
    // Starting at the second character stays inside the string, since the empty key has already
    // failed on its terminator above.
    for (const char* c = pKey + 1; *c != '\0'; ++c) {
        if (!isNameChar(static_cast<unsigned char>(*c))) {
            return false;
        }
    }
    return true;
}

// Null stands for a refused key as well as a missing one, so getters treat both alike. The pointer
// leads into the map.
const std::string* CCUserDefault::findValue(const char* pKey) {
    if (!isValidKey(pKey)) {
        CCLog("CCUserDefault: key \"%s\" is not a valid name, read ignored",
              pKey != nullptr ? pKey : "(null)");
        return nullptr;
    }
    loadIfNeeded();
    const auto it = m_values.find(pKey);
    return it == m_values.end() ? nullptr : &it->second;
}

void CCUserDefault::setValue(const char* pKey, const std::string& value) {
    if (!isValidKey(pKey)) {
        CCLog("CCUserDefault: key \"%s\" is not a valid name, value not saved",
              pKey != nullptr ? pKey : "(null)");
        return;
    }
    loadIfNeeded();
    auto [it, inserted] = m_values.try_emplace(pKey, value);
    if (!inserted) {
        // An unchanged value costs no file write.
        if (it->second == value) {
            return;
        }
        it->second = value;
    }
    // Set before saving, so that a failed write is still pending for flush.
    m_bDirty = true;
    save();
}

// Just the exact text "true" reads as true. A stored "1" gives false, not the default, which is
// for keys without a value.
bool CCUserDefault::getBoolForKey(const char* pKey, bool defaultValue) {
    const std::string* value = findValue(pKey);
    return value != nullptr ? *value == "true" : defaultValue;
}

// Text without a leading number reads as 0, not as the default; "12abc" reads as 12.
int CCUserDefault::getIntegerForKey(const char* pKey, int defaultValue) {
    const std::string* value = findValue(pKey);
    return value != nullptr ? std::atoi(value->c_str()) : defaultValue;
}

float CCUserDefault::getFloatForKey(const char* pKey, float defaultValue) {
    const std::string* value = findValue(pKey);
    return value != nullptr ? std::strtof(value->c_str(), nullptr) : defaultValue;
}

double CCUserDefault::getDoubleForKey(const char* pKey, double defaultValue) {
    const std::string* value = findValue(pKey);
    return value != nullptr ? std::strtod(value->c_str(), nullptr) : defaultValue;
}

std::string CCUserDefault::getStringForKey(const char* pKey, const std::string& defaultValue) {
    const std::string* value = findValue(pKey);
    return value != nullptr ? *value : defaultValue;
}

void CCUserDefault::setBoolForKey(const char* pKey, bool value) {
    setValue(pKey, value ? "true" : "false");
}

void CCUserDefault::setIntegerForKey(const char* pKey, int value) {
    setValue(pKey, std::to_string(value));
}

// Nine significant digits tell any two floats apart: 0.1f is stored as "0.100000001".
void CCUserDefault::setFloatForKey(const char* pKey, float value) {
    setValue(pKey, formatNumber("%.9g", value));
}

// A double needs 17 significant digits for the same: 0.1 becomes "0.10000000000000001".
void CCUserDefault::setDoubleForKey(const char* pKey, double value) {
    setValue(pKey, formatNumber("%.17g", value));
}

void CCUserDefault::setStringForKey(const char* pKey, const std::string& value) {
    setValue(pKey, value);
}

void CCUserDefault::flush() {
    foundation::Trace::record("UserDefault.flush");
    if (m_bDirty) {
        save();
    }
}

void CCUserDefault::loadIfNeeded() {
    if (m_bLoaded) {
        return;
    }
    // Set before the file is looked at, so a missing or unreadable file isn't tried again by this
    // instance.
    m_bLoaded = true;
    if (!isXMLFileExist()) {
        return;
    }
    // The file also holds the asset update's version records: one that can't be read is kept
    // for a person to look at, never overwritten by the next save.
    const std::string path = getXMLFilePath();
    tinyxml2::XMLDocument document;
    if (document.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) {
        m_unreadable.moveAside(path, document.ErrorStr());
        return;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    if (root == nullptr || std::string(root->Name()) != kRootName) {
        m_unreadable.moveAside(path, std::string("no <") + kRootName + ">");
        return;
    }
    for (const tinyxml2::XMLElement* element = root->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement()) {
        // An element without text gives null here and is kept as an empty string. Of elements with
        // the same name, the last one wins. Names aren't checked with isValidKey, so an entry that
        // the getters refuse still survives the next save.
        const char* text = element->GetText();
        m_values[element->Name()] = text != nullptr ? text : "";
    }
}

// Rebuilds the document from the map, so elements come out sorted by key. The document owns its
// nodes; none is deleted here.
bool CCUserDefault::save() {
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    tinyxml2::XMLElement* root = document.NewElement(kRootName);
    document.InsertEndChild(root);
    for (const auto& [key, value] : m_values) {
        tinyxml2::XMLElement* element = document.NewElement(key.c_str());
        element->SetText(value.c_str());
        root->InsertEndChild(element);
    }
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    // CStrSize counts the terminating null, which must not reach the file.
    const std::string_view text(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
    // mayWrite is asked first, so a refusal means no write is attempted, and either failure leaves
    // m_bDirty as it was.
    if (!m_unreadable.mayWrite() || !foundation::FileManager::writeAtomically(getXMLFilePath(), text)) {
        return false;
    }
    m_bDirty = false;
    return true;
}

}  // namespace cocos2d
