/*
 * Keeps a colour, an opacity and a size for a filled layer. The create overloads lead to the
 * initWithColor that takes a size, which splits the four-part colour into m_tColor and m_cOpacity;
 * draw joins them again.
 */
#include "CCLayerColor.h"

#include "CCDirector.h"

namespace cocos2d {

CCLayerColor::CCLayerColor() = default;

CCLayerColor* CCLayerColor::create() {
    auto* layer = new CCLayerColor();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

CCLayerColor* CCLayerColor::create(const ccColor4B& color) {
    auto* layer = new CCLayerColor();
    if (layer->initWithColor(color)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

CCLayerColor* CCLayerColor::create(const ccColor4B& color, float width, float height) {
    auto* layer = new CCLayerColor();
    if (layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool CCLayerColor::init() {
    // The default is fully transparent black at window size.
    return initWithColor(ccc4(0, 0, 0, 0));
}

bool CCLayerColor::initWithColor(const ccColor4B& color) {
    const CCSize winSize = CCDirector::sharedDirector()->getWinSize();
    return initWithColor(color, winSize.width, winSize.height);
}

bool CCLayerColor::initWithColor(const ccColor4B& color, float width, float height) {
    // CCLayer::init sets the window size, so it has to run before setContentSize below or it would
    // overwrite the requested size.
    if (!CCLayer::init()) {
        return false;
    }
    // Weights the layer by its alpha: an opacity of 128 takes about half from the layer and half
    // from what lies behind it.
    m_tBlendFunc = ccBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    m_tColor = ccc3(color.r, color.g, color.b);
    m_cOpacity = color.a;
    setContentSize(CCSize(width, height));
    return true;
}

void CCLayerColor::changeWidth(float width) {
    setContentSize(CCSize(width, m_obContentSize.height));
}

void CCLayerColor::changeHeight(float height) {
    setContentSize(CCSize(m_obContentSize.width, height));
}

void CCLayerColor::changeWidthAndHeight(float width, float height) {
    setContentSize(CCSize(width, height));
}

void CCLayerColor::draw() {
    ++m_uDrawCount;
    // Taken at the time of drawing, so a later setColor or setOpacity shows up here only after the
    // next draw.
    m_lastDrawnColor = ccc4(m_tColor.r, m_tColor.g, m_tColor.b, m_cOpacity);
}

}  // namespace cocos2d
