#pragma once

#include <cstddef>
#include <vector>

#include "CCObject.h"

namespace cocos2d {

// A decoded picture: 8-bit RGBA, 4 bytes a pixel, top row first, as the device's image loader
// gives it. PNG files go through libpng and JPEG files through libjpeg-turbo; the file's own
// bytes decide which, whatever type the caller names. A picture with transparency (an alpha
// channel or a transparent palette entry) has its colours premultiplied by alpha, the engine's
// rule (c · (a + 1)) >> 8; an opaque one reads alpha 255 and is not premultiplied.
class CCImage : public CCObject {
public:
    enum EImageFormat {
        kFmtJpg = 0,
        kFmtPng,
        kFmtTiff,
        kFmtWebp,
        kFmtRawData,
        kFmtUnKnown,
    };

    CCImage();

    // The name is resolved through the file utilities. False (logged) for a missing or
    // undecodable file, which leaves the image empty.
    bool initWithImageFile(const char* strPath, EImageFormat imageType = kFmtPng);
    // For a full path; the same decoding.
    bool initWithImageFileThreadSafe(const char* fullpath, EImageFormat imageType = kFmtPng);
    // Encoded bytes, or with kFmtRawData nWidth × nHeight RGBA pixels of 8 bits a component, kept
    // as given (not premultiplied). A raw buffer shorter than its size says is refused.
    bool initWithImageData(void* pData, int nDataLen, EImageFormat eFmt = kFmtUnKnown, int nWidth = 0,
                           int nHeight = 0, int nBitsPerComponent = 8);

    unsigned char* getData() { return m_data.empty() ? nullptr : m_data.data(); }
    int getDataLen() const { return static_cast<int>(m_data.size()); }
    bool hasAlpha() const { return m_bHasAlpha; }
    bool isPremultipliedAlpha() const { return m_bPreMulti; }
    unsigned short getWidth() const { return m_nWidth; }
    unsigned short getHeight() const { return m_nHeight; }
    int getBitsPerComponent() const { return m_nBitsPerComponent; }

private:
    bool decode(const unsigned char* bytes, std::size_t length);
    bool decodePng(const unsigned char* bytes, std::size_t length);
    bool decodeJpeg(const unsigned char* bytes, std::size_t length);
    void premultiply();
    void reset();

    std::vector<unsigned char> m_data;
    unsigned short m_nWidth = 0;
    unsigned short m_nHeight = 0;
    int m_nBitsPerComponent = 0;
    bool m_bHasAlpha = false;
    bool m_bPreMulti = false;
};

}  // namespace cocos2d
