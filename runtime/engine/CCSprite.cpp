/*
 * Draws a rectangle of a texture as one quad of four vertices that is kept ready in m_sQuad. The
 * create functions lead to initWithTexture, which resets the state and then sets texture and
 * rectangle. Later changes rewrite just their part of the quad: setTextureRect the positions and
 * texture coordinates, updateColor the vertex colours. draw then only hands the quad to GL.
 * Rectangles, offsets and sizes are held in points and converted to pixels where the texture needs
 * them.
 */
#include "CCSprite.h"

#include <cstddef>
#include <utility>

#include "CCDirector.h"
#include "CCDrawSetup.h"
#include "CCGLProgram.h"
#include "CCShaderCache.h"
#include "CCSpriteFrame.h"
#include "CCSpriteFrameCache.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"
#include "GLStateRecorder.h"
#include "ccGLStateCache.h"

namespace cocos2d {

namespace {

// Pixels per point, used to convert the sprite's point values to texture pixels.
float contentScale() {
    return CCDirector::sharedDirector()->getContentScaleFactor();
}

// Takes a sprite fresh from new and runs its init. On success the caller gets it autoreleased; on
// failure it is deleted directly, as nobody else holds a reference, and the caller gets null.
template <typename Factory>
CCSprite* made(CCSprite* sprite, Factory init) {
    if (init(sprite)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

}  // namespace

CCSprite::CCSprite() = default;

CCSprite::~CCSprite() {
    if (m_pobTexture != nullptr) {
        m_pobTexture->release();
    }
    if (m_pShaderProgram != nullptr) {
        m_pShaderProgram->release();
    }
}

CCSprite* CCSprite::create() {
    return made(new CCSprite(), [](CCSprite* s) { return s->init(); });
}

CCSprite* CCSprite::create(const char* pszFileName) {
    return made(new CCSprite(), [&](CCSprite* s) { return s->initWithFile(pszFileName); });
}

CCSprite* CCSprite::create(const char* pszFileName, const CCRect& rect) {
    return made(new CCSprite(), [&](CCSprite* s) { return s->initWithFile(pszFileName, rect); });
}

CCSprite* CCSprite::createWithTexture(CCTexture2D* pTexture) {
    return made(new CCSprite(), [&](CCSprite* s) { return s->initWithTexture(pTexture); });
}

CCSprite* CCSprite::createWithTexture(CCTexture2D* pTexture, const CCRect& rect) {
    return made(new CCSprite(), [&](CCSprite* s) { return s->initWithTexture(pTexture, rect); });
}

CCSprite* CCSprite::createWithSpriteFrame(CCSpriteFrame* pSpriteFrame) {
    return made(new CCSprite(), [&](CCSprite* s) { return s->initWithSpriteFrame(pSpriteFrame); });
}

CCSprite* CCSprite::createWithSpriteFrameName(const char* pszSpriteFrameName) {
    return made(new CCSprite(), [&](CCSprite* s) { return s->initWithSpriteFrameName(pszSpriteFrameName); });
}

// Gives an empty sprite of zero size without a texture, which can receive one later through
// setTexture or setDisplayFrame.
bool CCSprite::init() {
    return initWithTexture(nullptr, CCRectZero);
}

bool CCSprite::initWithTexture(CCTexture2D* pTexture) {
    if (pTexture == nullptr) {
        return init();
    }
    const CCSize size = pTexture->getContentSize();
    return initWithTexture(pTexture, CCRect(0, 0, size.width, size.height));
}

bool CCSprite::initWithTexture(CCTexture2D* pTexture, const CCRect& rect) {
    return initWithTexture(pTexture, rect, false);
}

// The other init functions end here. It puts the fields back to their defaults before applying the
// arguments, so the order of the steps below matters.
bool CCSprite::initWithTexture(CCTexture2D* pTexture, const CCRect& rect, bool rotated) {
    if (!CCNode::init()) {
        return false;
    }
    // This must be cleared before setTexture is called, since that function ignores its argument
    // while a batch node is set.
    m_pobBatchNode = nullptr;
    m_bOpacityModifyRGB = true;
    m_nOpacity = 255;
    m_sColor = ccWHITE;
    m_sBlendFunc = ccBlendFunc{CC_BLEND_SRC, CC_BLEND_DST};
    m_bFlipX = false;
    m_bFlipY = false;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_obOffsetPosition = CCPointZero;
    m_obUnflippedOffsetPositionFromCenter = CCPointZero;
    m_sQuad = ccV3F_C4B_T2F_Quad{};
    // The colours are written directly because updateColor runs only when a colour setting
    // changes. For a premultiplied texture nothing changes below, and the zeroed quad would stay
    // transparent.
    const ccColor4B white = {255, 255, 255, 255};
    m_sQuad.bl.colors = white;
    m_sQuad.br.colors = white;
    m_sQuad.tl.colors = white;
    m_sQuad.tr.colors = white;
    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
    // A texture given at init always takes effect, even when it is the one already held.
    if (m_pobTexture != nullptr) {
        m_pobTexture->release();
        m_pobTexture = nullptr;
    }
    setTexture(pTexture);
    // The held texture is already null at this point, so setTexture(nullptr) returns early and the
    // blend function has to be chosen here.
    if (pTexture == nullptr) {
        updateBlendFunc();
    }
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool CCSprite::initWithSpriteFrame(CCSpriteFrame* pSpriteFrame) {
    if (pSpriteFrame == nullptr) {
        return false;
    }
    const bool done = initWithTexture(pSpriteFrame->getTexture(), pSpriteFrame->getRect());
    // The init above knows only the texture and rectangle. This call adds the frame's offset,
    // rotation and untrimmed size and computes the quad again.
    setDisplayFrame(pSpriteFrame);
    return done;
}

bool CCSprite::initWithSpriteFrameName(const char* pszSpriteFrameName) {
    if (pszSpriteFrameName == nullptr) {
        return false;
    }
    return initWithSpriteFrame(
        CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(pszSpriteFrameName));
}

// The whole image is shown. When the texture cache returns no texture, init fails and create
// returns null.
bool CCSprite::initWithFile(const char* pszFilename) {
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(pszFilename);
    if (texture == nullptr) {
        return false;
    }
    const CCSize size = texture->getContentSize();
    return initWithTexture(texture, CCRect(0, 0, size.width, size.height));
}

bool CCSprite::initWithFile(const char* pszFilename, const CCRect& rect) {
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(pszFilename);
    if (texture == nullptr) {
        return false;
    }
    return initWithTexture(texture, rect);
}

// Sprites with a batch node keep their texture. A real change also selects the blend function
// again, replacing one set earlier, but it does not recompute the texture coordinates.
void CCSprite::setTexture(CCTexture2D* texture) {
    if (m_pobBatchNode != nullptr || m_pobTexture == texture) {
        return;
    }
    if (texture != nullptr) {
        texture->retain();
    }
    if (m_pobTexture != nullptr) {
        m_pobTexture->release();
    }
    m_pobTexture = texture;
    updateBlendFunc();
}

void CCSprite::updateBlendFunc() {
    // With straight alpha the GPU multiplies the colour by the alpha while blending, so the vertex
    // colours stay unscaled. With premultiplied alpha the scaling is done in updateColor instead.
    if (m_pobTexture == nullptr || !m_pobTexture->hasPremultipliedAlpha()) {
        m_sBlendFunc = ccBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
        setOpacityModifyRGB(false);
    } else {
        m_sBlendFunc = ccBlendFunc{CC_BLEND_SRC, CC_BLEND_DST};
        setOpacityModifyRGB(true);
    }
}

void CCSprite::setShaderProgram(CCGLProgram* program) {
    if (program == m_pShaderProgram) {
        return;
    }
    if (program != nullptr) {
        program->retain();
    }
    if (m_pShaderProgram != nullptr) {
        m_pShaderProgram->release();
    }
    m_pShaderProgram = program;
}

void CCSprite::setTextureRect(const CCRect& rect) {
    setTextureRect(rect, false, rect.size);
}

// Rebuilds positions and texture coordinates. rect is the part of the texture to show and
// untrimmedSize the size before transparent borders were cut off; the latter becomes the content
// size, so trimming does not move the anchor point.
void CCSprite::setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize) {
    // The flag is set first because setTextureCoords reads it to choose its mapping.
    m_bRectRotated = rotated;
    setContentSize(untrimmedSize);
    setVertexRect(rect);
    setTextureCoords(rect);

    CCPoint relativeOffset = m_obUnflippedOffsetPositionFromCenter;
    if (m_bFlipX) {
        relativeOffset.x = -relativeOffset.x;
    }
    if (m_bFlipY) {
        relativeOffset.y = -relativeOffset.y;
    }
    // The offset runs between the centres of the untrimmed and trimmed areas; this turns it into
    // the quad's lower left corner. For a 60 by 40 rectangle in 100 by 80 with offset (5, 0), the
    // corner is (5 + 20, 0 + 20) and the quad spans 25 to 85 across. Flipped in x it starts at -5
    // + 20 = 15 and spans 15 to 75, the mirror image.
    m_obOffsetPosition.x = relativeOffset.x + (m_obContentSize.width - m_obRect.size.width) / 2;
    m_obOffsetPosition.y = relativeOffset.y + (m_obContentSize.height - m_obRect.size.height) / 2;

    const float x1 = m_obOffsetPosition.x;
    const float y1 = m_obOffsetPosition.y;
    const float x2 = x1 + m_obRect.size.width;
    const float y2 = y1 + m_obRect.size.height;
    m_sQuad.bl.vertices = ccVertex3F{x1, y1, 0};
    m_sQuad.br.vertices = ccVertex3F{x2, y1, 0};
    m_sQuad.tl.vertices = ccVertex3F{x1, y2, 0};
    m_sQuad.tr.vertices = ccVertex3F{x2, y2, 0};
}

// Converts the rectangle to pixels and divides by the texture's pixel size to get coordinates from
// 0 to 1. Without a texture, or with an empty one, the old coordinates stay.
void CCSprite::setTextureCoords(const CCRect& rectInPoints) {
    if (m_pobTexture == nullptr) {
        return;
    }
    const float scale = contentScale();
    const CCRect rect(rectInPoints.origin.x * scale, rectInPoints.origin.y * scale,
                      rectInPoints.size.width * scale, rectInPoints.size.height * scale);
    const auto atlasWidth = static_cast<float>(m_pobTexture->getPixelsWide());
    const auto atlasHeight = static_cast<float>(m_pobTexture->getPixelsHigh());
    if (atlasWidth <= 0 || atlasHeight <= 0) {
        return;
    }
    // A rotated frame lies turned by 90 degrees in the texture, so its width runs down and its
    // height runs across. At scale 1, a 30 by 40 frame at (10, 20) in a 100 by 200 texture gives
    // left 0.1, right 0.5, top 0.1 and bottom 0.25.
    if (m_bRectRotated) {
        float left = rect.origin.x / atlasWidth;
        float right = (rect.origin.x + rect.size.height) / atlasWidth;
        float top = rect.origin.y / atlasHeight;
        float bottom = (rect.origin.y + rect.size.width) / atlasHeight;
        // Because the width runs vertically in the texture, a horizontal flip swaps top and bottom
        // here, and a vertical flip swaps left and right.
        if (m_bFlipX) {
            std::swap(top, bottom);
        }
        if (m_bFlipY) {
            std::swap(left, right);
        }
        // The sprite's lower edge reads the left side of the texture area and its upper edge the
        // right side, which turns the image upright.
        m_sQuad.bl.texCoords = ccTex2F{left, top};
        m_sQuad.br.texCoords = ccTex2F{left, bottom};
        m_sQuad.tl.texCoords = ccTex2F{right, top};
        m_sQuad.tr.texCoords = ccTex2F{right, bottom};
    } else {
        float left = rect.origin.x / atlasWidth;
        float right = (rect.origin.x + rect.size.width) / atlasWidth;
        float top = rect.origin.y / atlasHeight;
        float bottom = (rect.origin.y + rect.size.height) / atlasHeight;
        if (m_bFlipX) {
            std::swap(left, right);
        }
        if (m_bFlipY) {
            std::swap(top, bottom);
        }
        // The vertical texture coordinate grows downwards in the image while y grows upwards in
        // the node, so the lower corners take the larger value.
        m_sQuad.bl.texCoords = ccTex2F{left, bottom};
        m_sQuad.br.texCoords = ccTex2F{right, bottom};
        m_sQuad.tl.texCoords = ccTex2F{left, top};
        m_sQuad.tr.texCoords = ccTex2F{right, top};
    }
}

void CCSprite::setDisplayFrame(CCSpriteFrame* pNewFrame) {
    if (pNewFrame == nullptr) {
        return;
    }
    // Offset and texture must be in place before setTextureRect, which places the quad by the
    // offset and divides by the new texture's size.
    m_obUnflippedOffsetPositionFromCenter = pNewFrame->getOffset();
    CCTexture2D* newTexture = pNewFrame->getTexture();
    if (newTexture != m_pobTexture) {
        setTexture(newTexture);
    }
    m_bRectRotated = pNewFrame->isRotated();
    setTextureRect(pNewFrame->getRect(), m_bRectRotated, pNewFrame->getOriginalSize());
}

bool CCSprite::isFrameDisplayed(CCSpriteFrame* pFrame) {
    if (pFrame == nullptr) {
        return false;
    }
    // Rectangle, texture and unflipped offset decide the match. Rotation and original size are not
    // compared, and flipping the sprite does not affect the result.
    return pFrame->getRect().equals(m_obRect) && pFrame->getTexture() == m_pobTexture &&
           pFrame->getOffset().equals(m_obUnflippedOffsetPositionFromCenter);
}

CCSpriteFrame* CCSprite::displayFrame() {
    // The fields are in points and are scaled to pixels for the new frame: at a scale of 2, a
    // width of 50 becomes 100.
    const float scale = contentScale();
    return CCSpriteFrame::createWithTexture(m_pobTexture,
                                            CCRect(m_obRect.origin.x * scale, m_obRect.origin.y * scale,
                                                   m_obRect.size.width * scale, m_obRect.size.height * scale),
                                            m_bRectRotated, m_obUnflippedOffsetPositionFromCenter * scale,
                                            m_obContentSize * scale);
}

void CCSprite::setFlipX(bool bFlipX) {
    if (m_bFlipX != bFlipX) {
        m_bFlipX = bFlipX;
        // Passing the current values back keeps the rectangle, rotation and untrimmed size, and
        // only mirrors the offset and texture coordinates.
        setTextureRect(m_obRect, m_bRectRotated, m_obContentSize);
    }
}

void CCSprite::setFlipY(bool bFlipY) {
    if (m_bFlipY != bFlipY) {
        m_bFlipY = bFlipY;
        setTextureRect(m_obRect, m_bRectRotated, m_obContentSize);
    }
}

void CCSprite::updateColor() {
    ccColor4B color = {m_sColor.r, m_sColor.g, m_sColor.b, m_nOpacity};
    // A premultiplied texture needs its colour scaled by the opacity too.
    if (m_bOpacityModifyRGB) {
        // The product is computed as int, so it cannot overflow a byte before the division: 200 at
        // opacity 128 gives 25600 / 255 = 100. m_sColor keeps the unscaled colour, so fading to 0
        // and back loses nothing.
        color.r = static_cast<GLubyte>(color.r * m_nOpacity / 255);
        color.g = static_cast<GLubyte>(color.g * m_nOpacity / 255);
        color.b = static_cast<GLubyte>(color.b * m_nOpacity / 255);
    }
    m_sQuad.bl.colors = color;
    m_sQuad.br.colors = color;
    m_sQuad.tl.colors = color;
    m_sQuad.tr.colors = color;
}

void CCSprite::setColor(const ccColor3B& color3) {
    m_sColor = color3;
    updateColor();
}

void CCSprite::setOpacity(GLubyte opacity) {
    m_nOpacity = opacity;
    updateColor();
}

void CCSprite::setOpacityModifyRGB(bool modify) {
    if (m_bOpacityModifyRGB != modify) {
        m_bOpacityModifyRGB = modify;
        updateColor();
    }
}

void CCSprite::draw() {
    // The quad of a sprite with a batch node is not drawn here.
    if (m_pobBatchNode != nullptr) {
        return;
    }
    CC_NODE_DRAW_SETUP();
    ccGLBlendFunc(m_sBlendFunc.src, m_sBlendFunc.dst);
    ccGLBindTexture2D(m_pobTexture != nullptr ? m_pobTexture->getName() : 0);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
    constexpr GLsizei stride = sizeof(ccV3F_C4B_T2F);
    // The pointers refer to the sprite's own memory, which GL accepts only while no array buffer
    // is bound. The strip takes four vertices in memory order from tl on, so tl must come first in
    // the quad type and the order of its corners shapes the strip.
    const auto* first = reinterpret_cast<const unsigned char*>(&m_sQuad.tl);
    glVertexAttribPointer(kCCVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, stride,
                          first + offsetof(ccV3F_C4B_T2F, vertices));
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          first + offsetof(ccV3F_C4B_T2F, texCoords));
    // GL_TRUE makes GL map the colour bytes from 0 to 255 onto 0 to 1 for the shader.
    glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          first + offsetof(ccV3F_C4B_T2F, colors));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace cocos2d
