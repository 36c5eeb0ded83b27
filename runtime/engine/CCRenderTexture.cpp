/*
 * Draws into a texture by putting a frame buffer of its own in place of the bound one.
 * Initialisation creates the texture, the frame buffer and the sprite that shows the result.
 * begin() saves the current binding and viewport, and end() puts them back, so the two must be
 * paired around the drawing.
 */
#include "CCRenderTexture.h"

#include <vector>

#include "CCCommon.h"
#include "CCDirector.h"
#include "CCSprite.h"
#include "GLStateRecorder.h"

namespace cocos2d {

CCRenderTexture::CCRenderTexture() = default;

CCRenderTexture::~CCRenderTexture() {
    // An open pass is closed first, so that the earlier frame buffer and viewport are back before
    // this one is deleted.
    if (m_bDrawing) {
        end();
    }
    if (m_pSprite != nullptr) {
        m_pSprite->release();
    }
    if (m_pTexture != nullptr) {
        m_pTexture->release();
    }
    if (m_uFBO != 0) {
        glDeleteFramebuffers(1, &m_uFBO);
    }
}

CCRenderTexture* CCRenderTexture::create(int w, int h, CCTexture2DPixelFormat eFormat) {
    auto* renderTexture = new CCRenderTexture();
    if (renderTexture->initWithWidthAndHeight(w, h, eFormat)) {
        renderTexture->autorelease();
        return renderTexture;
    }
    delete renderTexture;
    return nullptr;
}

bool CCRenderTexture::initWithWidthAndHeight(int w, int h, CCTexture2DPixelFormat eFormat) {
    if (w <= 0 || h <= 0 || !CCNode::init()) {
        CCLog("CCRenderTexture: %dx%d can't be drawn into", w, h);
        return false;
    }
    const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    // Points become whole pixels with the fraction dropped: 101 points at a scale of 1.5 give 151.
    // The node's content size below stays in points.
    const auto pixelsWide = static_cast<unsigned int>(static_cast<float>(w) * scale);
    const auto pixelsHigh = static_cast<unsigned int>(static_cast<float>(h) * scale);
    if (pixelsWide > static_cast<unsigned int>(GLStateRecorder::kMaxTextureSize) ||
        pixelsHigh > static_cast<unsigned int>(GLStateRecorder::kMaxTextureSize)) {
        CCLog("CCRenderTexture: %dx%d is past the maximum texture size", w, h);
        return false;
    }
    auto* texture = new CCTexture2D();
    // The texture starts out zero-filled. At 32 bits a pixel, 64x32 pixels take 8192 bytes.
    const std::vector<unsigned char> blank(
        static_cast<size_t>(pixelsWide) * pixelsHigh * CCTexture2D::bitsPerPixelForFormat(eFormat) / 8, 0);
    if (!texture->initWithData(blank.data(), eFormat, pixelsWide, pixelsHigh,
                               CCSize(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh)))) {
        texture->release();
        return false;
    }
    m_pTexture = texture;
    // The binding is restored after the attachment, so creating one of these doesn't redirect
    // drawing already under way.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_nOldFBO);
    glGenFramebuffers(1, &m_uFBO);
    glBindFramebuffer(GL_FRAMEBUFFER, m_uFBO);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_pTexture->getName(), 0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_nOldFBO));

    CCSprite* sprite = CCSprite::createWithTexture(m_pTexture);
    sprite->setScaleY(-1);
    // The source colour is added unscaled, which treats the texture's colours as already
    // multiplied by their alpha.
    sprite->setBlendFunc(ccBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
    setSprite(sprite);
    addChild(sprite);
    setContentSize(CCSize(static_cast<float>(w), static_cast<float>(h)));
    return true;
}

void CCRenderTexture::setSprite(CCSprite* sprite) {
    if (sprite == m_pSprite) {
        return;
    }
    // Only the held reference changes here; the list of children is left alone.
    if (sprite != nullptr) {
        sprite->retain();
    }
    if (m_pSprite != nullptr) {
        m_pSprite->release();
    }
    m_pSprite = sprite;
}

void CCRenderTexture::begin() {
    // A nested begin() is ignored, otherwise it would save this object's own frame buffer as the
    // one to return to. Pairs aren't counted, so the first end() closes the pass.
    if (m_bDrawing) {
        return;
    }
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_nOldFBO);
    glGetIntegerv(GL_VIEWPORT, m_oldViewport);
    glBindFramebuffer(GL_FRAMEBUFFER, m_uFBO);
    glViewport(0, 0, static_cast<GLsizei>(m_pTexture->getPixelsWide()),
               static_cast<GLsizei>(m_pTexture->getPixelsHigh()));
    m_bDrawing = true;
    ++m_uBeginCount;
}

void CCRenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void CCRenderTexture::clear(float r, float g, float b, float a) {
    // A pass that was already open stays open after the clear.
    const bool wasDrawing = m_bDrawing;
    if (!wasDrawing) {
        begin();
    }
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!wasDrawing) {
        end();
    }
}

void CCRenderTexture::end() {
    if (!m_bDrawing) {
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_nOldFBO));
    glViewport(m_oldViewport[0], m_oldViewport[1], m_oldViewport[2], m_oldViewport[3]);
    m_bDrawing = false;
}

}  // namespace cocos2d
