/*
 * Sets up and drives what the label tests draw into: a generated font description and a plain
 * white 64 × 64 page go into the bundle, then a scene starts and one frame runs. The font is in
 * place before a test body can create a label from it. Every later frame moves the clock and only
 * then runs the main loop, so the loop works with the new time.
 */
#include "tests/extensions/src/LQLabelTTF/RichTextFixture.h"

#include "CCActionManager.h"
#include "CCArray.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCNode.h"
#include "CCScene.h"

namespace {

std::string bitmapFont() {
    std::string font =
        "info face=\"Game\" size=28 bold=0\n"
        "common lineHeight=32 base=26 scaleW=64 scaleH=64 pages=1\n"
        "page id=0 file=\"gameFont.png\"\n";
    auto add = [&font](int id, int advance) {
        font += "char id=" + std::to_string(id) + " x=0 y=0 width=" + std::to_string(advance) +
                " height=28 xoffset=0 yoffset=0 xadvance=" + std::to_string(advance) + " page=0\n";
    };
    for (int c = 33; c < 127; ++c) {
        const bool narrow = c == 'i' || c == 'l' || c == '.';
        const bool wide = c == 'm' || c == 'w';
        // "ab" is 14 + 14 = 28 wide, while "mw" is 22 + 22 = 44.
        add(c, narrow ? 7 : wide ? 22 : 14);
    }
    add(' ', 7);
    add(0x4E2D, 28);  // 中
    return font;
}

}  // namespace

void RichTextFixture::SetUp() {
    GraphicsFixture::SetUp();
    cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(480, 320);
    cocos2d::CCDirector::sharedDirector()->setOpenGLView(cocos2d::CCEGLView::sharedOpenGLView());
    writeFile(bundlePath() / "font/gameFont.fnt", bitmapFont());
    writePng("font/gameFont.png", solid(64, 64, 255, 255, 255, 255), true);
    scene = cocos2d::CCScene::create();
    cocos2d::CCDirector::sharedDirector()->runWithScene(scene);
    frame(0.0);
}

void RichTextFixture::TearDown() {
    cocos2d::CCDirector::sharedDirector()->getActionManager()->removeAllActions();
    GraphicsFixture::TearDown();
}

void RichTextFixture::frame(double dt) {
    clock().advance(dt);
    cocos2d::CCDirector::sharedDirector()->mainLoop();
}

void RichTextFixture::frames(int count, double dt) {
    for (int i = 0; i < count; ++i) {
        frame(dt);
    }
}

std::vector<cocos2d::CCNode*> RichTextFixture::childrenOf(cocos2d::CCNode* node) {
    std::vector<cocos2d::CCNode*> children;
    cocos2d::CCArray* array = node->getChildren();
    // A node with a null child array gives an empty vector. The pointers are not retained, so they
    // last only as long as the children do.
    for (unsigned int i = 0; array != nullptr && i < array->count(); ++i) {
        children.push_back(static_cast<cocos2d::CCNode*>(array->objectAtIndex(i)));
    }
    return children;
}
