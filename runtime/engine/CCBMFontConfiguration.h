#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "CCGeometry.h"
#include "CCObject.h"

namespace cocos2d {

// One character of a bitmap font: its rectangle on the page (pixels) and its placement.
struct ccBMFontDef {
    unsigned int charID = 0;
    CCRect rect;
    short xOffset = 0;
    short yOffset = 0;
    short xAdvance = 0;
};

// A bitmap font read from an AngelCode text .fnt file: "info" (size), "common" (lineHeight),
// "page" (the page image, relative to the .fnt file), "char" and "kerning" lines. Lines of other
// kinds and keys it doesn't know are skipped; a char line without an id is skipped.
class CCBMFontConfiguration : public CCObject {
public:
    // Null (logged) when the file can't be read or names no page.
    static CCBMFontConfiguration* create(const char* FNTfile);
    bool initWithFNTfile(const char* FNTfile);
    // The same from the file's text; the page is resolved against fntFullPath's folder.
    bool initWithFNTData(const std::string& contents, const std::string& fntFullPath);

    // Null when the font has no such character.
    const ccBMFontDef* fontDef(unsigned int charID) const;
    int kerningAmount(unsigned int first, unsigned int second) const;
    int getCommonHeight() const { return m_nCommonHeight; }
    int getFontSize() const { return m_nFontSize; }
    // The page image's full path.
    const std::string& getAtlasName() const { return m_sAtlasName; }
    size_t characterCount() const { return m_fontDefs.size(); }

private:
    std::map<unsigned int, ccBMFontDef> m_fontDefs;
    std::map<uint64_t, int> m_kerning;
    int m_nCommonHeight = 0;
    int m_nFontSize = 0;
    std::string m_sAtlasName;
};

// The fonts read so far, by full path; read once a path.
CCBMFontConfiguration* FNTConfigLoadFile(const char* file);
void FNTConfigRemoveCache();

}  // namespace cocos2d
