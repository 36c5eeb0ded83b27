/*
 * Turns raw pixels, decoded images and text into GL textures. The image and text initialisers
 * prepare a pixel buffer and pass it to initWithData, which checks it, replaces the GL texture and
 * resets the descriptive fields; they then set what that reset cleared. Images with transparency
 * go through a default format shared by all textures. Parameter and mipmap calls act on the
 * current GL texture, so they belong after a successful init.
 */
#include "CCTexture2D.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "CCCommon.h"
#include "CCDirector.h"
#include "CCImage.h"
#include "GLStateRecorder.h"
#include "TextMetrics.h"
#include "ccGLStateCache.h"

namespace cocos2d {

namespace {

// Read when an image is uploaded, so a change affects later uploads and leaves existing textures
// as they are.
CCTexture2DPixelFormat g_defaultAlphaPixelFormat = kCCTexture2DPixelFormat_Default;

struct GLFormat {
    GLenum format;
    GLenum type;
};

// Pairs the channel layout with the packing GL needs. Formats without a pair, the PVRTC ones
// included, return false and leave out untouched.
bool glFormatFor(CCTexture2DPixelFormat pixelFormat, GLFormat& out) {
    switch (pixelFormat) {
        case kCCTexture2DPixelFormat_RGBA8888:
            out = {GL_RGBA, GL_UNSIGNED_BYTE};
            return true;
        case kCCTexture2DPixelFormat_RGB888:
            out = {GL_RGB, GL_UNSIGNED_BYTE};
            return true;
        case kCCTexture2DPixelFormat_RGBA4444:
            out = {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
            return true;
        case kCCTexture2DPixelFormat_RGB5A1:
            out = {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1};
            return true;
        case kCCTexture2DPixelFormat_RGB565:
            out = {GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
            return true;
        case kCCTexture2DPixelFormat_AI88:
            out = {GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE};
            return true;
        case kCCTexture2DPixelFormat_A8:
            out = {GL_ALPHA, GL_UNSIGNED_BYTE};
            return true;
        case kCCTexture2DPixelFormat_I8:
            out = {GL_LUMINANCE, GL_UNSIGNED_BYTE};
            return true;
        default:
            return false;
    }
}

// RGBA8888 pixels into another format, as the engine repacks decoded images.
std::vector<unsigned char> convertedFromRGBA8888(const unsigned char* rgba, size_t pixels,
                                                 CCTexture2DPixelFormat format) {
    std::vector<unsigned char> out;
    // Appends the value in the machine's own byte order, which is how GL reads its packed 16-bit
    // types.
    auto put16 = [&out](uint16_t value) {
        const size_t at = out.size();
        out.resize(at + 2);
        std::memcpy(out.data() + at, &value, 2);
    };
    // Four bytes is the largest output pixel, so the buffer never has to grow in the loop.
    out.reserve(pixels * 4);
    for (size_t i = 0; i < pixels; ++i) {
        const unsigned int r = rgba[i * 4];
        const unsigned int g = rgba[i * 4 + 1];
        const unsigned int b = rgba[i * 4 + 2];
        const unsigned int a = rgba[i * 4 + 3];
        switch (format) {
            case kCCTexture2DPixelFormat_RGB888:
                out.insert(out.end(), {static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                                       static_cast<unsigned char>(b)});
                break;
            case kCCTexture2DPixelFormat_RGB565:
                // Keeps the top 5, 6 and 5 bits: (255, 128, 0) gives 31, 32 and 0, packed as
                // 0xFC00.
                put16(static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)));
                break;
            case kCCTexture2DPixelFormat_RGBA4444:
                // Keeps the high half of each channel: 0x12, 0x34, 0x56, 0x78 become 0x1357.
                put16(static_cast<uint16_t>(((r >> 4) << 12) | ((g >> 4) << 8) | ((b >> 4) << 4) | (a >> 4)));
                break;
            case kCCTexture2DPixelFormat_RGB5A1:
                // Alpha shrinks to its top bit, so 127 becomes fully transparent and 128 fully
                // opaque.
                put16(static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 3) << 6) | ((b >> 3) << 1) | (a >> 7)));
                break;
            case kCCTexture2DPixelFormat_A8:
                out.push_back(static_cast<unsigned char>(a));
                break;
            case kCCTexture2DPixelFormat_I8:
                // Red alone stands for the luminance, which is exact for grey pixels; AI88 below
                // does the same and keeps alpha.
                out.push_back(static_cast<unsigned char>(r));
                break;
            case kCCTexture2DPixelFormat_AI88:
                out.insert(out.end(), {static_cast<unsigned char>(r), static_cast<unsigned char>(a)});
                break;
            default:
                // Other formats keep the RGBA bytes unchanged; a compressed one is then refused by
                // initWithData.
                out.insert(out.end(), {static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                                       static_cast<unsigned char>(b), static_cast<unsigned char>(a)});
        }
    }
    return out;
}

}  // namespace

