/*
 * Runs Lua scripts against the bindings of LQLabelTTF, LQUnderLineLabel, LQMenuItemLabel and
 * CCLabelTTFEx. A script makes the labels and leaves them in globals; the tests read plain results
 * from Lua and fetch the native object with global<> when the state has to be checked in C++. Link
 * taps are sent straight to the label's touch methods, and liveHandlers() shows whether registered
 * Lua functions are released. Nil, zero and wrongly typed arguments are covered at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "CCObject.h"
#include "CCTouch.h"
#include "extensions/luabinding/LQLabelTTF_luabinding.h"
#include "extensions/src/LQLabelTTF/CCLabelTTFEx.h"
#include "extensions/src/LQLabelTTF/LQLabelTTF.h"
#include "sources/NativeModuleTable.h"
#include "tests/extensions/luabinding/ModuleFixture.h"
#include "tolua++.h"

namespace {

class LQLabelTTFBinding : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        ASSERT_TRUE(open(luaopen_LQLabelTTF_luabinding));
    }

    // A tap at a point of the label's parent space (the label has no parent here).
    static void tap(LQLabelTTF* label, float x, float y) {
        cocos2d::CCTouch touch;
        // With a view y of 0 the GL point lies at the full view height. On a view 320 high, gl.y
        // is 320, and a wanted y of 0 needs the view y 320 - 0 = 320.
        touch.setTouchInfo(0, x, 0);
        // The view's y runs downwards: find the view point whose GL point is (x, y).
        const cocos2d::CCPoint gl = touch.getLocation();
        touch.setTouchInfo(0, x, gl.y - y);
        // As in cocos2d's touch dispatch, the end of a touch goes only to a target that accepted
        // its beginning.
        if (label->ccTouchBegan(&touch, nullptr)) {
            label->ccTouchEnded(&touch, nullptr);
        }
    }
};

TEST_F(LQLabelTTFBinding, OpensInItsPlaceInTheStartUpTable) {
    bool found = false;
    for (const NativeModule& module : NativeModuleTable::modules()) {
        if (std::string(module.entryName) == "luaopen_LQLabelTTF_luabinding") {
            // The entry pointer is compared as well as the name, so a row that pairs this name
            // with another module's function fails.
            found = module.entry == luaopen_LQLabelTTF_luabinding;
            break;
        }
    }
    EXPECT_TRUE(found);
    // Each class is created once through the opened module, and tolua.type shows that the object
    // carries its own class name and not that of a base class.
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
    // A row limit of 0 set here means no limit, since the eleven letters still wrap into two rows
    // at width 108. After showOneRow the same text is set again and takes one row.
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
    EXPECT_EQ(number("height"), 24 + 30) << "the second row is 30 below the first";
    // getString answers the font name given to create, not the text set above.
    EXPECT_EQ(text("fontName"), "Arial");
    EXPECT_EQ(number("oneRow"), 1);
    LQLabelTTF* label = global<LQLabelTTF>("label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getTouchRect().size.width, 10);
    EXPECT_EQ(label->getFontColor().r, 255);
    EXPECT_EQ(label->getFontColor().g, 0);
}

TEST_F(LQLabelTTFBinding, ATapOnALinkCallsTheHandlerWithItsNumber) {
    // The second registration replaces the first, whose "first:" prefix would show up in taps if
    // it were still called. The touch rectangle is far larger than the label, so it does not
    // decide the outcome. retain keeps the label alive until the release further down.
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
    // The left edge is at -38, so this tap at x = -33 falls in "go", which spans -38 to -16.
    tap(label, -size.width / 2 + 5, 0);
    // This tap at x = 33 falls in "run", which spans 6 to 38.
    tap(label, size.width / 2 - 5, 0);
    // The middle lies in "ab", which is plain text, so no handler call may follow.
    tap(label, 0, 0);
    // Links are numbered from 1 in the order of the text; the ids 'a' and 'b' are not what the
    // handler receives.
    EXPECT_EQ(text("taps"), "1 2 ");

    ASSERT_TRUE(run("label:unregisterScriptLabelEventHandler()"));
    EXPECT_EQ(liveHandlers(), 0);
    // A new handler is registered so that the label's end has something to release. The release
    // matches the retain above, and the drained pool gives up the remaining autoreleased hold.
    ASSERT_TRUE(run("label:registerScriptLabelEventHandler(function() end) label:release() label = nil"));
    drainPool();
    EXPECT_EQ(liveHandlers(), 0) << "the label's death releases its handler";
}

TEST_F(LQLabelTTFBinding, StrokedLabelCallsAndBothCreateForms) {
    // The short form takes text, font and size; the long form adds a box and two alignments, and
    // the box sets the height of 40.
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
    // The blinking state and the stroke node are read from the native objects, since the script
    // above leaves no result for them.
    CCLabelTTFEx* blinking = global<CCLabelTTFEx>("long");
    ASSERT_NE(blinking, nullptr);
    EXPECT_TRUE(blinking->isBlinking());
    EXPECT_EQ(global<CCLabelTTFEx>("short")->getStrokeNode(), nullptr);
}

TEST_F(LQLabelTTFBinding, NilStringsAndObjectsNeverReachNativeCode) {
    // The assertion covers every line of the script: a raised error would fail it, even for calls
    // such as setFontSize(-3) whose effect is not checked below. Nil strings still make an
    // LQLabelTTF, but a font size of 0 makes none.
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
    EXPECT_TRUE(boolean("label"));
    EXPECT_FALSE(boolean("noSize"));
    EXPECT_FALSE(boolean("underline"));
    EXPECT_FALSE(boolean("item"));
    EXPECT_EQ(text("exText"), "");
}

TEST_F(LQLabelTTFBinding, ArgumentErrorsNameTheCall) {
    ASSERT_TRUE(run(
        "label = LQLabelTTF:create('中', 'Arial', 20, 0, false) ex = CCLabelTTFEx:create('a', 'Arial', 20)"));
    struct Case {
        const char* statement;
        const char* error;
    };
    // The object before the colon counts as argument #1, so the first value in the parentheses is
    // #2. In the six-value create the nil size is therefore #5, after the class, text, font and
    // size 20. '[no object]' is what is expected where a surplus argument stands.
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
