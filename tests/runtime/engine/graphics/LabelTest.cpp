/*
 * Checks the sizes, line breaks and character sprites of TrueType and bitmap-font labels against
 * numbers worked out by hand. The bitmap tests first write a small font description into the
 * fixture's bundle, and CCLabelBMFont::create() then reads it from there, so the order of the two
 * matters. Widths follow from the font's xadvance and kerning values, heights from 30 for each
 * line.
 */
#include <gtest/gtest.h>

#include <string>

#include "CCArray.h"
#include "CCDirector.h"
#include "CCLabelBMFont.h"
#include "CCLabelTTF.h"
#include "CCSprite.h"
#include "CCTexture2D.h"
#include "TextMetrics.h"
#include "tests/runtime/engine/graphics/GraphicsFixture.h"

using namespace cocos2d;

namespace {

// A small AngelCode text font: line height 30, "A" and "B" with a kerning pair, a space and one
// CJK character.
constexpr const char* kFont =
    "info face=\"Test\" size=28 bold=0\n"
    "common lineHeight=30 base=24 scaleW=64 scaleH=64 pages=1\n"
    "page id=0 file=\"test.png\"\n"
    "chars count=4\n"
    "char id=65 x=0 y=0 width=10 height=20 xoffset=1 yoffset=2 xadvance=12 page=0\n"
    "char id=66 x=10 y=0 width=12 height=20 xoffset=0 yoffset=2 xadvance=14 page=0\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=6 page=0\n"
    "char id=20013 x=30 y=0 width=28 height=28 xoffset=0 yoffset=0 xadvance=28 page=0\n"
    "kerning first=65 second=66 amount=-2\n";

class LabelTest : public GraphicsFixture {
protected:
    // Must run before a label is created from the font. The description names its page only as
    // "test.png", so the image goes into the same folder.
    void writeFont() {
        writeFile(bundlePath() / "font/test.fnt", kFont);
        writePng("font/test.png", solid(64, 64, 255, 255, 255, 255), true);
    }
};

TEST_F(LabelTest, TrueTypeLabelIsTheMeasuredTextInPoints) {
    struct Case {
        const char* name;
        float contentScale;
        CCSize dimensions;
        CCSize contentSize;
        unsigned int pixelsWide;
        unsigned int pixelsHigh;
    };
    // Content size is in points, the texture in pixels: at scale 2 the 106 x 24 text needs 212 x
    // 48. With a box the label takes the size of the box, though the text alone is 6 points wider
    // than 100.
    const Case cases[] = {
        {"plain", 1, CCSizeZero, CCSize(106, 24), 106, 24},
        {"retina renders twice the pixels", 2, CCSizeZero, CCSize(106, 24), 212, 48},
        {"box", 1, CCSize(100, 40), CCSize(100, 40), 100, 40},
        {"box on retina", 2, CCSize(100, 40), CCSize(100, 40), 200, 80},
    };
    for (const Case& c : cases) {
        // Set before create(), so that the text is rendered at this scale.
        CCDirector::sharedDirector()->setContentScaleFactor(c.contentScale);
        CCLabelTTF* label = CCLabelTTF::create("aaaaaaaaaa", "Arial", 20, c.dimensions, kCCTextAlignmentLeft);
        ASSERT_NE(label, nullptr) << c.name;
        EXPECT_EQ(label->getContentSize(), c.contentSize) << c.name;
        EXPECT_EQ(label->getTexture()->getPixelsWide(), c.pixelsWide) << c.name;
        EXPECT_EQ(label->getTexture()->getPixelsHigh(), c.pixelsHigh) << c.name;
        EXPECT_STREQ(label->getTexture()->getRenderedText().c_str(), "aaaaaaaaaa") << c.name;
    }
}

TEST_F(LabelTest, TrueTypeLabelFollowsItsTextAndSize) {
    CCLabelTTF* label = CCLabelTTF::create("a", "Arial", 20);
    label->setString("mw\nmw");
    EXPECT_STREQ(label->getString(), "mw\nmw");
    // Two equal lines: the width is that of one line, the height that of two.
    EXPECT_EQ(label->getContentSize(),
              CCSize(TextMetrics::lineWidth("mw", 20), 2 * TextMetrics::lineHeight(20)));
    label->setFontSize(10);
    EXPECT_EQ(label->getContentSize(),
              CCSize(TextMetrics::lineWidth("mw", 10), 2 * TextMetrics::lineHeight(10)));
    // A size of 0 is refused and the old one stays, whereas create() with size 0 gives null, as
    // the last check shows.
    label->setFontSize(0);
    EXPECT_EQ(label->getFontSize(), 10);
    // Null counts as empty text, and an empty label has no size at all, unlike the bitmap font's,
    // which keeps one line's height.
    label->setString(nullptr);
    EXPECT_STREQ(label->getString(), "");
    EXPECT_EQ(label->getContentSize(), CCSizeZero);
    // A shadow changes no size.
    label->setString("a");
    label->enableShadow(CCSize(2, -2), 0.8f, 0.5f, true);
    EXPECT_TRUE(label->isShadowEnabled());
    EXPECT_EQ(label->getContentSize(), CCSize(TextMetrics::lineWidth("a", 10), TextMetrics::lineHeight(10)));
    EXPECT_EQ(CCLabelTTF::create("a", "Arial", 0), nullptr);
}

TEST_F(LabelTest, BitmapFontWidthIsAdvancesPlusKerning) {
    writeFont();
    struct Case {
        const char* name;
        const char* text;
        CCSize contentSize;
        unsigned int characters;
    };
    // "AB" is 12 + 14 - 2 = 24. Kerning is for the ordered pair, so "BA" stays 26. With two lines
    // the wider one counts, max(12, 24) = 24, and the line break makes no sprite. A character the
    // font lacks, or a stray byte, adds neither width nor a child.
    const Case cases[] = {
        {"one", "A", CCSize(12, 30), 1},
        {"kerned pair", "AB", CCSize(24, 30), 2},
        {"pair without kerning", "BA", CCSize(26, 30), 2},
        {"two lines", "A\nAB", CCSize(24, 60), 3},
        {"character the font lacks", "AZ", CCSize(12, 30), 1},
        {"byte that is not UTF-8", "A\xC3", CCSize(12, 30), 1},
        {"CJK", "\xE4\xB8\xAD", CCSize(28, 30), 1},
        {"empty", "", CCSize(0, 30), 0},
    };
    for (const Case& c : cases) {
        CCLabelBMFont* label = CCLabelBMFont::create(c.text, "font/test.fnt");
        ASSERT_NE(label, nullptr) << c.name;
        EXPECT_EQ(label->getContentSize(), c.contentSize) << c.name;
        EXPECT_EQ(label->getChildrenCount(), c.characters) << c.name;
    }
}

TEST_F(LabelTest, BitmapFontPlacesOneSpriteACharacter) {
    writeFont();
    CCLabelBMFont* label = CCLabelBMFont::create("AB", "font/test.fnt");
    ASSERT_NE(label, nullptr);
    // The tag of a character's sprite is its index in the text.
    auto* a = dynamic_cast<CCSprite*>(label->getChildByTag(0));
    auto* b = dynamic_cast<CCSprite*>(label->getChildByTag(1));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // x: advance so far + xoffset + kerning + half the width; y: line top − yoffset − half the height.
    EXPECT_EQ(a->getPosition(), CCPoint(6, 18));
    // x is 12 + 0 - 2 + 12 / 2 = 16, and y is 30 - 2 - 20 / 2 = 18. "A" before it starts at 0, so
    // its x is 0 + 1 + 10 / 2 = 6.
    EXPECT_EQ(b->getPosition(), CCPoint(16, 18));
    EXPECT_EQ(a->getTextureRect().size, CCSize(10, 20));
    EXPECT_EQ(a->getTexture(), label->getTexture());
    // Set on the label after its sprites were made, so it has to be passed down to them.
    label->setColor(ccc3(10, 20, 30));
    EXPECT_EQ(b->getColor().g, 20);
}

TEST_F(LabelTest, BitmapFontWrapsOnlyAtWhiteSpaceUnlessToldToBreakAnywhere) {
    writeFont();
    struct Case {
        const char* name;
        const char* text;
        float width;
        bool breakWithoutSpace;
        std::string displayed;
        CCSize contentSize;
    };
    // "AB AB" is 24 + 6 + 24 = 54: it fits in 60 but not in 30, and the white space at a break is
    // dropped, leaving 24. AAAA is 4 * 12 = 48 and sticks out of 30 when it may not break; when it
    // may, two characters make 24 and a third would make 36. A line takes at least one character
    // even when that is too wide, as with width 5.
    const Case cases[] = {
        {"fits", "AB AB", 60, false, "AB AB", CCSize(54, 30)},
        {"breaks at the space", "AB AB", 30, false, "AB\nAB", CCSize(24, 60)},
        {"breaks at a tab", "AB\tAB", 30, false, "AB\nAB", CCSize(24, 60)},
        {"a word wider than the width stays whole on its own line", "B AAAA B", 30, false, "B\nAAAA\nB",
         CCSize(48, 90)},
        {"CJK without spaces keeps one line", "\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD", 60, false,
         "\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD", CCSize(84, 30)},
        {"CJK breaks at an ideographic space", "\xE4\xB8\xAD\xE3\x80\x80\xE4\xB8\xAD", 40, false,
         "\xE4\xB8\xAD\n\xE4\xB8\xAD", CCSize(28, 60)},
        {"narrower than a character", "AA", 5, false, "AA", CCSize(24, 30)},
        {"told to: CJK breaks between characters", "\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD", 60, true,
         "\xE4\xB8\xAD\xE4\xB8\xAD\n\xE4\xB8\xAD", CCSize(56, 60)},
        {"told to: a word breaks inside", "AAAA B", 30, true, "AA\nAA\nB", CCSize(24, 90)},
        {"told to: the breaking space is still dropped", "AB AB", 30, true, "AB\nAB", CCSize(24, 60)},
        {"told to: narrower than a character, one a line", "AA", 5, true, "A\nA", CCSize(12, 60)},
    };
    for (const Case& c : cases) {
        CCLabelBMFont* label = CCLabelBMFont::create(c.text, "font/test.fnt", c.width);
        ASSERT_NE(label, nullptr) << c.name;
        // Changed after create(), so the label has to lay its text out again.
        label->setLineBreakWithoutSpace(c.breakWithoutSpace);
        EXPECT_EQ(label->getDisplayedString(), c.displayed) << c.name;
        EXPECT_EQ(label->getContentSize(), c.contentSize) << c.name;
        // The breaks go only into the displayed string; getString() still returns the text as
        // given.
        EXPECT_STREQ(label->getString(), c.text) << c.name;
    }
}

TEST_F(LabelTest, BitmapFontThatCannotBeReadMakesNoLabel) {
    EXPECT_EQ(CCLabelBMFont::create("A", "font/missing.fnt"), nullptr);
    // Has metrics but no page line, and without a page there is no label.
    writeFile(bundlePath() / "font/nopage.fnt",
              "info size=28\ncommon lineHeight=30\nchar id=65 xadvance=12\n");
    EXPECT_EQ(CCLabelBMFont::create("A", "font/nopage.fnt"), nullptr);
    // A font whose page image is missing still measures.
    writeFile(bundlePath() / "font/test.fnt", kFont);
    // Sizes come from the description alone, so the missing image doesn't change the 24 x 30.
    CCLabelBMFont* label = CCLabelBMFont::create("AB", "font/test.fnt");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), CCSize(24, 30));
}

}  // namespace
