/*
 * Lays a string out as one sprite per glyph of a bitmap font. Changes to text, width, alignment or
 * break mode store the new value and go through updateLabel, which first wraps the initial string
 * into the displayed one and then throws away and rebuilds the sprites. Colour and opacity changes
 * skip the layout: they update the existing sprites and are remembered for those built later.
 * Wrapping and placement both work on code points and sum advances in font pixels, dividing by the
 * content scale factor to get points. The font configuration is held by a retain from
 * initialisation until it is replaced or the label is destroyed.
 */
#include "CCLabelBMFont.h"

#include <algorithm>

#include "CCArray.h"
#include "CCBMFontConfiguration.h"
#include "CCCommon.h"
#include "CCDirector.h"
#include "CCSprite.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"
#include "TextMetrics.h"

namespace cocos2d {

namespace {

// Invalid bytes become 0, which no font defines: they show nothing.
std::vector<unsigned int> codePointsOf(const std::string& text) {
    std::vector<unsigned int> codePoints;
    for (size_t at = 0; at < text.size();) {
        const TextMetrics::Step step = TextMetrics::decode(text, at);
        codePoints.push_back(step.valid ? static_cast<unsigned int>(step.codePoint) : 0u);
        // The loop moves on only by this length, so it depends on decode reporting at least 1 even
        // for an invalid byte.
        at += step.length;
    }
    return codePoints;
}

// Inverse of codePointsOf for valid text: U+00E9 becomes C3 A9 and U+4E2D becomes E4 B8 AD. An
// invalid byte that was turned into 0 comes out as a NUL byte inside the string, so it still takes
// up one character index.
std::string utf8Of(const std::vector<unsigned int>& codePoints) {
    std::string text;
    for (unsigned int c : codePoints) {
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            text += static_cast<char>(0xE0 | (c >> 12));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (c >> 18));
            text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

// The white space a line may break at: the engine breaks nowhere else unless told to break
// between any two characters.
bool isBreakingSpace(unsigned int c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

float contentScale() {
    return CCDirector::sharedDirector()->getContentScaleFactor();
}

}  // namespace

CCLabelBMFont::CCLabelBMFont() = default;
CCLabelBMFont::~CCLabelBMFont() {
    if (m_pConfiguration != nullptr) {
        m_pConfiguration->release();
    }
}

CCLabelBMFont* CCLabelBMFont::create() {
    auto* label = new CCLabelBMFont();
    if (label->init()) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

CCLabelBMFont* CCLabelBMFont::create(const char* str, const char* fntFile, float width,
                                     CCTextAlignment alignment, CCPoint imageOffset) {
    auto* label = new CCLabelBMFont();
    if (label->initWithString(str, fntFile, width, alignment, imageOffset)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

bool CCLabelBMFont::init() {
    // Without a font file there is no configuration to lay out with, so a new label made this way
    // has no sprites and a zero content size.
    return initWithString(nullptr, nullptr, kCCLabelAutomaticWidth, kCCTextAlignmentLeft, CCPointZero);
}

bool CCLabelBMFont::initWithString(const char* str, const char* fntFile, float width,
                                   CCTextAlignment alignment, CCPoint imageOffset) {
    CCTexture2D* texture = nullptr;
    if (fntFile != nullptr) {
        CCBMFontConfiguration* configuration = FNTConfigLoadFile(fntFile);
        if (configuration == nullptr) {
            CCLog("cocos2d: WARNING. CCLabelBMFont: Impossible to create font. Please check file: '%s'",
                  fntFile);
            return false;
        }
        // The new configuration is retained before the old one is released: if both are the same
        // object, releasing first could drop its last reference.
        configuration->retain();
        if (m_pConfiguration != nullptr) {
            m_pConfiguration->release();
        }
        m_pConfiguration = configuration;
        m_sFntFile = fntFile;
        texture = CCTextureCache::sharedTextureCache()->addImage(configuration->getAtlasName().c_str());
        // A missing page is only logged. The metrics are enough for layout, so initialisation
        // carries on with a null texture.
        if (texture == nullptr) {
            CCLog("cocos2d: CCLabelBMFont: the page %s of %s can't be loaded; characters draw untextured",
                  configuration->getAtlasName().c_str(), fntFile);
        }
    }
    // The batch node has to be initialised before setString below, which adds the glyph sprites to
    // it.
    if (!CCSpriteBatchNode::initWithTexture(texture, 0)) {
        return false;
    }
    m_fWidth = width;
    m_pAlignment = alignment;
    m_tImageOffset = imageOffset;
    m_tColor = ccWHITE;
    m_cOpacity = 255;
    // With premultiplied texels the tint has to be scaled by the opacity as well, so the default
    // follows the texture.
    m_bIsOpacityModifyRGB = texture != nullptr && texture->hasPremultipliedAlpha();
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_sInitialString.clear();
    // This performs the layout, so width, alignment, offset and colours have to be in place by
    // now.
    setString(str != nullptr ? str : "");
    return true;
}

// Rebuilds every sprite even when the text is unchanged, so pointers to glyph sprites don't
// survive the call.
void CCLabelBMFont::setString(const char* newString) {
    m_sInitialString = newString != nullptr ? newString : "";
    updateLabel();
}

void CCLabelBMFont::setAlignment(CCTextAlignment alignment) {
    m_pAlignment = alignment;
    updateLabel();
}

// The width is in points; 0 or less turns wrapping off.
void CCLabelBMFont::setWidth(float width) {
    m_fWidth = width;
    updateLabel();
}

void CCLabelBMFont::setLineBreakWithoutSpace(bool breakWithoutSpace) {
    m_bLineBreakWithoutSpaces = breakWithoutSpace;
    updateLabel();
}

// Width in points of one line, under the same rules as createFontChars: a character the font lacks
// is skipped without breaking the kerning pair around it. Advances of 20 and 18 with kerning -2
// make 36 pixels, or 18 points at scale 2. The configuration must not be null, and the callers
// pass no line feeds.
float CCLabelBMFont::advanceOf(const std::vector<unsigned int>& codePoints) const {
    int pixels = 0;
    unsigned int previous = 0;
    bool hasPrevious = false;
    for (unsigned int c : codePoints) {
        const ccBMFontDef* def = m_pConfiguration->fontDef(c);
        if (def == nullptr) {
            continue;
        }
        if (hasPrevious) {
            pixels += m_pConfiguration->kerningAmount(previous, c);
        }
        pixels += def->xAdvance;
        previous = c;
        hasPrevious = true;
    }
    return static_cast<float>(pixels) / contentScale();
}

// Greedy wrapping: out collects finished lines and line holds the one being filled. With 10 points
// a character and a width of 50, "ab cd efg" fills "ab cd" exactly, the next space would make 60
// and becomes the break, and the result is "ab cd\nefg".
std::string CCLabelBMFont::wrapped(const std::string& text) const {
    if (m_pConfiguration == nullptr || m_fWidth <= 0.0f) {
        return text;
    }
    const std::vector<unsigned int> all = codePointsOf(text);
    std::vector<unsigned int> out;
    std::vector<unsigned int> line;
    auto fits = [&](const std::vector<unsigned int>& candidate) { return advanceOf(candidate) <= m_fWidth; };
    auto endLine = [&] {
        out.insert(out.end(), line.begin(), line.end());
        out.push_back('\n');
        line.clear();
    };
    size_t at = 0;
    while (at < all.size()) {
        if (all[at] == '\n') {
            endLine();
            ++at;
            continue;
        }
        // The next word up to white space, or the next single character when a line may break
        // between any two.
        size_t end = at + 1;
        // White space is taken one character at a time, so each space is tested against the width
        // by itself.
        if (!isBreakingSpace(all[at]) && !m_bLineBreakWithoutSpaces) {
            while (end < all.size() && !isBreakingSpace(all[end]) && all[end] != '\n') {
                ++end;
            }
        }
        // The whole line is measured again with the new piece, because kerning where they join can
        // change the sum.
        std::vector<unsigned int> candidate = line;
        candidate.insert(candidate.end(), all.begin() + static_cast<std::ptrdiff_t>(at),
                         all.begin() + static_cast<std::ptrdiff_t>(end));
        if (fits(candidate)) {
            line = std::move(candidate);
            at = end;
            continue;
        }
        // Only the space that overflows is removed. Spaces already in the line stay and count
        // towards its width, and a further space after the break opens the next line.
        if (isBreakingSpace(all[at])) {
            // The space a line breaks at is dropped.
            endLine();
            ++at;
            continue;
        }
        // The word doesn't fit behind what is already there. The position stays put, so the next
        // pass tries the same word on an empty line; that pass either fits it or falls through to
        // the code below, so the loop can't stall. At width 40, "ab cd" ends the line as "ab"
        // without its space and retries "cd".
        if (!line.empty()) {
            while (!line.empty() && isBreakingSpace(line.back())) {
                line.pop_back();
            }
            endLine();
            continue;
        }
        // Wider than the width alone: a word stays whole on its line, since lines break only at
        // white space (text without spaces, as Chinese is, keeps one line); a single character
        // takes a line of its own.
        line = std::move(candidate);
        at = end;
    }
    // The last line gets no line feed. Text that ends in one therefore keeps an empty final line,
    // which counts towards the height.
    out.insert(out.end(), line.begin(), line.end());
    return utf8Of(out);
}

// Wrapping has to come first, as the sprites are built from the displayed string.
void CCLabelBMFont::updateLabel() {
    m_sDisplayedString = wrapped(m_sInitialString);
    createFontChars();
}

void CCLabelBMFont::createFontChars() {
    // Old sprites go before the configuration is checked, so a label without a font ends up with
    // none.
    removeAllChildrenWithCleanup(true);
    if (m_pConfiguration == nullptr) {
        setContentSize(CCSizeZero);
        return;
    }
    const float scale = contentScale();
    const std::vector<unsigned int> codePoints = codePointsOf(m_sDisplayedString);
    const int commonHeight = m_pConfiguration->getCommonHeight();
    // Empty text still counts as one line, so with a font loaded the label is 0 wide but one line
    // high.
    const int lines = 1 + static_cast<int>(std::count(codePoints.begin(), codePoints.end(), '\n'));
    const int totalHeight = commonHeight * lines;
    int nextX = 0;
    // The y axis points up, so the first line gets the highest base. Three lines of height 30
    // start at 60, 30 and 0.
    int nextY = totalHeight - commonHeight;
    int longestLine = 0;
    unsigned int previous = 0;
    bool hasPrevious = false;
    // Per line: its characters and its width, for the alignment below.
    std::vector<std::vector<CCSprite*>> lineSprites(1);
    std::vector<int> lineWidths(1, 0);
    for (size_t i = 0; i < codePoints.size(); ++i) {
        const unsigned int c = codePoints[i];
        // Each line starts without a previous character, so no kerning is applied across a break.
        if (c == '\n') {
            nextX = 0;
            nextY -= commonHeight;
            hasPrevious = false;
            lineSprites.emplace_back();
            lineWidths.push_back(0);
            continue;
        }
        const ccBMFontDef* def = m_pConfiguration->fontDef(c);
        if (def == nullptr) {
            continue;
        }
        const int kerning = hasPrevious ? m_pConfiguration->kerningAmount(previous, c) : 0;
        // The glyph's rectangle is converted from pixels to points, while the image offset is
        // added as it is, already in points.
        CCRect rect(def->rect.origin.x / scale + m_tImageOffset.x,
                    def->rect.origin.y / scale + m_tImageOffset.y, def->rect.size.width / scale,
                    def->rect.size.height / scale);
        CCSprite* fontChar = CCSprite::createWithTexture(m_pobTexture, rect);
        if (fontChar == nullptr) {
            continue;
        }
        fontChar->setOpacityModifyRGB(m_bIsOpacityModifyRGB);
        // The sprites are new on each rebuild, so the stored colour and opacity have to be applied
        // again or a text change would lose them.
        fontChar->setColor(m_tColor);
        fontChar->setOpacity(m_cOpacity);
        // Line feeds and skipped characters use up an index too: "a\nb" gives the tags 0 and 2.
        // Code that looks characters up by tag has to allow for null results.
        addChild(fontChar, static_cast<int>(i), static_cast<int>(i));
        const float yOffset = static_cast<float>(commonHeight - def->yOffset);
        // Sprites are placed by their centre, and yOffset counts down from the top of the line.
        // With nextX 0, xOffset 2 and width 20, x is 12; with nextY 0, line height 30, yOffset 5
        // and height 16, y is 25 - 8 = 17.
        const CCPoint position(
            static_cast<float>(nextX + def->xOffset + kerning) + def->rect.size.width * 0.5f,
            static_cast<float>(nextY) + yOffset - def->rect.size.height * 0.5f);
        fontChar->setPosition(position / scale);
        // Kerning goes into the pen position as well, so it moves the rest of the line and not
        // just this glyph.
        nextX += def->xAdvance + kerning;
        previous = c;
        hasPrevious = true;
        longestLine = std::max(longestLine, nextX);
        lineSprites.back().push_back(fontChar);
        lineWidths.back() = nextX;
    }
    setContentSize(CCSize(static_cast<float>(longestLine) / scale, static_cast<float>(totalHeight) / scale));
    // Alignment needs a second pass, since the widest line is known only once all are placed.
    // Beside a widest line of 100, a line of 60 moves by 40 when right-aligned and by 20 when
    // centred, at scale 1.
    if (m_pAlignment != kCCTextAlignmentLeft) {
        for (size_t line = 0; line < lineSprites.size(); ++line) {
            float shift = static_cast<float>(longestLine - lineWidths[line]) / scale;
            if (m_pAlignment == kCCTextAlignmentCenter) {
                shift /= 2;
            }
            for (CCSprite* sprite : lineSprites[line]) {
                sprite->setPositionX(sprite->getPositionX() + shift);
            }
        }
    }
}

// Recolours the sprites in place without a new layout. The cast passes over children that aren't
// sprites.
void CCLabelBMFont::setColor(const ccColor3B& color) {
    m_tColor = color;
    if (CCArray* children = getChildren()) {
        for (CCObject* child : *children) {
            if (auto* sprite = dynamic_cast<CCSprite*>(child)) {
                sprite->setColor(color);
            }
        }
    }
}

void CCLabelBMFont::setOpacity(GLubyte opacity) {
    m_cOpacity = opacity;
    if (CCArray* children = getChildren()) {
        for (CCObject* child : *children) {
            if (auto* sprite = dynamic_cast<CCSprite*>(child)) {
                sprite->setOpacity(opacity);
            }
        }
    }
}

// Replaces the default taken from the texture. The choice survives text changes, because rebuilt
// sprites read the stored flag, but initWithString sets it from the texture again.
void CCLabelBMFont::setOpacityModifyRGB(bool isOpacityModifyRGB) {
    m_bIsOpacityModifyRGB = isOpacityModifyRGB;
    if (CCArray* children = getChildren()) {
        for (CCObject* child : *children) {
            if (auto* sprite = dynamic_cast<CCSprite*>(child)) {
                sprite->setOpacityModifyRGB(isOpacityModifyRGB);
            }
        }
    }
}

}  // namespace cocos2d
