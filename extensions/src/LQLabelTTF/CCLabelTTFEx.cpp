/*
 * Renders a string into a texture and shows it as a sprite, with sizes scaled from points to
 * pixels at creation. A later change of text goes through setString, which drops the outline and
 * renders a new texture. setStroke builds the outline by drawing the sprite itself into a render
 * texture, which then hangs behind it as a child. The stroke size and colour outlast that child,
 * so setStringWithStroke can build it again. A blink keeps its new text pending until its last
 * action swaps it in.
 */
#include "extensions/src/LQLabelTTF/CCLabelTTFEx.h"

#include <algorithm>
#include <cmath>

#include "CCArray.h"
#include "CCBlink.h"
#include "CCCallFunc.h"
#include "CCCommon.h"
#include "CCConfiguration.h"
#include "CCDirector.h"
#include "CCFadeTo.h"
#include "CCRenderTexture.h"
#include "CCSequence.h"
#include "CCTexture2D.h"

using cocos2d::CCPoint;
using cocos2d::CCSize;

CCLabelTTFEx::CCLabelTTFEx() = default;
CCLabelTTFEx::~CCLabelTTFEx() = default;

CCLabelTTFEx* CCLabelTTFEx::create(const char* text, const char* fontName, float fontSize) {
    auto* label = new CCLabelTTFEx();
    if (label->initWithString(text, fontName, fontSize, CCSize(), cocos2d::kCCTextAlignmentLeft)) {
        label->autorelease();
        return label;
    }
    // The label is not autoreleased yet, so a failed one is deleted directly.
    delete label;
    return nullptr;
}

