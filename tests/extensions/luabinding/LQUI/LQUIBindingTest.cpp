/*
 * Checks the Lua bindings of LQTableView, LQMenu and LQButton: that the module has its place in
 * the start-up table, that script calls change the native objects, and that wrong arguments raise
 * the exact tolua messages. Scripts leave objects and values in Lua globals, which the tests read
 * directly or turn into native pointers with global<>. Creation and set-up happen in one script,
 * so a raised error there ends the test before any value is compared.
 */
#include <gtest/gtest.h>

#include <string>

#include "CCControlButton.h"
#include "CCObject.h"
#include "extensions/luabinding/LQUI_luabinding.h"
#include "extensions/src/LQUI/LQButton.h"
#include "extensions/src/LQUI/LQCellView.h"
#include "extensions/src/LQUI/LQMenu.h"
#include "extensions/src/LQUI/LQTableView.h"
#include "sources/NativeModuleTable.h"
#include "tests/extensions/luabinding/ModuleFixture.h"
#include "tolua++.h"

namespace {

class LQUIBinding : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        ASSERT_TRUE(open(luaopen_LQUI_luabinding));
    }
};

TEST_F(LQUIBinding, OpensInItsPlaceWithItsClasses) {
    bool found = false;
    for (const NativeModule& module : NativeModuleTable::modules()) {
        if (std::string(module.entryName) == "luaopen_LQUI_luabinding") {
            found = module.entry == luaopen_LQUI_luabinding;
        }
    }
    EXPECT_TRUE(found);
    // The script mixes the list's own calls with setTag, which belongs to CCNode, to show that the
    // base class is bound as well. The cells are added before moveToWithIndex, because the move
    // needs a fifth cell to go to.
    ASSERT_TRUE(run(R"(
        list = LQTableView:create(CCRect(40, 60, 200, 100))
        listType = tolua.type(list)
        list:setCellSize(100, 50)
        list:setColumnNum(2)
        for i = 1, 9 do list:addCell(CCNode:create()) end
        list:addCell(CCNode:create(), false)
        list:insertCell(CCNode:create(), -5)
        list:moveToWithIndex(5, false)
        position = list:getViewPosition()
        y = position.y
        rect = list:getViewRect()
        rectWidth = rect.size.width
        list:resetTouchPriority()
        -- A list is a node to the engine's calls.
        list:setTag(7)
        menu = LQMenu:createWithItem(CCMenuItemLabel:create(CCLabelTTF:create("Go", "Arial", 20)))
        menuType = tolua.type(menu)
        menu:setTouchRect(CCRect(0, 0, 10, 10))
        menu:resetTouchPriority()
    )"));
    EXPECT_EQ(text("listType"), "LQTableView");
    EXPECT_EQ(text("menuType"), "LQMenu");
    // The fifth of nine cells in two columns is in row 3; a negative index is the front.
    EXPECT_EQ(number("y"), 200);
    EXPECT_EQ(number("rectWidth"), 200);
    LQTableView* list = global<LQTableView>("list");
    ASSERT_NE(list, nullptr);
    // One below the menu's -128. The cocos2d dispatcher serves lower numbers first, so the list
    // sees a touch before a menu does.
    EXPECT_EQ(list->getViewTouchPriority(), -129);
    EXPECT_EQ(list->getTag(), 7);
    // Nine cells from the loop, one added with false and one inserted at -5 make 11: the negative
    // index neither drops the cell nor raises.
    EXPECT_EQ(list->getCellView()->getCellCount(), 11u);
    LQMenu* menu = global<LQMenu>("menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getStoredTouchPriority(), -128);
    EXPECT_EQ(menu->getTouchRect(), cocos2d::CCRect(0, 0, 10, 10));
}

TEST_F(LQUIBinding, ButtonCreateTriesItsThreeForms) {
    // The forms are told apart by their arguments: a background node alone, a title with font and
    // size, or a label node with a background. A nil label fits none of them usefully and must
    // answer nil, so noLabel holds the result of that comparison.
    ASSERT_TRUE(run(R"(
        background = CCScale9Sprite:create()
        byBackground = LQButton:create(background)
        byTitle = LQButton:create("OK", "Arial", 20)
        byLabel = LQButton:create(CCLabelTTF:create("Go", "Arial", 20), CCScale9Sprite:create())
        types = tolua.type(byBackground) .. " " .. tolua.type(byTitle) .. " " .. tolua.type(byLabel)
        noLabel = LQButton:create(nil, background) == nil
        byTitle:closeScaleAction()
        byTitle:setTouchRect(CCRect(1, 2, 3, 4))
    )"));
    EXPECT_EQ(text("types"), "LQButton LQButton LQButton");
    EXPECT_TRUE(boolean("noLabel"));
    LQButton* button = global<LQButton>("byTitle");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getCurrentTitle(), "OK");
    // closeScaleAction is seen through the button's zoom flag, which it turns off.
    EXPECT_FALSE(button->getZoomOnTouchDown());
    EXPECT_EQ(button->getTouchRect(), cocos2d::CCRect(1, 2, 3, 4));
}

TEST_F(LQUIBinding, RaisesTheArgumentErrors) {
    ASSERT_TRUE(run("list = LQTableView:create(CCRect(0, 0, 10, 10))"));
    struct Case {
        const char* statement;
        const char* error;
    };
    // A missing argument and a surplus one both show up as '[no object]', but on opposite sides:
    // setCellSize(1) has nothing at #3 where a number is expected, while moveToTop(true, 1) has a
    // number at #3 where nothing is expected.
    const Case cases[] = {
        {"LQButton:create(1)",
         "error in function 'create'.\n     argument #2 is 'number'; 'CCNode' expected.\n"},
        {"LQTableView:create(nil)",
         "error in function 'create'.\n     argument #2 is 'nil'; 'value' expected.\n"},
        {"list:setCellSize(1)",
         "error in function 'setCellSize'.\n     argument #3 is '[no object]'; 'number' expected.\n"},
        {"list:moveToTop(true, 1)",
         "error in function 'moveToTop'.\n     argument #3 is 'number'; '[no object]' expected.\n"},
        {"LQMenu:createWithItem('a')",
         "error in function 'createWithItem'.\n     argument #2 is 'string'; 'CCMenuItem' expected.\n"},
        {"LQTableView.removeAllCells(nil)", "invalid 'self' in function 'removeAllCells'"},
    };
    for (const Case& c : cases) {
        // The whole message is compared, including the line breaks and the indentation tolua puts
        // in it.
        EXPECT_EQ(errorOf(c.statement), c.error) << c.statement;
    }
}

}  // namespace
