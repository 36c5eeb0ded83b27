/*
 * Sends touches through the director's dispatcher to a menu in a running scene and checks which of
 * them activate an item. A tap is seen in two places: TapCounter counts the calls to the item's
 * target, and MenuScriptEngine writes the script side into m_lines. The fixture's SetUp installs
 * the script engine and starts the scene before a test adds its menu. The last test needs no
 * touches and drives a sprite item's states directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCDirector.h"
#include "CCLabelTTF.h"
#include "CCMenu.h"
#include "CCMenuItemLabel.h"
#include "CCMenuItemSprite.h"
#include "CCPoolManager.h"
#include "CCScene.h"
#include "CCScheduler.h"
#include "CCScriptSupport.h"
#include "CCSprite.h"
#include "CCTargetedTouchHandler.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"
#include "tests/runtime/engine/graphics/GraphicsFixture.h"

using namespace cocos2d;

namespace {

// Writes down the menu taps and handler releases the engine asks of its script engine.
class MenuScriptEngine : public CCScriptEngineProtocol {
public:
    // The vector is held by reference and belongs to the test, so it must outlive this engine.
    explicit MenuScriptEngine(std::vector<std::string>& lines) : m_lines(lines) {}
    void removeScriptObjectByCCObject(CCObject*) override {}
    void removeScriptHandler(int handler) override { m_lines.push_back("remove:" + std::to_string(handler)); }
    int executeString(const char*) override { return 0; }
    int executeScriptFile(const char*) override { return 0; }
    int executeGlobalFunction(const char*) override { return 0; }
    int executeNodeEvent(CCNode*, int) override { return 0; }
    int executeSchedule(int, float, CCNode*) override { return 0; }
    int executeNotificationEvent(CCNotificationCenter*, const char*) override { return 0; }
    int executeLayerTouchEvent(CCNode*, int, CCTouch*) override { return 0; }
    int executeLayerTouchesEvent(CCNode*, int, CCSet*) override { return 0; }
    // Writes the handler id and then the item's tag: handler 41 on the item tagged 7 gives
    // "tap:41:7".
    int executeMenuItemEvent(CCMenuItem* item) override {
        m_lines.push_back("tap:" + std::to_string(item->getScriptTapHandler().id) + ":" +
                          std::to_string(item->getTag()));
        return 0;
    }

private:
    std::vector<std::string>& m_lines;
};

class TapCounter : public CCObject {
public:
    void tapped(CCObject* sender) { ++taps; }
    int taps = 0;
};

class MenuTest : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        CCScriptEngineManager::sharedManager()->setScriptEngine(new MenuScriptEngine(m_lines));
        m_scene = CCScene::create();
        CCDirector::sharedDirector()->runWithScene(m_scene);
        // runWithScene only queues the scene; the first drawScene makes it the running one. A menu
        // added after that enters at once and registers for touches, without another frame.
        CCDirector::sharedDirector()->drawScene();
    }

    // A menu of one label item, "mw" at 20 (32 × 24 points), centred on the menu's position (the
    // window's centre).
    CCMenuItemLabel* addMenuWithOneItem() {
        m_item = CCMenuItemLabel::create(CCLabelTTF::create("mw", "Arial", 20), &m_counter,
                                         menu_selector(TapCounter::tapped));
        m_item->setTag(7);
        // The null ends the variable argument list of items.
        m_menu = CCMenu::create(m_item, nullptr);
        m_scene->addChild(m_menu);
        return m_item;
    }

    CCPoint centre() const {
        const CCSize win = CCDirector::sharedDirector()->getWinSize();
        return CCPoint(win.width / 2, win.height / 2);
    }

    std::vector<std::string> m_lines;
    CCScene* m_scene = nullptr;
    CCMenu* m_menu = nullptr;
    CCMenuItemLabel* m_item = nullptr;
    TapCounter m_counter;
};

TEST_F(MenuTest, MenuRegistersAtTheMenuPriorityAndSwallows) {
    addMenuWithOneItem();
    // The cast also checks the kind of handler: a null result means the menu is not registered or
    // not as a targeted one.
    auto* handler = dynamic_cast<CCTargetedTouchHandler*>(
        CCDirector::sharedDirector()->getTouchDispatcher()->findHandler(m_menu));
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->getPriority(), kCCMenuHandlerPriority);
    EXPECT_TRUE(handler->isSwallowsTouches());
}

TEST_F(MenuTest, TapOnAnItemCallsItsTargetThenItsScriptHandler) {
    CCMenuItemLabel* item = addMenuWithOneItem();
    item->registerScriptTapHandler(ScriptHandler(41));
    // The item reaches 16 points to each side and 12 up and down, so an offset of 10 and 5 is
    // inside it.
    CCTouch* touch = touchAt(1, centre().x + 10, centre().y + 5);
    dispatch(touch, 0);
    EXPECT_TRUE(item->isSelected());
    // The press zoom runs on the director's frames; its first frame starts it.
    CCDirector::sharedDirector()->getScheduler()->update(0.05f);
    // This step has to cover the zoom's whole duration, because the scale is compared with its end
    // value, 1.2.
    CCDirector::sharedDirector()->getScheduler()->update(0.2f);
    EXPECT_FLOAT_EQ(item->getScale(), 1.2f);
    dispatch(touch, 2);
    EXPECT_FALSE(item->isSelected());
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
    EXPECT_EQ(m_counter.taps, 1);
    // The list holds the tap and no "remove" line: a tap does not use up the handler.
    EXPECT_EQ(m_lines, (std::vector<std::string>{"tap:41:7"}));
}

TEST_F(MenuTest, TouchesThatDoNotEndOnAnItemActivateNothing) {
    // Half the item is 16 by 12 points, so 40 to the side and 30 upwards both lie outside. In the
    // first case the touch ends on the item, but that does not count because it did not begin
    // there.
    struct Case {
        const char* name;
        bool enabled;
        bool visible;
        CCPoint beganAt;  // from the item's centre
        CCPoint endedAt;
        unsigned int lastPhase;
    };
    const Case cases[] = {
        {"began beside the item", true, true, CCPoint(40, 0), CCPoint(0, 0), 2},
        {"moved off the item", true, true, CCPoint(0, 0), CCPoint(0, 30), 2},
        {"cancelled", true, true, CCPoint(0, 0), CCPoint(0, 0), 3},
        {"item disabled", false, true, CCPoint(0, 0), CCPoint(0, 0), 2},
        {"item hidden", true, false, CCPoint(0, 0), CCPoint(0, 0), 2},
    };
    CCMenuItemLabel* item = addMenuWithOneItem();
    // A new id for each case keeps its touch distinct from those before it.
    int id = 1;
    for (const Case& c : cases) {
        // The item is shared by all cases, so both flags are set every time; this also undoes what
        // the case before changed.
        item->setEnabled(c.enabled);
        item->setVisible(c.visible);
        CCTouch* touch = touchAt(id++, centre().x + c.beganAt.x, centre().y + c.beganAt.y);
        dispatch(touch, 0);
        // Moves the same touch object, so that all phases belong to one gesture. The y is turned
        // to view space as in touchAt.
        touch->setTouchInfo(touch->getID(), centre().x + c.endedAt.x,
                            CCDirector::sharedDirector()->getWinSize().height - (centre().y + c.endedAt.y));
        dispatch(touch, 1);
        dispatch(touch, c.lastPhase);
        // The counter is not cleared between cases, so one unwanted tap also makes the later cases
        // fail.
        EXPECT_EQ(m_counter.taps, 0) << c.name;
        EXPECT_FALSE(item->isSelected()) << c.name;
        EXPECT_EQ(m_menu->getState(), kCCMenuStateWaiting) << c.name;
    }
}

TEST_F(MenuTest, ItemsReleaseTheirScriptHandler) {
    CCMenuItemLabel* item = addMenuWithOneItem();
    item->registerScriptTapHandler(ScriptHandler(5));
    // Registering a second handler releases the first at once, before any tap.
    item->registerScriptTapHandler(ScriptHandler(6));
    EXPECT_EQ(m_lines, (std::vector<std::string>{"remove:5"}));
    m_menu->removeFromParentAndCleanup(true);
    m_menu = nullptr;
    CCDirector::sharedDirector()->drawScene();
    // The item was created autoreleased, so removing the menu does not destroy it while the pool
    // still holds a reference. Popping the pool drops that, and the item's end releases handler 6.
    CCPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(m_lines, (std::vector<std::string>{"remove:5", "remove:6"}));
}

TEST_F(MenuTest, SpriteItemShowsTheImageOfItsState) {
    CCSprite* normal = CCSprite::create();
    CCSprite* selected = CCSprite::create();
    CCSprite* disabled = CCSprite::create();
    // Only the normal image gets a size, which shows that the item takes its own size of 30 by 20
    // from there.
    normal->setTextureRect(CCRect(0, 0, 30, 20));
    CCMenuItemSprite* item = CCMenuItemSprite::create(normal, selected, disabled);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), CCSize(30, 20));
    struct Step {
        const char* name;
        void (*act)(CCMenuItemSprite*);
        bool normalShown;
        bool selectedShown;
        bool disabledShown;
    };
    // The steps run in order on one item, so each starts from the state the one before left;
    // "enabled again" relies on "disabled".
    const Step steps[] = {
        {"at rest", [](CCMenuItemSprite*) {}, true, false, false},
        {"pressed", [](CCMenuItemSprite* i) { i->selected(); }, false, true, false},
        {"released", [](CCMenuItemSprite* i) { i->unselected(); }, true, false, false},
        {"disabled", [](CCMenuItemSprite* i) { i->setEnabled(false); }, false, false, true},
        {"enabled again", [](CCMenuItemSprite* i) { i->setEnabled(true); }, true, false, false},
    };
    for (const Step& step : steps) {
        step.act(item);
        EXPECT_EQ(normal->isVisible(), step.normalShown) << step.name;
        EXPECT_EQ(selected->isVisible(), step.selectedShown) << step.name;
        EXPECT_EQ(disabled->isVisible(), step.disabledShown) << step.name;
    }
    // Without a normal image no item is made, even though a selected one is given.
    EXPECT_EQ(CCMenuItemSprite::create(nullptr, selected), nullptr);
}

}  // namespace
