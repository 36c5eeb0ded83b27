/*
 * Fills an image with tightly packed 8-bit RGBA pixels, taken from a file, from encoded bytes in
 * memory or from raw pixels. The file path resolves a name, reads the bytes and joins the
 * in-memory path at decode, which picks a decoder by the leading bytes; raw pixels skip decode and
 * are copied. The init calls clear the old picture before filling in a new one, and decode clears
 * again when it fails, because a decoder may already have sized the buffer. Sides are limited on
 * each route, so the narrowing to 16-bit width and height loses nothing.
 */
#include "CCImage.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>

#include <jpeglib.h>
#include <png.h>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "JpegErrorManager.h"

namespace cocos2d {

namespace {

// No texture is larger than this many pixels a side, so no picture needs to be: a larger header
// is refused before its pixels are allocated (a crafted header could ask for gigabytes).
constexpr unsigned int kMaxImageSide = 4096;

bool isPng(const unsigned char* bytes, size_t length) {
    static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The length is compared first so that memcmp never reads beyond a buffer shorter than the
    // signature.
    return length >= sizeof signature && std::memcmp(bytes, signature, sizeof signature) == 0;
}

bool isJpeg(const unsigned char* bytes, size_t length) {
    return length >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// Decodes into rgba (sized by the caller's vector through the callback). Only trivially
// destructible objects live in this frame: a broken file leaves it through longjmp.
bool readJpeg(const unsigned char* bytes, size_t length, std::vector<unsigned char>& rgba,
              unsigned int& width, unsigned int& height) {
    jpeg_decompress_struct info;
    JpegErrorManager errors;
    info.err = errors.install();
    // The jump target has to be set before the first libjpeg call that can fail. A fatal error
    // lands here with a nonzero value, and the decompressor is released on this one path.
    if (setjmp(errors.escape) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(length));
    // The size is tested between reading the header and resizing the buffer, which caps the
    // allocation at 4096 × 4096 × 4 = 67,108,864 bytes.
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width == 0 || info.image_height == 0 ||
        info.image_width > kMaxImageSide || info.image_height > kMaxImageSide) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // This must come after the header is read, which sets the default colour space, and before
    // decompression starts, which fixes the output layout. libjpeg-turbo then writes four bytes a
    // pixel with alpha 255.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    width = info.output_width;
    height = info.output_height;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    // libjpeg advances output_scanline as rows are delivered, so the row pointer is worked out
    // anew each time. With a width of 10, row 3 starts at byte 3 × 10 × 4 = 120.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgba.data() + static_cast<size_t>(info.output_scanline) * width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

CCImage::CCImage() = default;

void CCImage::reset() {
    m_data.clear();
    m_nWidth = 0;
    m_nHeight = 0;
    m_nBitsPerComponent = 0;
    m_bHasAlpha = false;
    m_bPreMulti = false;
}

bool CCImage::initWithImageFile(const char* strPath, EImageFormat imageType) {
    if (strPath == nullptr || strPath[0] == '\0') {
        CCLog("CCImage: no file name given");
        reset();
        return false;
    }
    const std::string fullPath = CCFileUtils::sharedFileUtils()->fullPathForFilename(strPath);
    return initWithImageFileThreadSafe(fullPath.c_str(), imageType);
}

bool CCImage::initWithImageFileThreadSafe(const char* fullpath, EImageFormat imageType) {
    reset();
    if (fullpath == nullptr) {
        return false;
    }
    const std::vector<unsigned char> bytes = CCFileUtils::sharedFileUtils()->getFileDataVector(fullpath);
    if (bytes.empty()) {
        CCLog("CCImage: can't read %s", fullpath);
        return false;
    }
    if (!decode(bytes.data(), bytes.size())) {
        CCLog("CCImage: can't decode %s", fullpath);
        return false;
    }
    return true;
}

// Only kFmtRawData changes the route; any other format value is ignored in favour of the
// signature. The size and bit depth arguments matter for raw data alone.
bool CCImage::initWithImageData(void* pData, int nDataLen, EImageFormat eFmt, int nWidth, int nHeight,
                                int nBitsPerComponent) {
    reset();
    if (pData == nullptr || nDataLen <= 0) {
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(pData);
    if (eFmt == kFmtRawData) {
        if (nWidth <= 0 || nHeight <= 0 || nWidth > static_cast<int>(kMaxImageSide) ||
            nHeight > static_cast<int>(kMaxImageSide) || nBitsPerComponent != 8) {
            return false;
        }
        const size_t needed = static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight) * 4;
        // A 2×2 picture needs 16 bytes: 15 are refused, while of 20 only the first 16 are copied.
        if (static_cast<size_t>(nDataLen) < needed) {
            CCLog("CCImage: raw data of %d bytes is short of %dx%d pixels", nDataLen, nWidth, nHeight);
            return false;
        }
        m_data.assign(bytes, bytes + needed);
        m_nWidth = static_cast<unsigned short>(nWidth);
        m_nHeight = static_cast<unsigned short>(nHeight);
        m_nBitsPerComponent = 8;
        // Raw pixels are reported as having alpha without looking at their alpha bytes.
        m_bHasAlpha = true;
        m_bPreMulti = false;
        return true;
    }
    if (!decode(bytes, static_cast<size_t>(nDataLen))) {
        CCLog("CCImage: can't decode %d bytes of image data", nDataLen);
        return false;
    }
    return true;
}

bool CCImage::decode(const unsigned char* bytes, size_t length) {
    bool decoded = false;
    if (isPng(bytes, length)) {
        decoded = decodePng(bytes, length);
    } else if (isJpeg(bytes, length)) {
        decoded = decodeJpeg(bytes, length);
    }
    if (!decoded) {
        reset();
    }
    return decoded;
}

// Leaves m_bPreMulti alone for an opaque picture, so it relies on the reset that the init calls do
// before decoding.
bool CCImage::decodePng(const unsigned char* bytes, size_t length) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes, length) == 0) {
        return false;
    }
    if (image.width == 0 || image.height == 0 || image.width > kMaxImageSide ||
        image.height > kMaxImageSide) {
        png_image_free(&image);
        return false;
    }
    // The file's own format says whether it has transparency (an alpha channel or tRNS).
    const bool hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // Asks libpng to convert whatever the file holds to 8-bit RGBA. The assignment overwrites the
    // file's own format flags, which is why the alpha flag is taken before it.
    image.format = PNG_FORMAT_RGBA;
    m_data.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without padding, matching the size the buffer was given.
    if (png_image_finish_read(&image, nullptr, m_data.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return false;
    }
    m_nWidth = static_cast<unsigned short>(image.width);
    m_nHeight = static_cast<unsigned short>(image.height);
    m_nBitsPerComponent = 8;
    m_bHasAlpha = hasAlpha;
    if (m_bHasAlpha) {
        premultiply();
    }
    return true;
}

bool CCImage::decodeJpeg(const unsigned char* bytes, size_t length) {
    unsigned int width = 0;
    unsigned int height = 0;
    if (!readJpeg(bytes, length, m_data, width, height)) {
        return false;
    }
    m_nWidth = static_cast<unsigned short>(width);
    m_nHeight = static_cast<unsigned short>(height);
    m_nBitsPerComponent = 8;
    m_bHasAlpha = false;
    m_bPreMulti = false;
    return true;
}

// Scales each colour by (alpha + 1) / 256 in integers. Alpha 255 leaves a colour as it is, alpha 0
// gives 0, and 200 at alpha 128 becomes 200 × 129 >> 8 = 100. It must run once per picture, since
// a second pass would darken translucent pixels again.
void CCImage::premultiply() {
    for (size_t at = 0; at + 3 < m_data.size(); at += 4) {
        const unsigned int alpha = m_data[at + 3];
        for (size_t channel = 0; channel < 3; ++channel) {
            m_data[at + channel] = static_cast<unsigned char>((m_data[at + channel] * (alpha + 1)) >> 8);
        }
    }
    m_bPreMulti = true;
}

}  // namespace cocos2d
