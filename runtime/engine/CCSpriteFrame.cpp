/*
 * Keeps a sprite frame's geometry in both points and pixels and finds its texture on demand. The
 * short initialisers take points, convert them and pass them to the long ones, which take pixels
 * and fill in both sets of fields. A frame made from a file name stores just the name, and the
 * first getTexture call loads the texture and retains it. Conversions use the director's content
 * scale factor at the moment of the call, so a later change of scale doesn't update existing
 * frames.
 */
#include "CCSpriteFrame.h"

#include "CCDirector.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"

namespace cocos2d {

namespace {

float contentScale() {
    return CCDirector::sharedDirector()->getContentScaleFactor();
}

// With a scale of 2, the point rectangle (10, 20, 30, 40) becomes (20, 40, 60, 80) in pixels;
// toPoints reverses this.
CCRect toPixels(const CCRect& rect) {
    const float scale = contentScale();
    return CCRect(rect.origin.x * scale, rect.origin.y * scale, rect.size.width * scale,
                  rect.size.height * scale);
}

CCRect toPoints(const CCRect& rect) {
    const float scale = contentScale();
    return CCRect(rect.origin.x / scale, rect.origin.y / scale, rect.size.width / scale,
                  rect.size.height / scale);
}

}  // namespace

CCSpriteFrame::CCSpriteFrame() = default;

CCSpriteFrame::~CCSpriteFrame() {
    if (m_pobTexture != nullptr) {
        m_pobTexture->release();
    }
}

// The file isn't opened here, so a name that can't be loaded still gives a frame; a null name
// gives null.
CCSpriteFrame* CCSpriteFrame::create(const char* filename, const CCRect& rect) {
    auto* frame = new CCSpriteFrame();
    if (frame->initWithTextureFilename(filename, rect)) {
        frame->autorelease();
        return frame;
    }
    delete frame;
    return nullptr;
}

// The rectangle, offset and original size are in pixels here, as they reach the long initialiser
// unconverted.
CCSpriteFrame* CCSpriteFrame::create(const char* filename, const CCRect& rect, bool rotated,
                                     const CCPoint& offset, const CCSize& originalSize) {
    auto* frame = new CCSpriteFrame();
    if (frame->initWithTextureFilename(filename, rect, rotated, offset, originalSize)) {
        frame->autorelease();
        return frame;
    }
    delete frame;
    return nullptr;
}

CCSpriteFrame* CCSpriteFrame::createWithTexture(CCTexture2D* pobTexture, const CCRect& rect) {
    auto* frame = new CCSpriteFrame();
    if (frame->initWithTexture(pobTexture, rect)) {
        frame->autorelease();
        return frame;
    }
    delete frame;
    return nullptr;
}

// As in the long file name variant, the geometry is taken as pixels.
CCSpriteFrame* CCSpriteFrame::createWithTexture(CCTexture2D* pobTexture, const CCRect& rect, bool rotated,
                                                const CCPoint& offset, const CCSize& originalSize) {
    auto* frame = new CCSpriteFrame();
    if (frame->initWithTexture(pobTexture, rect, rotated, offset, originalSize)) {
        frame->autorelease();
        return frame;
    }
    delete frame;
    return nullptr;
}

// The frame counts as untrimmed and unrotated: its offset is zero and its original size equals the
// rectangle's size. The conversion has to come first because the long initialiser expects pixels.
bool CCSpriteFrame::initWithTexture(CCTexture2D* pobTexture, const CCRect& rect) {
    const CCRect inPixels = toPixels(rect);
    return initWithTexture(pobTexture, inPixels, false, CCPointZero, inPixels.size);
}

bool CCSpriteFrame::initWithTextureFilename(const char* filename, const CCRect& rect) {
    const CCRect inPixels = toPixels(rect);
    return initWithTextureFilename(filename, inPixels, false, CCPointZero, inPixels.size);
}

bool CCSpriteFrame::initWithTexture(CCTexture2D* pobTexture, const CCRect& rect, bool rotated,
                                    const CCPoint& offset, const CCSize& originalSize) {
    setTexture(pobTexture);
    m_obRectInPixels = rect;
    m_obRect = toPoints(rect);
    m_obOffsetInPixels = offset;
    m_obOffset = offset / contentScale();
    m_obOriginalSizeInPixels = originalSize;
    m_obOriginalSize = originalSize / contentScale();
    m_bRotated = rotated;
    return true;
}

bool CCSpriteFrame::initWithTextureFilename(const char* filename, const CCRect& rect, bool rotated,
                                            const CCPoint& offset, const CCSize& originalSize) {
    if (filename == nullptr) {
        return false;
    }
    // Passing null releases any texture held before, so that getTexture falls through to the file
    // name stored next.
    initWithTexture(nullptr, rect, rotated, offset, originalSize);
    m_strTextureFilename = filename;
    return true;
}

// The setters for the rectangle and the offset update both units together, so either getter can be
// used after either setter.
void CCSpriteFrame::setRectInPixels(const CCRect& rectInPixels) {
    m_obRectInPixels = rectInPixels;
    m_obRect = toPoints(rectInPixels);
}

void CCSpriteFrame::setRect(const CCRect& rect) {
    m_obRect = rect;
    m_obRectInPixels = toPixels(rect);
}

void CCSpriteFrame::setOffset(const CCPoint& offsets) {
    m_obOffset = offsets;
    m_obOffsetInPixels = offsets * contentScale();
}

void CCSpriteFrame::setOffsetInPixels(const CCPoint& offsetInPixels) {
    m_obOffsetInPixels = offsetInPixels;
    m_obOffset = offsetInPixels / contentScale();
}

// A failed load leaves the texture null, so the next call tries the file again. The name is kept
// after a successful load, so clearing the texture with setTexture(nullptr) makes the next call
// fetch it anew. The result isn't retained for the caller.
CCTexture2D* CCSpriteFrame::getTexture() {
    if (m_pobTexture == nullptr && !m_strTextureFilename.empty()) {
        setTexture(CCTextureCache::sharedTextureCache()->addImage(m_strTextureFilename.c_str()));
    }
    return m_pobTexture;
}

// The frame owns one reference to its texture. Setting the same texture again returns early, which
// keeps the count unchanged.
void CCSpriteFrame::setTexture(CCTexture2D* pobTexture) {
    if (pobTexture == m_pobTexture) {
        return;
    }
    if (pobTexture != nullptr) {
        pobTexture->retain();
    }
    if (m_pobTexture != nullptr) {
        m_pobTexture->release();
    }
    m_pobTexture = pobTexture;
}

}  // namespace cocos2d
