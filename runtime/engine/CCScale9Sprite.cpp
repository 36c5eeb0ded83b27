/*
 * Shows one centred child sprite stretched to the node's content size. The factories build a
 * sprite and hand it to initWithSprite, which records the image's own size; from then on each
 * content size change goes through layoutSprite, which derives the child's position and scale from
 * that recorded size. Colour and opacity are kept here and passed to the child when there is one.
 */
#include "CCScale9Sprite.h"

#include "CCSprite.h"
#include "CCSpriteFrame.h"
#include "CCSpriteFrameCache.h"

namespace cocos2d {

namespace {

CCScale9Sprite* createWith(CCSprite* sprite, const CCRect& capInsets) {
    if (sprite == nullptr) {
        return nullptr;
    }
    // The new object is autoreleased only once it is initialised, so the failure path can delete
    // it directly.
    auto* result = new CCScale9Sprite();
    if (result->initWithSprite(sprite, capInsets)) {
        result->autorelease();
        return result;
    }
    delete result;
    return nullptr;
}

}  // namespace

CCScale9Sprite::CCScale9Sprite() = default;

CCScale9Sprite::~CCScale9Sprite() {
    // Gives back the reference taken in initWithSprite; a background made by create() has no
    // sprite.
    if (m_pSprite != nullptr) {
        m_pSprite->release();
    }
}

CCScale9Sprite* CCScale9Sprite::create() {
    auto* result = new CCScale9Sprite();
    if (result->init()) {
        result->autorelease();
        return result;
    }
    delete result;
    return nullptr;
}

CCScale9Sprite* CCScale9Sprite::create(const char* file) {
    return createWith(file != nullptr ? CCSprite::create(file) : nullptr, CCRectZero);
}

CCScale9Sprite* CCScale9Sprite::create(const char* file, const CCRect& rect, const CCRect& capInsets) {
    return createWith(file != nullptr ? CCSprite::create(file, rect) : nullptr, capInsets);
}

CCScale9Sprite* CCScale9Sprite::createWithSpriteFrame(CCSpriteFrame* spriteFrame) {
    return createWith(spriteFrame != nullptr ? CCSprite::createWithSpriteFrame(spriteFrame) : nullptr,
                      CCRectZero);
}

CCScale9Sprite* CCScale9Sprite::createWithSpriteFrameName(const char* spriteFrameName) {
    return createWith(
        spriteFrameName != nullptr ? CCSprite::createWithSpriteFrameName(spriteFrameName) : nullptr,
        CCRectZero);
}

bool CCScale9Sprite::init() {
    if (!CCNode::init()) {
        return false;
    }
    setAnchorPoint(ccp(0.5f, 0.5f));
    return true;
}

bool CCScale9Sprite::initWithSprite(CCSprite* sprite, const CCRect& capInsets) {
    if (!init() || sprite == nullptr) {
        return false;
    }
    // This reference is separate from the child list's, so m_pSprite stays valid even if the child
    // is removed.
    sprite->retain();
    m_pSprite = sprite;
    m_pSprite->setAnchorPoint(ccp(0.5f, 0.5f));
    addChild(m_pSprite);
    m_capInsets = capInsets;
    // Must be set before setContentSize below, whose layout divides by it.
    m_originalSize = sprite->getContentSize();
    m_preferredSize = m_originalSize;
    setContentSize(m_originalSize);
    return true;
}

void CCScale9Sprite::setContentSize(const CCSize& size) {
    CCNode::setContentSize(size);
    layoutSprite();
}

void CCScale9Sprite::setPreferredSize(const CCSize& size) {
    m_preferredSize = size;
    setContentSize(size);
}

// An image of 40 x 20 in a content size of 100 x 20 is placed at (50, 10) with scales 2.5 and 1.
void CCScale9Sprite::layoutSprite() {
    if (m_pSprite == nullptr) {
        return;
    }
    const CCSize& size = getContentSize();
    m_pSprite->setPosition(ccp(size.width / 2, size.height / 2));
    // An axis without extent keeps scale 1 instead of dividing by zero.
    m_pSprite->setScaleX(m_originalSize.width > 0 ? size.width / m_originalSize.width : 1.0f);
    m_pSprite->setScaleY(m_originalSize.height > 0 ? size.height / m_originalSize.height : 1.0f);
}

void CCScale9Sprite::setColor(const ccColor3B& color) {
    m_tColor = color;
    if (m_pSprite != nullptr) {
        m_pSprite->setColor(color);
    }
}

void CCScale9Sprite::setOpacity(GLubyte opacity) {
    m_cOpacity = opacity;
    if (m_pSprite != nullptr) {
        m_pSprite->setOpacity(opacity);
    }
}

}  // namespace cocos2d
