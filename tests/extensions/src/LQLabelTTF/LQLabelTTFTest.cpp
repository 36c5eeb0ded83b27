#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "CCBMFontConfiguration.h"
#include "CCDirector.h"
#include "CCLabelBMFont.h"
#include "CCLabelTTF.h"
#include "CCProtocols.h"
#include "CCScene.h"
#include "CCSpriteFrame.h"
#include "CCSpriteFrameCache.h"
#include "CCTexture2D.h"
#include "CCTouch.h"
#include "TextMetrics.h"
#include "extensions/src/LQLabelTTF/LQLabelTTF.h"
#include "extensions/src/LQLabelTTF/LQUnderLineLabel.h"
#include "extensions/src/LQLabelTTF/LQUnderLineLabelTTF.h"
#include "tests/extensions/src/LQLabelTTF/RichTextFixture.h"

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// One child as "tag text x,y wxh" (bounding box size, position after the layout's lift).
std::string describe(CCNode* child) {
    // Sprites are not labels, so the cast gives null for them and they are shown as "<sprite>".
    auto* label = dynamic_cast<cocos2d::CCLabelProtocol*>(child);
    // The bounding box includes the scale, so a scaled bitmap run is reported at the size it is
    // drawn.
    const cocos2d::CCRect box = child->boundingBox();
    char geometry[96];
    std::snprintf(geometry, sizeof geometry, " %g,%g %gx%g", static_cast<double>(child->getPositionX()),
                  static_cast<double>(child->getPositionY()), static_cast<double>(box.size.width),
                  static_cast<double>(box.size.height));
    return std::to_string(child->getTag()) + " " + (label != nullptr ? label->getString() : "<sprite>") +
           geometry;
}

std::string repeated(char c, int count) {
    return std::string(static_cast<size_t>(count), c);
}

class LQLabelTTFTest : public RichTextFixture {
protected:
    std::vector<std::string> childrenDescribed(LQLabelTTF* label) {
        std::vector<std::string> lines;
        // Child order is part of what is compared: runs are expected in reading order.
        for (CCNode* child : childrenOf(label)) {
            lines.push_back(describe(child));
        }
        return lines;
    }

    // A TrueType label at 20 points: "a" is 10.6 wide (11 alone), "m" 16, a line 24 high; the
    // sample "中" makes the line height 24 and every wide character 20.
    static LQLabelTTF* trueTypeLabel(float maxWidth) {
        // The fifth argument chooses the bitmap font and the last one the shadow; both are off
        // here. A maximum width of 0 stands for the texture limit.
        return LQLabelTTF::create("中", "Arial", 20, maxWidth, false, 0, false);
    }

    void addEmojiFrame(const char* name, float side) {
        auto* texture = new cocos2d::CCTexture2D();
        // No pixel data is given because layout looks only at the size. The frame is cut from this
        // 32 by 32 texture, so side should not exceed 32.
        texture->initWithData(nullptr, cocos2d::kCCTexture2DPixelFormat_RGBA8888, 32, 32, CCSize(32, 32));
        // Drops the reference that came with new once the pool is drained; the frame keeps its
        // own.
        texture->autorelease();
        cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
            cocos2d::CCSpriteFrame::createWithTexture(texture, cocos2d::CCRect(0, 0, side, side)), name);
    }

    // A touch at a world point; moves of the same finger reuse it.
    static cocos2d::CCTouch* touch(float x, float y) { return touchAt(0, x, y); }
    static void moveTo(cocos2d::CCTouch* touch, float x, float y) {
        // Touch input counts y from the top of the window and the tests count it from the bottom,
        // hence the flip.
        touch->setTouchInfo(0, x, cocos2d::CCDirector::sharedDirector()->getWinSize().height - y);
    }
};

