/*
 * Shows a text as a sprite whose texture is the rendered string. The create and initWithString
 * overloads end in the longest initWithString, which stores the text, font, box and alignments and
 * then calls updateTexture. The setters follow the same path: they store a value first and then
 * call updateTexture, which reads its input from the fields and replaces texture and rect
 * together. Setters that can tell that nothing changed return early, because a rebuild renders the
 * whole text again.
 */
#include "CCLabelTTF.h"

#include "CCCommon.h"
#include "CCDirector.h"
#include "CCTexture2D.h"

namespace cocos2d {

CCLabelTTF::CCLabelTTF() = default;
CCLabelTTF::~CCLabelTTF() = default;

CCLabelTTF* CCLabelTTF::create() {
    auto* label = new CCLabelTTF();
    if (label->init()) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

// Centres the lines by default, while the initWithString overload with the same three arguments
// aligns them left.
CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize) {
    return create(string, fontName, fontSize, CCSizeZero, kCCTextAlignmentCenter,
                  kCCVerticalTextAlignmentTop);
}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize,
                               const CCSize& dimensions, CCTextAlignment hAlignment) {
    return create(string, fontName, fontSize, dimensions, hAlignment, kCCVerticalTextAlignmentTop);
}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize,
                               const CCSize& dimensions, CCTextAlignment hAlignment,
                               CCVerticalTextAlignment vAlignment) {
    auto* label = new CCLabelTTF();
    if (label->initWithString(string, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        label->autorelease();
        return label;
    }
    // The label is autoreleased only after a successful init, so here it still has its single
    // owner and can be deleted directly.
    delete label;
    return nullptr;
}

bool CCLabelTTF::init() {
    return initWithString("", "Helvetica", 12);
}

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize) {
    return initWithString(string, fontName, fontSize, CCSizeZero, kCCTextAlignmentLeft,
                          kCCVerticalTextAlignmentTop);
}

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize,
                                const CCSize& dimensions, CCTextAlignment hAlignment) {
    return initWithString(string, fontName, fontSize, dimensions, hAlignment, kCCVerticalTextAlignmentTop);
}

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize,
                                const CCSize& dimensions, CCTextAlignment hAlignment,
                                CCVerticalTextAlignment vAlignment) {
    if (!CCSprite::init()) {
        return false;
    }
    // Checked before any field is stored, so a refused size leaves the text and font settings as
    // they were and builds no texture.
    if (fontSize <= 0.0f) {
        CCLog("CCLabelTTF: font size %g can't render", static_cast<double>(fontSize));
        return false;
    }
    m_tDimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    m_pFontName = fontName != nullptr ? fontName : "Helvetica";
    m_fFontSize = fontSize;
    m_string.clear();
    m_string = string != nullptr ? string : "";
    return updateTexture();
}

void CCLabelTTF::setString(const char* label) {
    // Null becomes empty before the comparison, and the copy keeps the text valid even when the
    // caller passes the pointer from this label's getString().
    const std::string text = label != nullptr ? label : "";
    // Equal text is skipped only when a texture exists; a label without one still tries to build
    // it.
    if (text == m_string && getTexture() != nullptr) {
        return;
    }
    m_string = text;
    updateTexture();
}

bool CCLabelTTF::updateTexture() {
    const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    auto* texture = new CCTexture2D();
    // Rendering is done in pixels: with a content scale factor of 2, size 20 in a 100 × 50 box is
    // rendered at size 40 in a 200 × 100 box. The fields themselves stay in points.
    if (!texture->initWithString(m_string.c_str(), m_pFontName.c_str(), m_fFontSize * scale,
                                 m_tDimensions * scale, m_hAlignment, m_vAlignment)) {
        // The sprite has not been touched yet, so after a failure it keeps showing its former
        // texture and rect, although the setter has already stored the new value.
        texture->release();
        return false;
    }
    setTexture(texture);
    // Gives up the reference from new. The size is read after this, so the code relies on
    // setTexture having taken a reference of its own.
    texture->release();
    const CCSize size = texture->getContentSize();
    // The rect must follow each new texture, or the sprite would show the new text cut or
    // stretched to the old size.
    setTextureRect(CCRect(0, 0, size.width, size.height));
    return true;
}

void CCLabelTTF::setHorizontalAlignment(CCTextAlignment alignment) {
    if (alignment != m_hAlignment) {
        m_hAlignment = alignment;
        updateTexture();
    }
}

void CCLabelTTF::setVerticalAlignment(CCVerticalTextAlignment verticalAlignment) {
    if (verticalAlignment != m_vAlignment) {
        m_vAlignment = verticalAlignment;
        updateTexture();
    }
}

void CCLabelTTF::setDimensions(const CCSize& dim) {
    if (!dim.equals(m_tDimensions)) {
        m_tDimensions = dim;
        updateTexture();
    }
}

void CCLabelTTF::setFontSize(float fontSize) {
    if (fontSize <= 0.0f) {
        CCLog("CCLabelTTF: font size %g ignored", static_cast<double>(fontSize));
        return;
    }
    if (fontSize != m_fFontSize) {
        m_fFontSize = fontSize;
        updateTexture();
    }
}

void CCLabelTTF::setFontName(const char* fontName) {
    // Compares the characters, not the pointers. Null is ignored here and keeps the current font,
    // whereas initWithString replaces it with Helvetica.
    if (fontName != nullptr && m_pFontName != fontName) {
        m_pFontName = fontName;
        updateTexture();
    }
}

void CCLabelTTF::enableShadow(const CCSize& shadowOffset, float shadowOpacity, float shadowBlur,
                              bool mustUpdateTexture) {
    m_shadowEnabled = true;
    m_shadowOffset = shadowOffset;
    m_shadowOpacity = shadowOpacity;
    m_shadowBlur = shadowBlur;
    // Passing false only stores the settings, so a caller can change several of them and pay for
    // one rebuild at the end.
    if (mustUpdateTexture) {
        updateTexture();
    }
}

void CCLabelTTF::disableShadow(bool mustUpdateTexture) {
    // Disabling twice rebuilds nothing the second time. Offset, opacity and blur keep their last
    // values.
    if (m_shadowEnabled) {
        m_shadowEnabled = false;
        if (mustUpdateTexture) {
            updateTexture();
        }
    }
}

void CCLabelTTF::enableStroke(const ccColor3B& strokeColor, float strokeSize, bool mustUpdateTexture) {
    m_strokeEnabled = true;
    m_strokeColor = strokeColor;
    m_strokeSize = strokeSize;
    if (mustUpdateTexture) {
        updateTexture();
    }
}

void CCLabelTTF::disableStroke(bool mustUpdateTexture) {
    if (m_strokeEnabled) {
        m_strokeEnabled = false;
        if (mustUpdateTexture) {
            updateTexture();
        }
    }
}

void CCLabelTTF::setFontFillColor(const ccColor3B& tintColor, bool mustUpdateTexture) {
    m_textFillColor = tintColor;
    if (mustUpdateTexture) {
        updateTexture();
    }
}

}  // namespace cocos2d