CCTexture2D::CCTexture2D() = default;

CCTexture2D::~CCTexture2D() {
    releaseName();
}

// Name 0 means no texture is held. Resetting to it makes a repeated call harmless and lets
// initWithData be called again on the same object.
void CCTexture2D::releaseName() {
    if (m_uName != 0) {
        ccGLDeleteTexture(m_uName);
        m_uName = 0;
    }
}

// Gives bits, not bytes, since PVRTC pixels take less than a byte; a value outside the enum gives
// 0.
unsigned int CCTexture2D::bitsPerPixelForFormat(CCTexture2DPixelFormat format) {
    switch (format) {
        case kCCTexture2DPixelFormat_RGBA8888:
            return 32;
        case kCCTexture2DPixelFormat_RGB888:
            return 24;
        case kCCTexture2DPixelFormat_RGB565:
        case kCCTexture2DPixelFormat_RGBA4444:
        case kCCTexture2DPixelFormat_RGB5A1:
        case kCCTexture2DPixelFormat_AI88:
            return 16;
        case kCCTexture2DPixelFormat_A8:
        case kCCTexture2DPixelFormat_I8:
            return 8;
        case kCCTexture2DPixelFormat_PVRTC4:
            return 4;
        case kCCTexture2DPixelFormat_PVRTC2:
            return 2;
    }
    return 0;
}

void CCTexture2D::setDefaultAlphaPixelFormat(CCTexture2DPixelFormat format) {
    g_defaultAlphaPixelFormat = format;
}

CCTexture2DPixelFormat CCTexture2D::defaultAlphaPixelFormat() {
    return g_defaultAlphaPixelFormat;
}

bool CCTexture2D::initWithData(const void* data, CCTexture2DPixelFormat pixelFormat, unsigned int pixelsWide,
                               unsigned int pixelsHigh, const CCSize& contentSize) {
    // Both refusals come before releaseName, so a failed call leaves the earlier texture and its
    // fields intact.
    GLFormat glFormat{};
    if (!glFormatFor(pixelFormat, glFormat)) {
        CCLog("CCTexture2D: pixel format %d can't be uploaded", static_cast<int>(pixelFormat));
        return false;
    }
    const auto maxSize = static_cast<unsigned int>(GLStateRecorder::kMaxTextureSize);
    if (pixelsWide > maxSize || pixelsHigh > maxSize) {
        CCLog("CCTexture2D: %ux%u is past the maximum texture size %u", pixelsWide, pixelsHigh, maxSize);
        return false;
    }
    releaseName();
    // Rows are tightly packed, so GL's row alignment must divide their length. An RGB888 row 3
    // pixels wide has 9 bytes and needs alignment 1, as alignment 4 would make GL step 12 bytes; 4
    // pixels give 12 bytes and alignment 4, 8 pixels give 24 and alignment 8.
    const unsigned int bytesPerRow = pixelsWide * bitsPerPixelForFormat(pixelFormat) / 8;
    if (bytesPerRow % 8 == 0) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    } else if (bytesPerRow % 4 == 0) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    } else if (bytesPerRow % 2 == 0) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    } else {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    glGenTextures(1, &m_uName);
    ccGLBindTexture2D(m_uName);
    // The default minifying filter expects mipmaps, which don't exist yet, so a plain filter is
    // set. Any parameters chosen earlier for this object must be set again after a new init.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The internal format repeats the data format, as OpenGL ES 2 requires the two to match.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(glFormat.format), static_cast<GLsizei>(pixelsWide),
                 static_cast<GLsizei>(pixelsHigh), 0, glFormat.format, glFormat.type, data);
    m_tContentSize = contentSize;
    m_uPixelsWide = pixelsWide;
    m_uPixelsHigh = pixelsHigh;
    m_ePixelFormat = pixelFormat;
    // The share of the texture that the content covers, as texture coordinates: content 100 wide
    // in 128 pixels gives 0.78125. A side of 0 gives 0 instead of a division by zero.
    m_fMaxS = pixelsWide == 0 ? 0.0f : contentSize.width / static_cast<float>(pixelsWide);
    m_fMaxT = pixelsHigh == 0 ? 0.0f : contentSize.height / static_cast<float>(pixelsHigh);
    // Clears what an earlier init left behind; callers that know better set these fields after
    // this returns.
    m_bHasPremultipliedAlpha = false;
    m_bHasMipmaps = false;
    m_renderedText.clear();
    return true;
}

