/*
 * Opens the label module in the engine's Lua state and drives its classes from scripts, then
 * compares what the scripts stored in globals with the state of the native objects behind them.
 * Touches skip the script: tap calls the label's touch methods directly, and a registered Lua
 * handler notes the link numbers it is given. Layout is checked by exact sizes, so the numbers
 * depend on the widths of the fonts used, among them a bitmap font that the tests write
 * themselves.
 */
#include <gtest/gtest.h>

#include <functional>

#include <iterator>
#include <string>

#include "CCArray.h"
#include "CCNode.h"
#include "CCObject.h"
#include "CCProtocols.h"
#include "CCTouch.h"
#include "extensions/luabinding/LQLabelTTF_luabinding.h"
#include "extensions/src/LQLabelTTF/CCLabelTTFEx.h"
#include "extensions/src/LQLabelTTF/LQLabelTTF.h"
#include "sources/NativeModuleTable.h"
#include "tests/extensions/luabinding/ModuleFixture.h"
#include "tolua++.h"

namespace {

// Adds to ModuleFixture the opened label module and a simulated finger.
class LQLabelTTFBinding : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        // A fatal failure here makes the test framework skip the test body, so no script runs
        // without the module.
        ASSERT_TRUE(open(luaopen_LQLabelTTF_luabinding));
    }

    // A tap at a point of the label's parent space (the label has no parent here).
    // whilePressed runs between the finger's began and its end, when the label claimed it.
    static void tap(LQLabelTTF* label, float x, float y, const std::function<void()>& whilePressed = {}) {
        cocos2d::CCTouch touch;
        // With view y at 0, getLocation answers the GL y of the view's top edge, which is the view
        // height. In a view 320 high, a wanted y of 10 becomes view y 310, which converts back to
        // GL y 10.
        touch.setTouchInfo(0, x, 0);
        // The view's y runs downwards: find the view point whose GL point is (x, y).
        const cocos2d::CCPoint gl = touch.getLocation();
        touch.setTouchInfo(0, x, gl.y - y);
        // The end is sent only after a claimed began, as the touch dispatcher does for a targeted
        // touch.
        if (label->ccTouchBegan(&touch, nullptr)) {
            if (whilePressed) {
                whilePressed();
            }
            label->ccTouchEnded(&touch, nullptr);
        }
    }
};

