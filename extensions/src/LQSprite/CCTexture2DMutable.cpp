/*
 * Keeps a texture's pixels in memory beside the GL copy, so that they can be read, changed and put
 * back. Both ways in, an image file or raw pixels, end in keepPixels, which uploads them, points
 * m_pData at the live buffer and saves a second copy in m_originalData. pixelAt reads the live
 * buffer, restore overwrites it with the saved copy, and apply uploads it again. The live buffer
 * belongs to m_pImage or to m_ownData, depending on the way in.
 */
#include "extensions/src/LQSprite/CCTexture2DMutable.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "CCGL.h"
#include "CCImage.h"
#include "ccGLStateCache.h"

using namespace cocos2d;

namespace {

struct UploadFormat {
    GLenum format;
    GLenum type;
};

// The formats an edit can be uploaded in; the others are left as first uploaded.
bool uploadFormatFor(CCTexture2DPixelFormat pixelFormat, UploadFormat* upload) {
    switch (pixelFormat) {
        case kCCTexture2DPixelFormat_RGBA8888:
            *upload = {GL_RGBA, GL_UNSIGNED_BYTE};
            return true;
        case kCCTexture2DPixelFormat_RGB565:
            *upload = {GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
            return true;
        case kCCTexture2DPixelFormat_A8:
            *upload = {GL_ALPHA, GL_UNSIGNED_BYTE};
            return true;
        case kCCTexture2DPixelFormat_RGBA4444:
            *upload = {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
            return true;
        case kCCTexture2DPixelFormat_RGB5A1:
            *upload = {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1};
            return true;
        default:
            return false;
    }
}

// The largest unpack alignment that divides the row length: GL then reads each row exactly, and
// never past the end of the last one, whatever alignment another texture left set.
GLint unpackAlignmentFor(std::size_t rowLength) {
    // Tried from the largest down: a row of 3 RGBA8888 pixels is 12 bytes and gets 4, a row of 5
    // RGB565 pixels is 10 bytes and gets 2.
    for (GLint alignment : {8, 4, 2}) {
        if (rowLength % static_cast<std::size_t>(alignment) == 0) {
            return alignment;
        }
    }
    return 1;
}

}  // namespace

CCTexture2DMutable::CCTexture2DMutable() = default;

CCTexture2DMutable::~CCTexture2DMutable() {
    if (m_pImage != nullptr) {
        m_pImage->release();
    }
}

// A format not listed gives 0, which makes the length in initWithPixels 0 and so refuses the
// format there.
unsigned int CCTexture2DMutable::bytesPerPixelForFormat(CCTexture2DPixelFormat format) {
    switch (format) {
        case kCCTexture2DPixelFormat_RGBA8888:
            return 4;
        case kCCTexture2DPixelFormat_RGB888:
            return 3;
        case kCCTexture2DPixelFormat_RGB565:
        case kCCTexture2DPixelFormat_RGBA4444:
        case kCCTexture2DPixelFormat_RGB5A1:
        case kCCTexture2DPixelFormat_AI88:
            return 2;
        case kCCTexture2DPixelFormat_A8:
        case kCCTexture2DPixelFormat_I8:
            return 1;
        default:
            return 0;
    }
}

bool CCTexture2DMutable::initWithImageFile(const char* fileName) {
    auto* image = new CCImage();
    if (fileName == nullptr || !image->initWithImageFile(fileName, CCImage::kFmtUnKnown) ||
        image->getData() == nullptr) {
        image->release();
        // A null name or an unreadable image makes a 0 by 0 texture instead, and the result is
        // that of this call. keepPixels is not reached, so no pixels are kept.
        return initWithData(nullptr, kCCTexture2DPixelFormat_RGBA8888, 0, 0, CCSize(0.0f, 0.0f));
    }
    if (m_pImage != nullptr) {
        m_pImage->release();
    }
    // m_pData will point into this image's data, so the image is held until a later load replaces
    // it or the texture dies.
    m_pImage = image;
    m_ownData.clear();
    return keepPixels(image->getData(), kCCTexture2DPixelFormat_RGBA8888, image->getWidth(),
                      image->getHeight());
}

bool CCTexture2DMutable::initWithPixels(const void* data, CCTexture2DPixelFormat format,
                                        unsigned int pixelsWide, unsigned int pixelsHigh) {
    const std::size_t length = std::size_t(pixelsWide) * pixelsHigh * bytesPerPixelForFormat(format);
    // Checked before the old image is released, so refused input leaves what the texture holds as
    // it was.
    if (data == nullptr || length == 0) {
        return false;
    }
    if (m_pImage != nullptr) {
        m_pImage->release();
        m_pImage = nullptr;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The pixels are copied, so the caller's buffer need not outlive this call.
    m_ownData.assign(bytes, bytes + length);
    return keepPixels(m_ownData.data(), format, pixelsWide, pixelsHigh);
}

bool CCTexture2DMutable::keepPixels(unsigned char* data, CCTexture2DPixelFormat format,
                                    unsigned int pixelsWide, unsigned int pixelsHigh) {
    const CCSize size(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh));
    if (!initWithData(data, format, pixelsWide, pixelsHigh, size)) {
        // A null m_pData means that no pixels are kept: pixelAt, restore and apply all test it
        // first.
        m_pData = nullptr;
        m_originalData.clear();
        return false;
    }
    m_pData = data;
    m_uBytesPerPixel = bytesPerPixelForFormat(format);
    // The saved copy is exactly as long as the live buffer, 16 bytes for 2 by 2 RGBA8888, and
    // restore relies on that when it copies it back.
    m_originalData.assign(data, data + std::size_t(pixelsWide) * pixelsHigh * m_uBytesPerPixel);
    return true;
}

ccColor4B CCTexture2DMutable::pixelAt(const CCPoint& point) const {
    ccColor4B color = {0, 0, 0, 0};
    const CCSize& size = getContentSizeInPixels();
    const unsigned int high = getPixelsHigh();
    // The negated comparisons also turn away NaN, which would pass a plain "less than 0" test and
    // has no defined conversion to an integer.
    if (m_pData == nullptr || !(point.x >= 0.0f) || !(point.y >= 0.0f) || point.x >= size.width ||
        point.y >= size.height) {
        return color;
    }
    // The row by floor: a touch point converted to the node is rarely whole, and y = 0.5 lies in
    // the bottom row, not the one above it.
    const auto column = static_cast<unsigned int>(point.x);
    const auto rowFromBottom = static_cast<unsigned int>(std::floor(point.y));
    // The buffer is laid out by the pixel width and height, not by the content size tested above,
    // so the indices are checked against those too.
    if (column >= getPixelsWide() || rowFromBottom >= high) {
        return color;
    }
    // Rows are stored from the top while y counts from the bottom: with 10 rows, y = 0.5 reads row
    // 9, the last one stored.
    const unsigned int row = high - 1 - rowFromBottom;
    const unsigned char* pixel = m_pData + (std::size_t(row) * getPixelsWide() + column) * m_uBytesPerPixel;
    std::uint16_t word = 0;
    if (m_uBytesPerPixel == 2) {
        // Copied out because a byte pointer must not simply be read through as a 16-bit value; the
        // word is in the machine's own byte order.
        std::memcpy(&word, pixel, sizeof word);
    }
    auto byte = [](unsigned int value) { return static_cast<GLubyte>(value & 0xFF); };
    switch (getPixelFormat()) {
        case kCCTexture2DPixelFormat_RGBA8888:
            color = {pixel[0], pixel[1], pixel[2], pixel[3]};
            break;
        case kCCTexture2DPixelFormat_RGB565:
            // The 5 and 6 bit channels are moved to the top of their bytes and the low bits stay
            // 0, so a white 0xFFFF reads as 248, 252, 248.
            color = {byte((word >> 8) & 0xF8), byte((word >> 3) & 0xFC), byte((word << 3) & 0xFF), 255};
            break;
        case kCCTexture2DPixelFormat_A8:
            color = {255, 255, 255, pixel[0]};
            break;
        case kCCTexture2DPixelFormat_RGBA4444:
            // Multiplying by 17 repeats the four bits in both halves of the byte, so 15 becomes
            // 255 and 8 becomes 136.
            color = {byte((word >> 12) * 17), byte(((word >> 8) & 15) * 17), byte(((word >> 4) & 15) * 17),
                     byte((word & 15) * 17)};
            break;
        case kCCTexture2DPixelFormat_RGB5A1:
            color = {byte((word >> 8) & 0xF8), byte((word >> 3) & 0xF8), byte((word << 2) & 0xF8),
                     static_cast<GLubyte>((word & 1) ? 255 : 0)};
            break;
        // The remaining formats read as transparent black, the same answer as a point outside the
        // texture.
        default:
            break;
    }
    return color;
}

// Undoes every change to the live buffer since keepPixels. In a format that apply skips, only the
// memory copy goes back.
void CCTexture2DMutable::restore() {
    if (m_pData == nullptr) {
        return;
    }
    std::memcpy(m_pData, m_originalData.data(), m_originalData.size());
    apply();
}

void CCTexture2DMutable::apply() {
    UploadFormat upload{};
    if (m_pData == nullptr || !uploadFormatFor(getPixelFormat(), &upload)) {
        return;
    }
    // Through the binding cache, and left bound: a direct bind and unbind would leave the cache
    // believing this texture is still bound, and the sprite's next draw would skip its bind.
    ccGLBindTexture2D(getName());
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignmentFor(std::size_t(getPixelsWide()) * m_uBytesPerPixel));
    // Sends the whole image again, as level 0 only. The format also serves as the internal format,
    // since OpenGL ES 2 requires the two to match.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(upload.format), static_cast<GLsizei>(getPixelsWide()),
                 static_cast<GLsizei>(getPixelsHigh()), 0, upload.format, upload.type, m_pData);
}
