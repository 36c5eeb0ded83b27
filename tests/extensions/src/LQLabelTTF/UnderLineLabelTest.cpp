/*
 * Checks the underline that three label classes draw, by visiting a node directly and reading the
 * recorded draw calls. The recorder is shared, so it is cleared just before each visit and read
 * straight after; otherwise draws of earlier nodes or frames would be counted. The remaining test
 * covers the size of the bitmap label and the arguments for which no object is made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCLabelTTF.h"
#include "GLStateRecorder.h"
#include "extensions/src/LQLabelTTF/LQMenuItemLabel.h"
#include "extensions/src/LQLabelTTF/LQUnderLineLabel.h"
#include "extensions/src/LQLabelTTF/LQUnderLineLabelTTF.h"
#include "tests/extensions/src/LQLabelTTF/RichTextFixture.h"

using cocos2d::CCNode;
using cocos2d::CCPoint;

namespace {

class UnderLineLabelTest : public RichTextFixture {
protected:
    // Picks the underlines out of the draw list by their primitive mode; the glyphs are drawn in
    // another mode and drop out. The calls are copied, so the result outlives a later clear of the
    // recorder.
    static std::vector<cocos2d::GLDrawCall> linesDrawn() {
        std::vector<cocos2d::GLDrawCall> lines;
        for (const cocos2d::GLDrawCall& draw : cocos2d::GLStateRecorder::shared().drawList()) {
            if (draw.mode == GL_LINES) {
                lines.push_back(draw);
            }
        }
        return lines;
    }
};

TEST_F(UnderLineLabelTest, EachClassDrawsOneLineInItsOwnSpaceAndColour) {
    struct Case {
        const char* name;
        CCNode* node;
        float lineWidth;
        CCPoint from;
        CCPoint to;
    };
    // "ab" at 20 points is 22 wide; in the bitmap font 28; "mw" at 20 is 32.
    auto* ttf = LQUnderLineLabelTTF::create("ab", "Arial", 20);
    ttf->setColor(cocos2d::ccc3(255, 0, 0));
    auto* bitmap = LQUnderLineLabel::create("ab", "font/gameFont.fnt", 0);
    ASSERT_NE(bitmap, nullptr);
    bitmap->setColor(cocos2d::ccc3(0, 0, 255));
    bitmap->setLineWidth(3);
    auto* item = LQMenuItemLabel::create(cocos2d::CCLabelTTF::create("mw", "Arial", 20));
    item->setColor(cocos2d::ccc3(0, 255, 0));
    item->setLineWidth(2);
    // The two labels' lines start at 1 and end 2 short of the width: 22 - 2 = 20 and 28 - 2 = 26.
    // The menu item's line spans its whole width of 32, at y = 0.
    const Case cases[] = {
        {"TrueType label", ttf, 1, CCPoint(1, 1), CCPoint(20, 1)},
        {"bitmap label", bitmap, 3, CCPoint(1, 1), CCPoint(26, 1)},
        {"menu item", item, 2, CCPoint(0, 0), CCPoint(32, 0)},
    };
    for (const Case& c : cases) {
        c.node->setPosition(CCPoint(100, 80));
        // With an offset and a scale of 2, local and world points differ, so a line drawn without
        // the node's transform would miss the expected ends.
        c.node->setScale(2);
        scene->addChild(c.node);
        cocos2d::GLStateRecorder::shared().clear();
        c.node->visit();
        const std::vector<cocos2d::GLDrawCall> lines = linesDrawn();
        ASSERT_EQ(lines.size(), 1u) << c.name;
        ASSERT_EQ(lines[0].vertices.size(), 2u) << c.name;
        EXPECT_EQ(lines[0].vertices[0], c.node->convertToWorldSpace(c.from)) << c.name;
        EXPECT_EQ(lines[0].vertices[1], c.node->convertToWorldSpace(c.to)) << c.name;
        EXPECT_EQ(lines[0].lineWidth, c.lineWidth) << c.name;
        // The table holds CCNode pointers, so the colour getter is reached by a cast across to the
        // protocol.
        auto* rgba = dynamic_cast<cocos2d::CCRGBAProtocol*>(c.node);
        EXPECT_EQ(lines[0].color.r, rgba->getColor().r) << c.name;
        EXPECT_EQ(lines[0].color.g, rgba->getColor().g) << c.name;
        EXPECT_EQ(lines[0].color.b, rgba->getColor().b) << c.name;
        EXPECT_EQ(lines[0].color.a, 255) << c.name;
        EXPECT_EQ(cocos2d::GLStateRecorder::shared().lineWidth(), 1.0f) << c.name << ": width left behind";
    }
}

TEST_F(UnderLineLabelTest, NoLineWidthStillDrawsTheLabel) {
    for (float width : {0.0f, -1.0f}) {
        auto* bitmap = LQUnderLineLabel::create("ab", "font/gameFont.fnt", 0);
        bitmap->setLineWidth(width);
        scene->addChild(bitmap);
        cocos2d::GLStateRecorder::shared().clear();
        bitmap->visit();
        EXPECT_TRUE(linesDrawn().empty()) << width;
        EXPECT_FALSE(cocos2d::GLStateRecorder::shared().drawList().empty()) << width;
    }
}

TEST_F(UnderLineLabelTest, BitmapWidthBreaksLinesAndBadArgumentsMakeNoLabel) {
    // With a width of 0 the text stays on one line: four letters of 14 and a space of 7 make 63. A
    // width of 40 breaks it at the space into two lines of 28, each 32 high.
    EXPECT_EQ(LQUnderLineLabel::create("ab ab", "font/gameFont.fnt", 0)->getContentSize(),
              cocos2d::CCSize(63, 32));
    EXPECT_EQ(LQUnderLineLabel::create("ab ab", "font/gameFont.fnt", 40)->getContentSize(),
              cocos2d::CCSize(28, 64));
    EXPECT_EQ(LQUnderLineLabel::create("ab", nullptr, 0), nullptr);
    EXPECT_EQ(LQUnderLineLabel::create("ab", "font/missing.fnt", 0), nullptr);
    EXPECT_EQ(LQMenuItemLabel::create(nullptr), nullptr);
}

}  // namespace
