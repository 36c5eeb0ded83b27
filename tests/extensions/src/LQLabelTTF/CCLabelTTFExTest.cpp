/*
 * Exercises a TrueType label that can carry an outline, drawn into a render texture kept as a
 * child node, and can blink before it takes a new text. The outline tests compare node and texture
 * pointers to see what was rebuilt, and read recorded draw calls to see where the text was
 * stamped. The blink tests put the label in the fixture's scene and step frames of 1/60 s, since
 * the change of text arrives through an action that runs over time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "CCRenderTexture.h"
#include "CCSprite.h"
#include "CCTexture2D.h"
#include "GLStateRecorder.h"
#include "extensions/src/LQLabelTTF/CCLabelTTFEx.h"
#include "tests/extensions/src/LQLabelTTF/RichTextFixture.h"

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// "abc" at 20 points is 32 × 24.
class CCLabelTTFExTest : public RichTextFixture {};

TEST_F(CCLabelTTFExTest, TheSameTextKeepsTextureAndOutline) {
    CCLabelTTFEx* label = CCLabelTTFEx::create("abc", "Arial", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), CCSize(32, 24));
    label->setStroke(2, cocos2d::ccc3(0, 0, 0));
    cocos2d::CCTexture2D* texture = label->getTexture();
    cocos2d::CCRenderTexture* stroke = label->getStrokeNode();
    ASSERT_NE(stroke, nullptr);
    // Setting an equal text returns with texture and outline untouched. A different one builds a
    // new texture, and the old outline goes because it has the shape of the old text.
    label->setString("abc");
    EXPECT_EQ(label->getTexture(), texture);
    EXPECT_EQ(label->getStrokeNode(), stroke);
    label->setString("abcd");
    EXPECT_NE(label->getTexture(), texture);
    EXPECT_EQ(label->getStrokeNode(), nullptr) << "a new text drops the outline";
}

TEST_F(CCLabelTTFExTest, OutlineStampsTheTextTwelveTimesAroundACircle) {
    CCLabelTTFEx* label = CCLabelTTFEx::create("abc", "Arial", 20);
    label->setColor(cocos2d::ccc3(255, 255, 0));
    label->setPosition(CCPoint(200, 100));
    // Emptied just before the stroke, so the list holds the draws of the outline and not those of
    // earlier work.
    cocos2d::GLStateRecorder::shared().clear();
    label->setStroke(2, cocos2d::ccc3(10, 20, 30));

    cocos2d::CCRenderTexture* stroke = label->getStrokeNode();
    ASSERT_NE(stroke, nullptr);
    // The text size plus the stroke width on both sides: 32 + 2 * 2 = 36 and 24 + 2 * 2 = 28. The
    // node sits at the centre of the label, (16, 12), and its negative z order puts it behind the
    // text.
    EXPECT_EQ(stroke->getSprite()->getContentSize(), CCSize(36, 28));
    EXPECT_EQ(stroke->getPosition(), CCPoint(16, 12));
    EXPECT_EQ(stroke->getZOrder(), -1);
    std::vector<CCPoint> corners;
    for (const cocos2d::GLDrawCall& draw : cocos2d::GLStateRecorder::shared().drawList()) {
        // Only draws into the outline's own framebuffer count as stamps.
        if (draw.framebuffer != stroke->getFramebuffer() || draw.vertices.empty()) {
            continue;
        }
        // The smallest x and y over the vertices give the lower left corner, whatever order the
        // quad lists them in.
        CCPoint corner = draw.vertices[0];
        for (const CCPoint& v : draw.vertices) {
            corner = CCPoint(std::min(corner.x, v.x), std::min(corner.y, v.y));
        }
        corners.push_back(corner);
        EXPECT_EQ(draw.color.r, 10);
        EXPECT_EQ(draw.color.g, 20);
        EXPECT_EQ(draw.color.b, 30);
        EXPECT_EQ(draw.blendFunc.src, static_cast<GLenum>(GL_SRC_ALPHA));
        EXPECT_EQ(draw.blendFunc.dst, static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA));
    }
    ASSERT_EQ(corners.size(), 12u);
    // The label's corner sits at its stamp position less half its size: (2, 2) + the circle.
    for (int i = 0; i < 12; ++i) {
        // Steps of 30 degrees turned into radians. Sine goes to x and cosine to y, so the first
        // stamp is straight up at (2, 4) and the fourth to the right at (4, 2). Corners thus run
        // from 0 to 4, and 4 + 32 = 36 just fills the texture.
        const float radians = static_cast<float>(i * 30) * 0.0174532924f;
        EXPECT_NEAR(corners[static_cast<size_t>(i)].x, 2 + std::sin(radians) * 2, 1e-3) << i * 30;
        EXPECT_NEAR(corners[static_cast<size_t>(i)].y, 2 + std::cos(radians) * 2, 1e-3) << i * 30;
    }
    // The stamps were drawn at other positions and in the stroke colour, yet the label ends with
    // the position and colour it had before.
    EXPECT_EQ(label->getPosition(), CCPoint(200, 100));
    EXPECT_EQ(label->getColor().b, 0);
    EXPECT_EQ(label->getColor().r, 255);
}

TEST_F(CCLabelTTFExTest, StrokedTextRedrawsTheOutlineOnlyWhileOneIsSet) {
    CCLabelTTFEx* label = CCLabelTTFEx::create("abc", "Arial", 20);
    // Without a stroke in force this only changes the text. With one it draws the outline anew,
    // where a plain setString would leave none.
    label->setStringWithStroke("never stroked");
    EXPECT_EQ(label->getStrokeNode(), nullptr);
    label->setStroke(2, cocos2d::ccc3(0, 0, 0));
    label->setStringWithStroke("xyz");
    ASSERT_NE(label->getStrokeNode(), nullptr);
    label->removeStroke();
    EXPECT_EQ(label->getStrokeNode(), nullptr);
    label->setStringWithStroke("after removal");
    EXPECT_EQ(label->getStrokeNode(), nullptr);

    CCLabelTTFEx* empty = CCLabelTTFEx::create("", "Arial", 20);
    empty->setStroke(2, cocos2d::ccc3(0, 0, 0));
    EXPECT_EQ(empty->getStrokeNode(), nullptr) << "nothing to outline yet";
    // The stroke asked for while the text was empty is remembered, so the first real text gets its
    // outline without another setStroke.
    empty->setStringWithStroke("ab");
    EXPECT_NE(empty->getStrokeNode(), nullptr);
}

TEST_F(CCLabelTTFExTest, ScriptStrokeSizesAreBoundedBeforeTheySizeATexture) {
    struct Case {
        const char* name;
        float size;
        bool outlined;
    };
    // A size of 1100 would need a texture 32 + 2 * 1100 = 2232 wide and is refused, which leaves
    // no outline node. Negative sizes and NaN count as 0: the node exists, but at the bare text
    // size of 32 by 24. NaN needs care because it compares false with any bound.
    const Case cases[] = {
        {"huge", 1e9f, false},
        {"past the texture limit", 1100, false},
        {"negative is none", -5, true},
        {"not a number is none", std::nanf(""), true},
    };
    for (const Case& c : cases) {
        CCLabelTTFEx* label = CCLabelTTFEx::create("abc", "Arial", 20);
        label->setStroke(c.size, cocos2d::ccc3(0, 0, 0));
        EXPECT_EQ(label->getStrokeNode() != nullptr, c.outlined) << c.name;
        if (label->getStrokeNode() != nullptr) {
            EXPECT_EQ(label->getStrokeNode()->getSprite()->getContentSize(), CCSize(32, 24)) << c.name;
        }
    }
}

TEST_F(CCLabelTTFExTest, LongFormRendersIntoItsBoxInPixels) {
    // Set before the label is created, since box and font size are multiplied by it: 100 by 40
    // becomes 200 by 80 and 20 points become 40. The content size is divided back into points.
    cocos2d::CCDirector::sharedDirector()->setContentScaleFactor(2);
    CCLabelTTFEx* label =
        CCLabelTTFEx::create("abc", "Arial", 20, CCSize(100, 40), cocos2d::kCCTextAlignmentLeft,
                             cocos2d::kCCVerticalTextAlignmentTop);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getDimensions(), CCSize(200, 80));
    EXPECT_EQ(label->getFontSize(), 40);
    EXPECT_EQ(label->getTexture()->getPixelsWide(), 200u);
    EXPECT_EQ(label->getTexture()->getPixelsHigh(), 80u);
    EXPECT_EQ(label->getContentSize(), CCSize(100, 40));
}

TEST_F(CCLabelTTFExTest, BlinkShowsTheNewTextAtTheEndInTheColourFromItsStart) {
    CCLabelTTFEx* label = CCLabelTTFEx::create("old", "Arial", 20);
    scene->addChild(label);
    label->setColor(cocos2d::ccc3(255, 0, 0));
    label->setOpacity(100);
    label->setStringAndBlink("new");
    EXPECT_TRUE(label->isBlinking());
    // The colour is taken when the blink starts, so this green is overwritten with the earlier red
    // at the end. Opacity is not restored in that way: it was 100 and ends at 255.
    label->setColor(cocos2d::ccc3(0, 255, 0));

    int toggles = 0;
    bool wasVisible = label->isVisible();
    // The blink lasts 1.5 s. These 88 frames stop just short of it, and the 6 frames after the
    // loop reach 94 / 60 = 1.57 s.
    for (int i = 0; i < 88; ++i) {  // 1.47 s
        frame(1.0 / 60);
        toggles += label->isVisible() != wasVisible ? 1 : 0;
        wasVisible = label->isVisible();
        ASSERT_STREQ(label->getString(), "old");
    }
    EXPECT_GE(toggles, 20) << "15 blinks show and hide the label about 30 times";
    frames(6, 1.0 / 60);
    EXPECT_STREQ(label->getString(), "new");
    EXPECT_FALSE(label->isBlinking());
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getColor().r, 255);
    EXPECT_EQ(label->getColor().g, 0);
    EXPECT_EQ(label->getOpacity(), 255);
}

TEST_F(CCLabelTTFExTest, ANewBlinkReplacesTheRunningOne) {
    CCLabelTTFEx* label = CCLabelTTFEx::create("old", "Arial", 20);
    scene->addChild(label);
    label->setStringAndBlink("old");
    EXPECT_FALSE(label->isBlinking()) << "the same text does not blink";
    EXPECT_EQ(label->numberOfRunningActions(), 0u);

    label->setStringAndBlink("first");
    frames(47, 1.0 / 60);
    label->setStringAndBlink("second");
    EXPECT_EQ(label->numberOfRunningActions(), 1u);
    // 47 + 60 frames are 1.78 s after the first blink began, past its end, but only 1 s into the
    // second. The old text therefore shows that the first was stopped. Another 40 frames bring the
    // second to 1.67 s.
    frames(60, 1.0 / 60);
    EXPECT_STREQ(label->getString(), "old") << "the first blink's end does not come";
    frames(40, 1.0 / 60);
    EXPECT_STREQ(label->getString(), "second");
    EXPECT_TRUE(label->isVisible());
    EXPECT_FALSE(label->isBlinking());
}

}  // namespace