CCLabelTTFEx* CCLabelTTFEx::create(const char* text, const char* fontName, float fontSize,
                                   const CCSize& dimensions, cocos2d::CCTextAlignment hAlignment,
                                   cocos2d::CCVerticalTextAlignment vAlignment) {
    auto* label = new CCLabelTTFEx();
    if (label->initWithString(text, fontName, fontSize, dimensions, hAlignment)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

bool CCLabelTTFEx::initWithString(const char* text, const char* fontName, float fontSize,
                                  const CCSize& dimensions, cocos2d::CCTextAlignment hAlignment) {
    if (!CCSprite::init()) {
        return false;
    }
    // At a scale factor of 2 a font of 20 points is kept as 40 pixels, and a box of 100 x 30 as
    // 200 x 60.
    const float scale = cocos2d::CCDirector::sharedDirector()->getContentScaleFactor();
    m_tDimensions = CCSize(dimensions.width * scale, dimensions.height * scale);
    m_hAlignment = hAlignment;
    m_pFontName = fontName != nullptr ? fontName : "";
    m_fFontSize = fontSize * scale;
    // The first text always renders, also an empty one: the label then has its texture.
    m_string = text != nullptr ? text : "";
    return renderTexture();
}

void CCLabelTTFEx::setString(const char* text) {
    const std::string value = text != nullptr ? text : "";
    if (value == m_string) {
        return;
    }
    // The outline shows the old text, so it goes first; m_fStrokeSize stays for a later
    // setStringWithStroke.
    removeStrokeNode();
    m_string = value;
    renderTexture();
}

bool CCLabelTTFEx::renderTexture() {
    auto* texture = new cocos2d::CCTexture2D();
    if (!texture->initWithString(m_string.c_str(), m_pFontName.c_str(), m_fFontSize, m_tDimensions,
                                 m_hAlignment, cocos2d::kCCVerticalTextAlignmentCenter)) {
        // The sprite keeps the texture it had before.
        texture->release();
        cocos2d::CCLog("CCLabelTTFEx: the text can't be rendered at %g pixels",
                       static_cast<double>(m_fFontSize));
        return false;
    }
    setTexture(texture);
    // The sprite holds its own reference by now, so the texture stays valid for the size read
    // below.
    texture->release();
    const CCSize size = texture->getContentSize();
    setTextureRect(cocos2d::CCRect(0, 0, size.width, size.height));
    return true;
}

void CCLabelTTFEx::setStringWithStroke(const char* text) {
    setString(text);
    if (m_fStrokeSize != kNoStrokeSize) {
        setStroke(m_fStrokeSize, m_strokeColor);
    }
}

void CCLabelTTFEx::setStroke(float size, const cocos2d::ccColor3B& color) {
    // A script's size must not size a texture past what GL takes (nor a negative one).
    const float maxSize =
        static_cast<float>(cocos2d::CCConfiguration::sharedConfiguration()->getMaxTextureSize());
    // std::clamp would hand a NaN straight through, so that case is taken out first.
    m_fStrokeSize = std::isnan(size) ? 0.0f : std::clamp(size, 0.0f, maxSize);
    m_strokeColor = color;
    // Size and colour are stored by now, so an empty label gets its outline once
    // setStringWithStroke brings a text.
    if (m_string.empty()) {
        return;
    }
    // visit() below draws the children too: an old outline left in place would be stamped into the
    // new one.
    removeStrokeNode();
    cocos2d::CCTexture2D* texture = getTexture();
    if (texture == nullptr) {
        return;
    }
    const float s = m_fStrokeSize;
    const CCSize textSize = texture->getContentSize();
    // A margin of s on each side: a text of 100 x 40 with s = 3 needs 106 x 46.
    const float width = textSize.width + 2 * s;
    const float height = textSize.height + 2 * s;
    cocos2d::CCRenderTexture* stroke =
        width <= maxSize && height <= maxSize
            ? cocos2d::CCRenderTexture::create(static_cast<int>(width), static_cast<int>(height))
            : nullptr;
    if (stroke == nullptr) {
        cocos2d::CCLog("CCLabelTTFEx: no outline of %g points for a text of %gx%g", static_cast<double>(s),
                       static_cast<double>(textSize.width), static_cast<double>(textSize.height));
        return;
    }
    const CCPoint savedAnchor = getAnchorPoint();
    const CCPoint savedPosition = getPosition();
    const cocos2d::ccColor3B savedColor = getColor();
    const cocos2d::ccBlendFunc savedBlend = getBlendFunc();
    setColor(m_strokeColor);
    setBlendFunc({GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
    // Puts the text s away from the left and bottom edges whatever its anchor: 100 x 40 with
    // anchor 0.5 and s = 3 gives (53, 23), so the left edge lies at 53 - 50 = 3.
    const CCPoint centre(textSize.width * savedAnchor.x + s, textSize.height * savedAnchor.y + s);
    stroke->begin();
    // 0 degrees shifts the text by (0, s) and 90 degrees by (s, 0); the factor below turns degrees
    // into radians.
    for (int degrees = 0; degrees < 360; degrees += 30) {
        const float radians = static_cast<float>(degrees) * 0.0174532924f;
        setPosition(CCPoint(centre.x + std::sin(radians) * s, centre.y + std::cos(radians) * s));
        visit();
    }
    stroke->end();
    setAnchorPoint(savedAnchor);
    setPosition(savedPosition);
    setColor(savedColor);
    setBlendFunc(savedBlend);
    // The render texture's sprite is centred on its node, so the margin sticks out evenly around
    // the text.
    stroke->setPosition(CCPoint(textSize.width * 0.5f, textSize.height * 0.5f));
    addChild(stroke, -1);
    // A plain pointer: the child list holds the node, so removeStrokeNode has to clear this
    // together with the child.
    m_pStrokeNode = stroke;
}

void CCLabelTTFEx::removeStroke() {
    removeStrokeNode();
    m_fStrokeSize = kNoStrokeSize;
}

void CCLabelTTFEx::removeStrokeNode() {
    if (m_pStrokeNode != nullptr) {
        removeChild(m_pStrokeNode, true);
        m_pStrokeNode = nullptr;
    }
}

void CCLabelTTFEx::setStringAndBlink(const char* text) {
    const std::string value = text != nullptr ? text : "";
    if (value == m_string) {
        return;
    }
    m_pendingString = value;
    // A call during a running blink keeps the colour saved when the first one started.
    if (!m_bBlinking) {
        m_savedColor = getColor();
    }
    // A blink still running is stopped first (which shows the label again): two blinks at once
    // would show the newer text early and could leave the label hidden at their end.
    stopActionByTag(kBlinkActionTag);
    cocos2d::CCAction* blink = cocos2d::CCSequence::create(
        cocos2d::CCBlink::create(1.5f, 15),
        cocos2d::CCCallFunc::create(this, static_cast<cocos2d::SEL_CallFunc>(&CCLabelTTFEx::setNewString)),
        nullptr);
    blink->setTag(kBlinkActionTag);
    runAction(blink);
    m_bBlinking = true;
}

// Runs as the last action of the blink. CCBlink switches the visibility, so the label is shown
// explicitly once the new text is in.
void CCLabelTTFEx::setNewString() {
    setString(m_pendingString.c_str());
    setColor(m_savedColor);
    setOpacity(255);
    setVisible(true);
    m_bBlinking = false;
}

void CCLabelTTFEx::setFontSize(float fontSize) {
    if (fontSize == m_fFontSize) {
        return;
    }
    m_fFontSize = fontSize;
    // Without text the size is just stored, and the next rendering uses it.
    if (!m_string.empty()) {
        renderTexture();
    }
}

void CCLabelTTFEx::setOpacity(GLubyte opacity) {
    CCSprite::setOpacity(opacity);
    cocos2d::CCArray* children = getChildren();
    const unsigned int count = children != nullptr ? children->count() : 0;
    for (unsigned int i = 0; i < count; ++i) {
        static_cast<cocos2d::CCNode*>(children->objectAtIndex(i))
            ->runAction(cocos2d::CCFadeTo::create(0.00001f, opacity));
    }
    // The render texture node shows its picture through an inner sprite, which has to be given the
    // opacity itself.
    if (m_pStrokeNode != nullptr && m_pStrokeNode->getSprite() != nullptr) {
        m_pStrokeNode->getSprite()->setOpacity(opacity);
    }
}