TEST_F(LQLabelTTFTest, TrueTypeLayoutFollowsTheMetricModel) {
    // The model these cases are computed from.
    ASSERT_EQ(cocos2d::TextMetrics::lineWidth("a", 20), 11);
    ASSERT_EQ(cocos2d::TextMetrics::lineWidth(repeated('a', 9), 20), 96);
    ASSERT_EQ(cocos2d::TextMetrics::lineWidth(repeated('a', 10), 20), 106);
    ASSERT_EQ(cocos2d::TextMetrics::lineHeight(20), 24);

    struct Case {
        const char* name;
        std::string markup;
        float maxWidth;
        bool oneRow;
        unsigned int rowLimit;
        std::vector<std::string> children;
        CCSize contentSize;
        int rows;
    };
    const Case cases[] = {
        {"short plain text", "abc", 108, false, 0, {"1024 abc 0,24 32x24"}, CCSize(32, 24), 1},
        // Ten cached "a" estimate 110 > 108, but the nine before measure 96 and 96 + 11 fits.
        {"a run that fits after all",
         repeated('a', 10),
         108,
         false,
         0,
         {"1024 aaaaaaaaaa 0,24 106x24"},
         CCSize(106, 24),
         1},
        {"the eleventh character wraps",
         repeated('a', 11),
         108,
         false,
         0,
         {"1024 aaaaaaaaaa 0,48 106x24", "1024 a 0,24 11x24"},
         CCSize(106, 48),
         2},
        {"a trailing newline counts a row, not a height",
         "ab\n",
         108,
         false,
         0,
         {"1024 ab 0,24 22x24"},
         CCSize(22, 24),
         2},
        {"a leading newline leaves an empty first row",
         "\nab",
         108,
         false,
         0,
         {"1024 ab 0,24 22x24"},
         CCSize(22, 48),
         2},
        {"newline inside a run",
         "ab\ncd",
         108,
         false,
         0,
         {"1024 ab 0,48 22x24", "1024 cd 0,24 22x24"},
         CCSize(22, 48),
         2},
        {"one row: what fits, then ...",
         repeated('a', 11),
         108,
         true,
         0,
         {"1024 aaaaaaaaaa 0,24 106x24", "1024 ... 106,24 18x24"},
         CCSize(124, 24),
         1},
        {"a row limit cuts the record, the next one starts below",
         repeated('a', 25) + "<font color='#ff0000'>b</font>",
         108,
         false,
         2,
         {"1024 aaaaaaaaaa 0,72 106x24", "1024 aaaaaaaaaa 0,48 106x24", "-1 b 0,24 11x24"},
         CCSize(106, 72),
         3},
        {"a newline at the row limit moves the pen down first",
         "ab\ncd<font color='#ff0000'>e</font>",
         108,
         false,
         1,
         {"1024 ab 0,48 22x24", "-1 e 0,24 11x24"},
         CCSize(22, 48),
         2},
        {"a lone character that does not fit opens the next line",
         repeated('a', 10) + "<font color='#ff0000'>m</font>",
         108,
         false,
         0,
         {"1024 aaaaaaaaaa 0,48 106x24", "-1 m 0,24 16x24"},
         CCSize(106, 48),
         2},
        {"a space between two coloured runs is drawn",
         "<font color='#ff0000'>ab</font> <font color='#00ff00'>cd</font>",
         108,
         false,
         0,
         {"-1 ab 0,24 22x24", "1024   22,24 6x24", "-1 cd 28,24 22x24"},
         CCSize(50, 24),
         1},
        {"a newline between two runs opens a row",
         "<font color='#ff0000'>ab</font>\n<font color='#00ff00'>cd</font>",
         108,
         false,
         0,
         {"-1 ab 0,48 22x24", "-1 cd 0,24 22x24"},
         CCSize(22, 48),
         2},
        {"broken mark-up shows what was read before the stop",
         "ab<font color='#ff0000'>cd</b>ef",
         108,
         false,
         0,
         {"1024 ab 0,24 22x24", "-1 cd 22,24 22x24"},
         CCSize(44, 24),
         1},
        {"wide characters are estimated by the sample",
         "中中中中中中",
         108,
         false,
         0,
         {"1024 中中中中中 0,48 100x24", "1024 中 0,24 20x24"},
         CCSize(100, 48),
         2},
        {"a cut multi-byte character stops the reading, what came before it shows",
         std::string("ab\xE4\xB8"),
         108,
         false,
         0,
         {"1024 ab 0,24 22x24"},
         CCSize(22, 24),
         1},
    };
    for (const Case& c : cases) {
        LQLabelTTF* label = trueTypeLabel(c.maxWidth);
        ASSERT_NE(label, nullptr) << c.name;
        if (c.oneRow) {
            label->showOneRow();
        }
        label->setLabelRowCount(c.rowLimit);
        label->setString(c.markup.c_str());
        EXPECT_EQ(childrenDescribed(label), c.children) << c.name;
        EXPECT_EQ(label->getContentSize(), c.contentSize) << c.name;
        EXPECT_EQ(label->getRowCount(), c.rows) << c.name;
    }
}

