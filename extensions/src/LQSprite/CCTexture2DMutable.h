#pragma once

#include <cstddef>
#include <vector>

#include "CCGeometry.h"
#include "CCTexture2D.h"
#include "ccTypes.h"

namespace cocos2d {
class CCImage;
}

// A texture that keeps its pixels in memory beside an untouched copy, so a sprite can read and
// edit them and upload them again. Rows are stored top row first.
//
// Pictures from files keep the decoder's 4-byte RGBA pixels and are RGBA8888 whether or not they
// have transparency: declaring an opaque picture RGB888 over 4-byte pixels would upload it
// skewed, copy back only three quarters of it and read every pixel as transparent.
class CCTexture2DMutable : public cocos2d::CCTexture2D {
public:
    CCTexture2DMutable();
    ~CCTexture2DMutable() override;

    // Decodes the file through the engine's image loader. A file that cannot be decoded (or no
    // name) still gives a texture, one without pixels; false only when the engine refuses it.
    bool initWithImageFile(const char* fileName);
    // Pixels in any format the engine knows, copied; data holds wide × high pixels of the format.
    bool initWithPixels(const void* data, cocos2d::CCTexture2DPixelFormat format, unsigned int pixelsWide,
                        unsigned int pixelsHigh);

    // The colour at a point in texture pixels, origin at the bottom-left; (0, 0, 0, 0) outside the
    // texture, without pixels, and for formats with no colour table (RGB888, I8, AI88).
    cocos2d::ccColor4B pixelAt(const cocos2d::CCPoint& point) const;
    // Copies the original pixels over the current ones and uploads them.
    void restore();
    // Uploads the current pixels to the texture's GL name.
    void apply();

    virtual void* getOriginalTexData() { return m_originalData.empty() ? nullptr : m_originalData.data(); }
    virtual void* getTexData() { return m_pData; }

    unsigned int getBytesPerPixel() const { return m_uBytesPerPixel; }
    // Bytes of the current (and of the original) pixels.
    std::size_t getDataLength() const { return m_originalData.size(); }

    static unsigned int bytesPerPixelForFormat(cocos2d::CCTexture2DPixelFormat format);

private:
    bool keepPixels(unsigned char* data, cocos2d::CCTexture2DPixelFormat format, unsigned int pixelsWide,
                    unsigned int pixelsHigh);

    // Owns the current pixels of a texture from a file.
    cocos2d::CCImage* m_pImage = nullptr;
    // The current pixels of a texture made from pixels.
    std::vector<unsigned char> m_ownData;
    unsigned char* m_pData = nullptr;
    std::vector<unsigned char> m_originalData;
    unsigned int m_uBytesPerPixel = 0;
};
