#pragma once

#include <string>

#include "CCGL.h"
#include "CCGeometry.h"
#include "CCObject.h"
#include "CCTextAlignment.h"

namespace cocos2d {

class CCImage;

// Pixel formats of a texture's data.
enum CCTexture2DPixelFormat {
    kCCTexture2DPixelFormat_RGBA8888,
    kCCTexture2DPixelFormat_RGB888,
    kCCTexture2DPixelFormat_RGB565,
    kCCTexture2DPixelFormat_A8,
    kCCTexture2DPixelFormat_I8,
    kCCTexture2DPixelFormat_AI88,
    kCCTexture2DPixelFormat_RGBA4444,
    kCCTexture2DPixelFormat_RGB5A1,
    kCCTexture2DPixelFormat_PVRTC4,
    kCCTexture2DPixelFormat_PVRTC2,
    kCCTexture2DPixelFormat_Default = kCCTexture2DPixelFormat_RGBA8888,
};

struct ccTexParams {
    GLuint minFilter;
    GLuint magFilter;
    GLuint wrapS;
    GLuint wrapT;
};

// A GL texture and what the engine knows of it: its name, pixel size and format, and its content
// size (pixels as given; getContentSize is in points, divided by the content scale factor).
//
// Uploads bind through the engine's binding cache and set the unpack alignment to the largest of
// 8, 4, 2, 1 that divides the row length, so GL never reads past a row's end. The texture is
// deleted through the cache when the object dies.
class CCTexture2D : public CCObject {
public:
    CCTexture2D();
    ~CCTexture2D() override;

    // Null data makes an empty texture of the size; a size of 0 is accepted. A compressed or
    // unknown format, or a side past the GL maximum, is refused (logged).
    bool initWithData(const void* data, CCTexture2DPixelFormat pixelFormat, unsigned int pixelsWide,
                      unsigned int pixelsHigh, const CCSize& contentSize);
    // An image with transparency becomes the default alpha format (RGBA8888 unless changed), its
    // RGBA data converted; an opaque one becomes RGB888, repacked to 3 bytes a pixel.
    bool initWithImage(CCImage* uiImage);
    // Text rendered at fontSize pixels into a box of dimensions pixels (0 sides follow the text),
    // sized by the text metric model (TextMetrics). The pixels stay transparent: nothing reads
    // glyphs on this machine.
    bool initWithString(const char* text, const char* fontName, float fontSize, const CCSize& dimensions,
                        CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment);
    bool initWithString(const char* text, const char* fontName, float fontSize);

    GLuint getName() const { return m_uName; }
    unsigned int getPixelsWide() const { return m_uPixelsWide; }
    unsigned int getPixelsHigh() const { return m_uPixelsHigh; }
    CCTexture2DPixelFormat getPixelFormat() const { return m_ePixelFormat; }
    CCSize getContentSize() const;
    const CCSize& getContentSizeInPixels() const { return m_tContentSize; }
    GLfloat getMaxS() const { return m_fMaxS; }
    GLfloat getMaxT() const { return m_fMaxT; }
    bool hasPremultipliedAlpha() const { return m_bHasPremultipliedAlpha; }
    bool hasMipmaps() const { return m_bHasMipmaps; }
    // The text a string texture shows, empty for other textures.
    const std::string& getRenderedText() const { return m_renderedText; }

    void setTexParameters(ccTexParams* texParams);
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    void generateMipmap();

    unsigned int bitsPerPixelForFormat() const { return bitsPerPixelForFormat(m_ePixelFormat); }
    static unsigned int bitsPerPixelForFormat(CCTexture2DPixelFormat format);
    // The format images with transparency get.
    static void setDefaultAlphaPixelFormat(CCTexture2DPixelFormat format);
    static CCTexture2DPixelFormat defaultAlphaPixelFormat();

private:
    void releaseName();

    GLuint m_uName = 0;
    unsigned int m_uPixelsWide = 0;
    unsigned int m_uPixelsHigh = 0;
    CCTexture2DPixelFormat m_ePixelFormat = kCCTexture2DPixelFormat_Default;
    CCSize m_tContentSize;
    GLfloat m_fMaxS = 0.0f;
    GLfloat m_fMaxT = 0.0f;
    bool m_bHasPremultipliedAlpha = false;
    bool m_bHasMipmaps = false;
    std::string m_renderedText;
};

}  // namespace cocos2d