TEST_F(LQLabelTTFTest, EmptyStringsChangeNothingAndZeroWidthWrapsAtTheTextureLimit) {
    LQLabelTTF* label = trueTypeLabel(108);
    label->setString("abc");
    // Neither an empty nor a null string clears the label: the children and size of the last text
    // stay.
    label->setString("");
    label->setString(nullptr);
    EXPECT_EQ(childrenDescribed(label), std::vector<std::string>{"1024 abc 0,24 32x24"});
    EXPECT_EQ(label->getContentSize(), CCSize(32, 24));

    LQLabelTTF* unbounded = trueTypeLabel(0);
    // 200 characters are 2120 wide and pass the limit of 2048, so they take two rows even without
    // a width of their own.
    unbounded->setString(repeated('a', 200).c_str());
    EXPECT_EQ(unbounded->getMaxWidth(), 2048.0f);
    EXPECT_EQ(unbounded->getRowCount(), 2);

    // A font size of 0 is refused at creation, and the caller gets null.
    EXPECT_EQ(LQLabelTTF::create("中", "Arial", 0, 100, false, 0, false), nullptr);
}

// A 20-point label measures "a" as 11 first; a 40-point one must not take that width (22), or its
// last run would pass the maximum width unchecked.
TEST_F(LQLabelTTFTest, WidthsAreCachedPerFontSizeAndMode) {
    // Puts the 20-point width of "a" into the cache before the larger label asks for its own.
    trueTypeLabel(108)->setString("a");
    LQLabelTTF* large = LQLabelTTF::create("中", "Arial", 40, 100, false, 0, false);
    large->setString("aaaaa");
    // Four characters are 84.8, rounded up to 85, and a fifth would make 106, above 100. With the
    // cached 11 of the small label five would be estimated at 55 and stay in one row.
    EXPECT_EQ(childrenDescribed(large),
              (std::vector<std::string>{"1024 aaaa 0,96 85x48", "1024 a 0,48 22x48"}));
    EXPECT_EQ(large->getRowCount(), 2);
}

TEST_F(LQLabelTTFTest, EmojiWrapWithoutCountingRowsAndMissingOnesAreSkipped) {
    addEmojiFrame("emoji/e01.png", 30);
    LQLabelTTF* label = trueTypeLabel(108);
    // The file name is this path, the two digits and ".png", so "/@01" finds the frame added
    // above. No frame exists for "/@02", which leaves no child and no gap.
    label->setEmojiPath("emoji/e");
    label->setString((repeated('a', 9) + "/@01/@02").c_str());
    // 96 + 30 passes 108, so the emoji moves to a line of its own, 30 high. The text above it then
    // has its top at 30 + 24 = 54. This wrap adds height, yet the row count stays at 1.
    EXPECT_EQ(childrenDescribed(label),
              (std::vector<std::string>{"1024 aaaaaaaaa 0,54 96x24", "-1 <sprite> 0,30 30x30"}));
    EXPECT_EQ(label->getContentSize(), CCSize(96, 54));
    EXPECT_EQ(label->getRowCount(), 1);
}

TEST_F(LQLabelTTFTest, LinksAreNumberedAcrossLayoutsAndShadowedInTrueType) {
    LQLabelTTF* label = LQLabelTTF::create("中", "Arial", 20, 300, false, 0, true);
    const char* markup = "<event id='1'>go</event> and <event color='#00ff00'>run</event>";
    label->setString(markup);
    std::vector<int> tags;
    for (CCNode* child : childrenOf(label)) {
        tags.push_back(child->getTag());
        auto* ttf = dynamic_cast<cocos2d::CCLabelTTF*>(child);
        ASSERT_NE(ttf, nullptr);
        EXPECT_TRUE(ttf->isShadowEnabled());
        EXPECT_EQ(ttf->getShadowOffset(), CCSize(2, -2));
    }
    // Links take tags from 2014 upwards, while plain text keeps 1024.
    EXPECT_EQ(tags, (std::vector<int>{2014, 1024, 2015}));
    EXPECT_NE(dynamic_cast<LQUnderLineLabelTTF*>(childrenOf(label)[0]), nullptr);
    // A link without a colour of its own takes the font colour; a coloured one keeps its colour.
    EXPECT_EQ(static_cast<cocos2d::CCLabelTTF*>(childrenOf(label)[0])->getColor().g, 255);
    EXPECT_EQ(static_cast<cocos2d::CCLabelTTF*>(childrenOf(label)[2])->getColor().r, 0);

    label->setString(markup);
    tags.clear();
    for (CCNode* child : childrenOf(label)) {
        tags.push_back(child->getTag());
    }
    // The counter goes on when the same label is laid out again, so a link's tag is not stable
    // across setString calls, even for equal mark-up.
    EXPECT_EQ(tags, (std::vector<int>{2016, 1024, 2017}));
}