bool CCTexture2D::initWithImage(CCImage* uiImage) {
    if (uiImage == nullptr || uiImage->getData() == nullptr) {
        CCLog("CCTexture2D: no image to make a texture of");
        return false;
    }
    const unsigned int width = uiImage->getWidth();
    const unsigned int height = uiImage->getHeight();
    const CCTexture2DPixelFormat format =
        uiImage->hasAlpha() ? g_defaultAlphaPixelFormat : kCCTexture2DPixelFormat_RGB888;
    const size_t pixels = static_cast<size_t>(width) * height;
    // Four bytes a pixel are needed even for an opaque image, because the conversion reads RGBA
    // input. Shorter data is refused before anything is read.
    if (static_cast<size_t>(uiImage->getDataLen()) < pixels * 4) {
        return false;
    }
    bool made = false;
    if (format == kCCTexture2DPixelFormat_RGBA8888) {
        made = initWithData(uiImage->getData(), format, width, height,
                            CCSize(static_cast<float>(width), static_cast<float>(height)));
    } else {
        // The converted buffer only has to live through the upload, as glTexImage2D copies the
        // pixels before it returns.
        const std::vector<unsigned char> converted =
            convertedFromRGBA8888(uiImage->getData(), pixels, format);
        made = initWithData(converted.data(), format, width, height,
                            CCSize(static_cast<float>(width), static_cast<float>(height)));
    }
    if (made) {
        // Must follow initWithData, which resets the flag to false.
        m_bHasPremultipliedAlpha = uiImage->isPremultipliedAlpha();
    }
    return made;
}

bool CCTexture2D::initWithString(const char* text, const char* fontName, float fontSize) {
    return initWithString(text, fontName, fontSize, CCSize(0, 0), kCCTextAlignmentCenter,
                          kCCVerticalTextAlignmentTop);
}

bool CCTexture2D::initWithString(const char* text, const char* fontName, float fontSize,
                                 const CCSize& dimensions, CCTextAlignment hAlignment,
                                 CCVerticalTextAlignment vAlignment) {
    if (text == nullptr || fontSize <= 0.0f) {
        CCLog("CCTexture2D: no text or no font size to render");
        return false;
    }
    const TextBlock block = TextMetrics::measure(text, fontSize, dimensions.width, dimensions.height);
    const auto width = static_cast<unsigned int>(block.width);
    const auto height = static_cast<unsigned int>(block.height);
    // Real zeros are uploaded because null data would leave the texture's contents undefined.
    // All-zero pixels are also valid premultiplied colour, which fits the flag set below.
    const std::vector<unsigned char> transparent(static_cast<size_t>(width) * height * 4, 0);
    if (!initWithData(transparent.data(), kCCTexture2DPixelFormat_RGBA8888, width, height,
                      CCSize(static_cast<float>(width), static_cast<float>(height)))) {
        return false;
    }
    // Both fields are set after the upload, since initWithData clears them.
    m_bHasPremultipliedAlpha = true;
    m_renderedText = text;
    return true;
}

// Converts pixels to points: 200 pixels at a scale factor of 2 give 100. The factor is read on
// each call, so the result follows a change of scale.
CCSize CCTexture2D::getContentSize() const {
    const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    return CCSize(m_tContentSize.width / scale, m_tContentSize.height / scale);
}

// The values go straight to GL and no copy is kept here. The texture is bound first because GL
// applies parameters to the bound one.
void CCTexture2D::setTexParameters(ccTexParams* texParams) {
    if (texParams == nullptr) {
        return;
    }
    ccGLBindTexture2D(m_uName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(texParams->minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(texParams->magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(texParams->wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(texParams->wrapT));
}

void CCTexture2D::setAntiAliasTexParameters() {
    ccTexParams params = {GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE};
    setTexParameters(&params);
}

// Nearest filtering keeps pixel edges hard when scaled, where the linear setting above blends
// neighbours.
void CCTexture2D::setAliasTexParameters() {
    ccTexParams params = {GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE};
    setTexParameters(&params);
}

// Needs uploaded pixels to build the levels from. The filters stay as they were, so the levels are
// sampled only once setTexParameters picks a mipmap minifying filter.
void CCTexture2D::generateMipmap() {
    ccGLBindTexture2D(m_uName);
    glGenerateMipmap(GL_TEXTURE_2D);
    m_bHasMipmaps = true;
}

}  // namespace cocos2d