TEST_F(LQLabelTTFBinding, OpensInItsPlaceInTheStartUpTable) {
    bool found = false;
    for (const NativeModule& module : NativeModuleTable::modules()) {
        if (std::string(module.entryName) == "luaopen_LQLabelTTF_luabinding") {
            // The name alone is not enough: an entry with this name but another function leaves
            // found false.
            found = module.entry == luaopen_LQLabelTTF_luabinding;
            break;
        }
    }
    EXPECT_TRUE(found);
    ASSERT_TRUE(run(R"(
        underline = LQUnderLineLabel:create("ab", "font/missing.fnt", 0)
        item = LQMenuItemLabel:create(CCLabelTTF:create("mw", "Arial", 20))
        item:setLineWidth(2)
        itemType = tolua.type(item)
        label = LQLabelTTF:create("中", "Arial", 20, 108, false)
        labelType = tolua.type(label)
        ex = CCLabelTTFEx:create("abc", "Arial", 20)
        exType = tolua.type(ex)
        exWidth = ex:getContentSize().width
    )"));
    EXPECT_FALSE(boolean("underline")) << "a font that can't be read makes no label";
    EXPECT_EQ(text("itemType"), "LQMenuItemLabel");
    EXPECT_EQ(text("labelType"), "LQLabelTTF");
    EXPECT_EQ(text("exType"), "CCLabelTTFEx");
    EXPECT_EQ(number("exWidth"), 32) << "the sprite's calls reach it";
}

TEST_F(LQLabelTTFBinding, LabelCallsReachTheLabel) {
    // Eleven letters do not fit into a width of 108, and a row count of 0 sets no limit, so the
    // first layout has two rows. After showOneRow the text is set again before the count is read,
    // so the 1 belongs to a layout made in that mode.
    ASSERT_TRUE(run(R"(
        label = LQLabelTTF:create("中", "Arial", 20, 108, false)
        label:setFontColor(ccc3(255, 0, 0))
        label:setBreaklineHeight(30)
        label:setLabelRowCount(0)
        label:setEmojiPath("emoji/e")
        label:setString("aaaaaaaaaaa")
        rows = label:getRowCount()
        fontName = label:getString()
        height = label:getContentSize().height
        label:showOneRow()
        label:setTouchRect(CCRect(0, 0, 10, 10))
        label:resetTouchPriority()
        label:setString("aaaaaaaaaaa")
        oneRow = label:getRowCount()
    )"));
    EXPECT_EQ(number("rows"), 2);
    // The break-line height is the step from row to row, not the height of a row: one row of 24
    // and one step of 30 make 54.
    EXPECT_EQ(number("height"), 24 + 30) << "the second row is 30 below the first";
    // getString answers the font name given to create, not the text set just before.
    EXPECT_EQ(text("fontName"), "Arial");
    EXPECT_EQ(number("oneRow"), 1);
    LQLabelTTF* label = global<LQLabelTTF>("label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getTouchRect().size.width, 10);
    EXPECT_EQ(label->getFontColor().r, 255);
    EXPECT_EQ(label->getFontColor().g, 0);
}

TEST_F(LQLabelTTFBinding, ATapOnALinkCallsTheHandlerWithItsNumber) {
    // The first handler marks its calls with "first:", so a call to the replaced one would show in
    // taps. The touch rectangle is far larger than the label, which leaves the links alone to
    // decide what a tap hits. retain keeps the label alive until the script's own release further
    // down.
    ASSERT_TRUE(run(R"(
        taps = ""
        label = LQLabelTTF:create("中", "Arial", 20, 300, false)
        label:registerScriptLabelEventHandler(function(index) taps = taps .. "first:" .. index .. " " end)
        label:registerScriptLabelEventHandler(function(index) taps = taps .. index .. " " end)
        label:setString("<event id='a'>go</event>ab<event id='b'>run</event>")
        label:setTouchRect(CCRect(-1000, -1000, 2000, 2000))
        label:retain()
    )"));
    EXPECT_EQ(liveHandlers(), 1) << "the replaced handler is released";
    LQLabelTTF* label = global<LQLabelTTF>("label");
    ASSERT_NE(label, nullptr);
    // "go" (22) and "ab" (22) then "run": the label is 76 wide, centred on (0, 0).
    const cocos2d::CCSize size = label->getContentSize();
    // The label runs from -38 to 38. The taps land at -33 in "go" (-38 to -16), at 33 in "run",
    // which ends at 38, and at 0 in the plain "ab" (-16 to 6).
    tap(label, -size.width / 2 + 5, 0);
    tap(label, size.width / 2 - 5, 0);
    tap(label, 0, 0);
    // The handler gets the position of the link among the links, counted from 1, and not its id.
    // The tap on "ab" adds nothing.
    EXPECT_EQ(text("taps"), "1 2 ");

    ASSERT_TRUE(run("label:unregisterScriptLabelEventHandler()"));
    EXPECT_EQ(liveHandlers(), 0);
    // A handler is registered again so that the label has one to release when it dies. release
    // balances the retain above, and draining the pool then gives up the last reference.
    ASSERT_TRUE(run("label:registerScriptLabelEventHandler(function() end) label:release() label = nil"));
    drainPool();
    EXPECT_EQ(liveHandlers(), 0) << "the label's death releases its handler";
}

// The rich-text label's bitmap font at its own size 28: every letter 14 wide, a space 7, "中" 28,
// lines 32 high. Its page image is left out: the layout only measures.
std::string bitmapFont() {
    std::string font =
        "info face=\"Game\" size=28\ncommon lineHeight=32 base=26 scaleW=64 scaleH=64 pages=1\n"
        "page id=0 file=\"gameFont.png\"\n";
    // Width and advance are equal, so the width of a run is the plain sum of its characters: "take
    // the quest" is 12 letters of 14 and 2 spaces of 7, which makes 182.
    auto add = [&font](int id, int advance) {
        font += "char id=" + std::to_string(id) + " width=" + std::to_string(advance) +
                " height=28 xadvance=" + std::to_string(advance) + " page=0\n";
    };
    for (int c = 'a'; c <= 'z'; ++c) {
        add(c, 14);
    }
    add(' ', 7);
    add(0x4E2D, 28);
    return font;
}

// Links in bitmap mode lie on the rows the text flows in, as plain runs do, wherever their words
// and the maximum width put them, at the font's own size and scaled down alike; every piece of a
// link is tapped where its text is drawn, and a press enlarges it from its scale.
TEST_F(LQLabelTTFBinding, BitmapLinksLieOnTheirRowsAndEachPieceCallsTheHandler) {
    // The script passes "ignored" as the font name, yet the sizes expected below are those of this
    // file.
    writeBundleFile("font/gameFont.fnt", bitmapFont());
    // At 28 the rows are 32 high: the English link and " or " fill row 1 to 224, "中" does not
    // fit after them in 240; the last link passes 240 after "abcdefgh" and goes on at the start of
    // row 3. At 14 everything is half as large.
    struct Piece {
        // Each link has a tag of its own, rising in text order and shared by the pieces of a
        // broken link. The plain runs have 1024.
        int tag;
        const char* text;
        cocos2d::CCRect box;  // at 28
    };
    // The pieces stand in text order, and y counts from the bottom, so the first of three rows is
    // at 64. Row 2 holds 56 + 70 + 112 = 238, and one more letter would make 252, past the limit
    // of 240. That is why "ijk" moves to row 3.
    const Piece pieces[] = {
        {2014, "take the quest", cocos2d::CCRect(0, 64, 182, 32)},
        {1024, " or ", cocos2d::CCRect(182, 64, 42, 32)},
        {2015, "中中", cocos2d::CCRect(0, 32, 56, 32)},
        {1024, " then ", cocos2d::CCRect(56, 32, 70, 32)},
        {2016, "abcdefgh", cocos2d::CCRect(126, 32, 112, 32)},
        {2016, "ijk", cocos2d::CCRect(0, 0, 42, 32)},
    };
    for (const float fontSize : {28.0f, 14.0f}) {
        const float scale = fontSize / 28;
        // The maximum width shrinks with the font, to 120 at size 14, so the breaks fall at the
        // same letters in both passes. taps and label are set anew in each pass.
        ASSERT_TRUE(run("size = " + std::to_string(fontSize) + R"(
            taps = ""
            label = LQLabelTTF:create("中", "ignored", size, 240 * size / 28, true)
            label:registerScriptLabelEventHandler(function(index) taps = taps .. index .. " " end)
            label:setString("<event id='q'>take the quest</event> or <event id='c'>中中</event> then " ..
                "<event id='w'>abcdefghijk</event>")
            label:setTouchRect(CCRect(-1000, -1000, 2000, 2000))
        )"));
        LQLabelTTF* label = global<LQLabelTTF>("label");
        ASSERT_NE(label, nullptr);
        cocos2d::CCArray* children = label->getChildren();
        // Has to stop the test on a mismatch, because the child's index is used for pieces below.
        ASSERT_EQ(children->count(), std::size(pieces)) << fontSize;
        for (unsigned int i = 0; i < children->count(); ++i) {
            auto* child = static_cast<cocos2d::CCNode*>(children->objectAtIndex(i));
            const Piece& piece = pieces[i];
            const cocos2d::CCRect box(piece.box.origin.x * scale, piece.box.origin.y * scale,
                                      piece.box.size.width * scale, piece.box.size.height * scale);
            EXPECT_EQ(child->getTag(), piece.tag) << piece.text << " at " << fontSize;
            EXPECT_STREQ(dynamic_cast<cocos2d::CCLabelProtocol*>(child)->getString(), piece.text);
            EXPECT_EQ(child->boundingBox(), box) << piece.text << " at " << fontSize;
            // The child's box is in the label's space while a touch comes in world space, so its
            // centre is converted first.
            const cocos2d::CCPoint centre =
                label->convertToWorldSpace(cocos2d::CCPoint(box.getMidX(), box.getMidY()));
            // The inner check runs only when the label claims the touch. On a plain run it must
            // not: the child would not be enlarged, and the check would fail. A link piece at size
            // 14 grows from 0.5 to 0.525.
            tap(label, centre.x, centre.y, [&] {
                EXPECT_FLOAT_EQ(child->getScale(), scale * 1.05f) << piece.text << " pressed at " << fontSize;
            });
            EXPECT_FLOAT_EQ(child->getScale(), scale) << piece.text << " released at " << fontSize;
        }
        EXPECT_EQ(label->getRowCount(), 3) << fontSize;
        // Six taps give four calls. The two pieces of the broken link both report 3, so a break
        // does not start a new link number.
        EXPECT_EQ(text("taps"), "1 2 3 3 ") << "plain runs call nothing, at " << fontSize;
    }
}

TEST_F(LQLabelTTFBinding, StrokedLabelCallsAndBothCreateForms) {
    // The short form takes text, font and size, and the long form adds a box. The height of the
    // long one comes from that box, not from its single line of text.
    ASSERT_TRUE(run(R"(
        short = CCLabelTTFEx:create("abc", "Arial", 20)
        short:setStroke(2, ccc3(0, 0, 0))
        short:setStringWithStroke("abcd")
        shortText = short:getString()
        short:setFontSize(30)
        fontSize = short:getFontSize()
        short:removeStroke()
        long = CCLabelTTFEx:create("abc", "Arial", 20, CCSize(100, 40), 0, 0)
        longHeight = long:getContentSize().height
        long:setStringAndBlink("next")
    )"));
    EXPECT_EQ(text("shortText"), "abcd");
    EXPECT_EQ(number("fontSize"), 30);
    EXPECT_EQ(number("longHeight"), 40);
    CCLabelTTFEx* blinking = global<CCLabelTTFEx>("long");
    ASSERT_NE(blinking, nullptr);
    EXPECT_TRUE(blinking->isBlinking());
    // The stroke has to stay away even though text and font size were changed while it was on.
    EXPECT_EQ(global<CCLabelTTFEx>("short")->getStrokeNode(), nullptr);
}

TEST_F(LQLabelTTFBinding, NilStringsAndObjectsNeverReachNativeCode) {
    // Success of the whole script is itself a check: none of these nil, zero or negative arguments
    // may raise a Lua error. zeroEx and the two setFontSize calls have no other check.
    ASSERT_TRUE(run(R"(
        label = LQLabelTTF:create(nil, nil, 20, 0, false)
        label:setString(nil)
        label:setEmojiPath(nil)
        noSize = LQLabelTTF:create("a", "Arial", 0, 0, false)
        underline = LQUnderLineLabel:create(nil, nil, 0)
        item = LQMenuItemLabel:create(nil)
        ex = CCLabelTTFEx:create(nil, nil, 20)
        ex:setStringWithStroke(nil)
        ex:setStringAndBlink(nil)
        exText = ex:getString()
        zeroEx = CCLabelTTFEx:create("a", "Arial", 0)
        ex:setFontSize(0)
        ex:setFontSize(-3)
        label:setLabelRowCount(-1)
        label:setString("abc")
        rows = label:getRowCount()
    )"));
    EXPECT_EQ(number("rows"), 1) << "a negative row limit is no limit";
    // Nil text and a nil font still make a label, while a font size of 0 makes none.
    EXPECT_TRUE(boolean("label"));
    EXPECT_FALSE(boolean("noSize"));
    EXPECT_FALSE(boolean("underline"));
    EXPECT_FALSE(boolean("item"));
    // A nil text counts as an empty one, so getString still answers a string.
    EXPECT_EQ(text("exText"), "");
}

TEST_F(LQLabelTTFBinding, ArgumentErrorsNameTheCall) {
    // The statements below work on these two globals, which stay in the state between calls.
    ASSERT_TRUE(run(
        "label = LQLabelTTF:create('中', 'Arial', 20, 0, false) ex = CCLabelTTFEx:create('a', 'Arial', 20)"));
    struct Case {
        const char* statement;
        const char* error;
    };
    // Argument numbers count the object or class before the colon as #1, so the second text given
    // to setString is #3. Calling create with a dot puts the text itself in place #1. In the long
    // create, #5 is the box, after class, text, font and font size.
    const Case cases[] = {
        {"LQLabelTTF.create('a', 'Arial', 20)",
         "error in function 'create'.\n     argument #1 is 'string'; 'LQLabelTTF' expected.\n"},
        {"label:setFontColor(nil)",
         "error in function 'setFontColor'.\n     argument #2 is 'nil'; 'value' expected.\n"},
        {"label:setString('a', 'b')",
         "error in function 'setString'.\n     argument #3 is 'string'; '[no object]' expected.\n"},
        {"label:registerScriptLabelEventHandler(1)",
         "error in function 'registerScriptLabelEventHandler'.\n     argument #2 is 'number'; '[not "
         "function]' "
         "expected.\n"},
        {"LQLabelTTF.setString(nil, 'a')", "invalid 'self' in function 'setString'"},
        {"CCLabelTTFEx:create('a', 'Arial', 20, nil, 0, 0)",
         "error in function 'create'.\n     argument #5 is 'nil'; 'value' expected.\n"},
        {"ex:setStroke(nil, ccc3(0, 0, 0))",
         "error in function 'setStroke'.\n     argument #2 is 'nil'; 'number' expected.\n"},
        {"CCLabelTTFEx.getFontSize(nil)", "invalid 'self' in function 'getFontSize'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorOf(c.statement), c.error) << c.statement;
    }
}

}  // namespace