TEST_F(LQLabelTTFTest, FontColourRecoloursPlainRunsAndTheEllipsisOnlyWhenItChanges) {
    LQLabelTTF* label = trueTypeLabel(108);
    label->showOneRow();
    // Set before the layout, this colours the plain run. The dots are made white regardless and
    // take the font colour at the next change.
    label->setFontColor(cocos2d::ccc3(255, 0, 0));
    label->setString((repeated('a', 11)).c_str());
    std::vector<CCNode*> children = childrenOf(label);
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(static_cast<cocos2d::CCLabelTTF*>(children[0])->getColor().r, 255);
    EXPECT_EQ(static_cast<cocos2d::CCLabelTTF*>(children[0])->getColor().g, 0);
    EXPECT_EQ(static_cast<cocos2d::CCLabelTTF*>(children[1])->getColor().g, 255) << "... is created white";
    label->setFontColor(cocos2d::ccc3(0, 0, 255));
    // The runs are recoloured in place without a new layout, which is why the pointers taken
    // before the change can still be read.
    for (CCNode* child : children) {
        EXPECT_EQ(static_cast<cocos2d::CCLabelTTF*>(child)->getColor().b, 255);
        EXPECT_EQ(static_cast<cocos2d::CCLabelTTF*>(child)->getColor().r, 0);
    }
}

// The bitmap font is 28 high natively; at 28 points "a" is 14 wide and a line 32 high.
TEST_F(LQLabelTTFTest, BitmapModeScalesEveryRunLinksIncluded) {
    LQLabelTTF* label = LQLabelTTF::create("中", "ignored", 28, 50, true, 0, false);
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->getString(), "font/gameFont.fnt");
    EXPECT_EQ(label->getSampleSize(), CCSize(28, 32));
    label->setString("abcd");
    EXPECT_EQ(childrenDescribed(label),
              (std::vector<std::string>{"1024 abc 0,64 42x32", "1024 d 0,32 14x32"}));

    LQLabelTTF* half = LQLabelTTF::create("中", "ignored", 14, 200, true, 0, false);
    half->setString("ab<event id='1'>cd</event>");
    std::vector<CCNode*> children = childrenOf(half);
    ASSERT_EQ(children.size(), 2u);
    EXPECT_NE(dynamic_cast<cocos2d::CCLabelBMFont*>(children[0]), nullptr);
    EXPECT_FLOAT_EQ(children[0]->getScale(), 0.5f);
    // A link is drawn at the label's size as the text around it is, where it was measured.
    ASSERT_NE(dynamic_cast<LQUnderLineLabel*>(children[1]), nullptr);
    EXPECT_FLOAT_EQ(children[1]->getScale(), 0.5f);
    EXPECT_EQ(children[1]->getContentSize(), CCSize(28, 32));
    EXPECT_EQ(children[1]->boundingBox(), cocos2d::CCRect(14, 0, 14, 16));

    std::filesystem::remove(bundlePath() / "font/gameFont.fnt");
    cocos2d::FNTConfigRemoveCache();
    EXPECT_EQ(LQLabelTTF::create("中", "ignored", 28, 50, true, 0, false), nullptr);
}

class LQLabelTTFTouchTest : public LQLabelTTFTest {
protected:
    // "aaaaaaa" then a link of eight "b" that wraps: "bbb" ends row 1, "bbbbb" starts row 2. The
    // label's bounding box is (0, 0, 107, 48) in the scene.
    void SetUp() override {
        // The base fixture has to be up first, since the label and the scene depend on it.
        LQLabelTTFTest::SetUp();
        label = trueTypeLabel(108);
        label->setString("aaaaaaa<event id='x'>bbbbbbbb</event>");
        // 75 for seven "a" plus 32 for "bbb" is 107, and a fourth "b" would pass 108. Both link
        // runs share tag 2014 because they belong to one link. Stopping here on a mismatch also
        // protects the child indices used below.
        ASSERT_EQ(childrenDescribed(label),
                  (std::vector<std::string>{"1024 aaaaaaa 0,48 75x24", "2014 bbb 75,48 32x24",
                                            "2014 bbbbb 0,24 53x24"}));
        // The label is anchored at its centre, so half its size as position puts its lower left
        // corner at the origin. Touch points then read directly as layout coordinates.
        label->setPosition(CCPoint(107 / 2.0f, 48 / 2.0f));
        scene->addChild(label);
        links = {childrenOf(label)[1], childrenOf(label)[2]};
    }

