/*
 * Parses text bitmap fonts into character and kerning tables and caches the results by full path.
 * A cache miss creates a configuration, which reads the file and parses it line by line: the first
 * word selects the kind of record and the rest is split into key=value pairs. The cache holds one
 * reference to each font until it is emptied. A failed load is not stored, so the next request
 * tries again.
 */
#include "CCBMFontConfiguration.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "CCCommon.h"
#include "CCFileUtils.h"

namespace cocos2d {

namespace {

std::map<std::string, CCBMFontConfiguration*>& configurations() {
    static std::map<std::string, CCBMFontConfiguration*> cache;
    return cache;
}

// key=value pairs of one line; a value may be quoted.
std::map<std::string, std::string> pairsOf(const std::string& line, size_t from) {
    std::map<std::string, std::string> pairs;
    size_t at = from;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) {
            ++at;
        }
        const size_t keyStart = at;
        while (at < line.size() && line[at] != '=' && line[at] != ' ' && line[at] != '\t') {
            ++at;
        }
        const std::string key = line.substr(keyStart, at - keyStart);
        // A word without '=' is dropped; the next pass skips the blank where it ended.
        if (at >= line.size() || line[at] != '=') {
            continue;
        }
        ++at;
        std::string value;
        if (at < line.size() && line[at] == '"') {
            // Quotes let a value contain spaces: file="my font.png" gives my font.png. Without a
            // closing quote the value runs to the end of the line.
            const size_t close = line.find('"', at + 1);
            const size_t end = close == std::string::npos ? line.size() : close;
            value = line.substr(at + 1, end - at - 1);
            at = end == line.size() ? end : end + 1;
        } else {
            const size_t valueStart = at;
            while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') {
                ++at;
            }
            value = line.substr(valueStart, at - valueStart);
        }
        if (!key.empty()) {
            pairs[key] = value;
        }
    }
    return pairs;
}

// The fallback covers only a missing or empty value. Other text goes through strtol, so "12px"
// gives 12 and "abc" gives 0.
int intOf(const std::map<std::string, std::string>& pairs, const char* key, int fallback = 0) {
    auto found = pairs.find(key);
    if (found == pairs.end() || found->second.empty()) {
        return fallback;
    }
    return static_cast<int>(std::strtol(found->second.c_str(), nullptr, 10));
}

// Packs the ordered pair into one key, first in the high 32 bits: (1, 2) gives 0x100000002 and (2,
// 1) gives 0x200000001, so each direction has its own amount.
uint64_t kerningKey(unsigned int first, unsigned int second) {
    return (static_cast<uint64_t>(first) << 32) | second;
}

}  // namespace

CCBMFontConfiguration* CCBMFontConfiguration::create(const char* FNTfile) {
    auto* configuration = new CCBMFontConfiguration();
    if (configuration->initWithFNTfile(FNTfile)) {
        configuration->autorelease();
        return configuration;
    }
    // Deleted directly, since the failed object was never autoreleased or handed out.
    delete configuration;
    return nullptr;
}

bool CCBMFontConfiguration::initWithFNTfile(const char* FNTfile) {
    if (FNTfile == nullptr) {
        return false;
    }
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    const std::string fullPath = files->fullPathForFilename(FNTfile);
    const std::vector<unsigned char> bytes = files->getFileDataVector(fullPath.c_str());
    if (bytes.empty()) {
        CCLog("cocos2d: Error loading BMFont %s", FNTfile);
        return false;
    }
    return initWithFNTData(std::string(bytes.begin(), bytes.end()), fullPath);
}