    void expectScales(float scale, const char* when) {
        // Both runs are checked, because a press on one has to scale the other as well.
        for (CCNode* link : links) {
            EXPECT_FLOAT_EQ(link->getScale(), scale) << when;
        }
    }

    LQLabelTTF* label = nullptr;
    // Plain pointers into the label's children. A new layout replaces those, so they must be
    // fetched again after setString.
    std::vector<CCNode*> links;
};

TEST_F(LQLabelTTFTouchTest, PressingEitherRunEnlargesTheWholeLinkUntilRelease) {
    // The point lies in the lower row, inside "bbbbb" (x 0 to 53, y 0 to 24).
    cocos2d::CCTouch* finger = touch(10, 12);
    dispatch(finger, cocos2d::CCTOUCHBEGAN);
    EXPECT_TRUE(label->isLinkPressed());
    // The link is the second record of the mark-up, after the plain text at index 0.
    EXPECT_EQ(label->getPressedIndex(), 1);
    expectScales(1.05f, "pressed");
    moveTo(finger, 12, 14);
    dispatch(finger, cocos2d::CCTOUCHMOVED);
    EXPECT_TRUE(label->isLinkPressed()) << "moving on the link keeps it pressed";
    dispatch(finger, cocos2d::CCTOUCHENDED);
    EXPECT_FALSE(label->isLinkPressed());
    expectScales(1.0f, "released");
}

TEST_F(LQLabelTTFTouchTest, MovingOffCancellingOrLayingOutGivesThePressUp) {
    struct Case {
        const char* name;
        unsigned int phase;
        bool layoutFirst;
    };
    const Case cases[] = {
        {"moved off the link", cocos2d::CCTOUCHMOVED, false},
        {"cancelled", cocos2d::CCTOUCHCANCELLED, false},
        {"laid out again while held", cocos2d::CCTOUCHENDED, true},
    };
    for (const Case& c : cases) {
        // Inside "bbb" in the upper row, which spans x 75 to 107 and y 24 to 48.
        cocos2d::CCTouch* finger = touch(80, 36);
        dispatch(finger, cocos2d::CCTOUCHBEGAN);
        ASSERT_TRUE(label->isLinkPressed()) << c.name;
        if (c.layoutFirst) {
            // The text is the same, yet the layout runs again and gives up the press at once. The
            // end of the touch that follows then meets a label with nothing pressed.
            label->setString("aaaaaaa<event id='x'>bbbbbbbb</event>");
            links = {childrenOf(label)[1], childrenOf(label)[2]};
        } else {
            moveTo(finger, 300, 300);
        }
        dispatch(finger, c.phase);
        EXPECT_FALSE(label->isLinkPressed()) << c.name;
        expectScales(1.0f, c.name);
        // In this case the finger is still down, so it can slide back. The touch is then ended, so
        // that the next case starts with a new one.
        if (c.phase == cocos2d::CCTOUCHMOVED) {
            moveTo(finger, 80, 36);
            dispatch(finger, cocos2d::CCTOUCHMOVED);
            EXPECT_FALSE(label->isLinkPressed()) << "moving back does not press again";
            dispatch(finger, cocos2d::CCTOUCHENDED);
        }
    }
}

TEST_F(LQLabelTTFTouchTest, TouchesOffTheLinksOrOutsideTheTouchRectAreRefused) {
    // In the upper row, but over the plain text to the left of the link.
    dispatch(touch(10, 36), cocos2d::CCTOUCHBEGAN);
    EXPECT_FALSE(label->isLinkPressed()) << "plain text";
    dispatch(touch(200, 12), cocos2d::CCTOUCHBEGAN);
    EXPECT_FALSE(label->isLinkPressed()) << "outside the label";
    label->setTouchRect(cocos2d::CCRect(0, 0, 5, 5));
    // The first touch test presses the link at this same point. Here it lies outside the 5 by 5
    // rectangle, which therefore has the last word.
    dispatch(touch(10, 12), cocos2d::CCTOUCHBEGAN);
    EXPECT_FALSE(label->isLinkPressed()) << "outside the touch rectangle";
}

}  // namespace