bool CCBMFontConfiguration::initWithFNTData(const std::string& contents, const std::string& fntFullPath) {
    std::istringstream lines(contents);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t keywordEnd = line.find_first_of(" \t\r");
        const std::string keyword = line.substr(0, keywordEnd);
        // A line holding only a keyword starts its pairs at the end, which yields an empty map.
        const size_t rest = keywordEnd == std::string::npos ? line.size() : keywordEnd;
        if (keyword == "info") {
            // The size may be written as a negative number; -32 is stored as 32.
            m_nFontSize = std::abs(intOf(pairsOf(line, rest), "size"));
        } else if (keyword == "common") {
            m_nCommonHeight = intOf(pairsOf(line, rest), "lineHeight");
        } else if (keyword == "page") {
            const auto pairs = pairsOf(line, rest);
            auto file = pairs.find("file");
            // Only page 0 supplies the atlas, and a page line without an id counts as page 0.
            if (file != pairs.end() && intOf(pairs, "id") == 0) {
                // The folder is kept with its slash: "fonts/a.fnt" and "a.png" give "fonts/a.png".
                const size_t slash = fntFullPath.rfind('/');
                m_sAtlasName = slash == std::string::npos ? file->second
                                                          : fntFullPath.substr(0, slash + 1) + file->second;
            }
        } else if (keyword == "char") {
            const auto pairs = pairsOf(line, rest);
            // The -1 fallback tells a missing id from character 0, which is valid.
            const int id = intOf(pairs, "id", -1);
            if (id < 0) {
                continue;
            }
            ccBMFontDef def;
            def.charID = static_cast<unsigned int>(id);
            def.rect =
                CCRect(static_cast<float>(intOf(pairs, "x")), static_cast<float>(intOf(pairs, "y")),
                       static_cast<float>(intOf(pairs, "width")), static_cast<float>(intOf(pairs, "height")));
            def.xOffset = static_cast<short>(intOf(pairs, "xoffset"));
            def.yOffset = static_cast<short>(intOf(pairs, "yoffset"));
            def.xAdvance = static_cast<short>(intOf(pairs, "xadvance"));
            // A repeated id overwrites the earlier definition.
            m_fontDefs[def.charID] = def;
        } else if (keyword == "kerning") {
            const auto pairs = pairsOf(line, rest);
            const int first = intOf(pairs, "first", -1);
            const int second = intOf(pairs, "second", -1);
            if (first >= 0 && second >= 0) {
                m_kerning[kerningKey(static_cast<unsigned int>(first), static_cast<unsigned int>(second))] =
                    intOf(pairs, "amount");
            }
        }
    }
    // Checked after the loop because the page line may stand anywhere in the text.
    if (m_sAtlasName.empty()) {
        CCLog("cocos2d: BMFont %s names no page", fntFullPath.c_str());
        return false;
    }
    return true;
}

// The pointer leads into this configuration's map, so it must not outlive the configuration.
const ccBMFontDef* CCBMFontConfiguration::fontDef(unsigned int charID) const {
    auto found = m_fontDefs.find(charID);
    return found == m_fontDefs.end() ? nullptr : &found->second;
}

int CCBMFontConfiguration::kerningAmount(unsigned int first, unsigned int second) const {
    auto found = m_kerning.find(kerningKey(first, second));
    return found == m_kerning.end() ? 0 : found->second;
}

CCBMFontConfiguration* FNTConfigLoadFile(const char* file) {
    if (file == nullptr) {
        return nullptr;
    }
    // Resolved before the lookup, so different names for the same full path share one
    // configuration.
    const std::string fullPath = CCFileUtils::sharedFileUtils()->fullPathForFilename(file);
    auto& cache = configurations();
    auto found = cache.find(fullPath);
    if (found != cache.end()) {
        return found->second;
    }
    CCBMFontConfiguration* configuration = CCBMFontConfiguration::create(fullPath.c_str());
    if (configuration != nullptr) {
        // create() returns an autoreleased object; this reference keeps it alive after the pool is
        // cleared.
        configuration->retain();
        cache.emplace(fullPath, configuration);
    }
    return configuration;
}

// Anyone who keeps using a font after this call must hold their own reference.
void FNTConfigRemoveCache() {
    for (auto& entry : configurations()) {
        entry.second->release();
    }
    configurations().clear();
}

}  // namespace cocos2d
