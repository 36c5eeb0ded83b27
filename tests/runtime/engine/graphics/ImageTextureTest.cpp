/*
 * Follows pixels from a file or raw buffer through CCImage, which holds RGBA, into CCTexture2D,
 * which converts them to a pixel format and uploads them. The shared GL recorder then shows what
 * reached GL: the bytes, the format and type, the unpack alignment and whether a texture name is
 * still alive. The cache test adds the last step, the mapping from paths to textures. Conversion
 * of images with alpha depends on a default format set on the class, not on the texture, so it has
 * to be chosen before the texture is initialised.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include <png.h>

#include "CCImage.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"
#include "GLStateRecorder.h"
#include "tests/runtime/engine/graphics/GraphicsFixture.h"

using namespace cocos2d;

namespace {

class ImageTextureTest : public GraphicsFixture {
protected:
    GLStateRecorder& gl() { return GLStateRecorder::shared(); }
};

TEST_F(ImageTextureTest, PngWithAlphaIsPremultipliedAndOpaquePngIsNot) {
    writePng("half.png", solid(3, 2, 200, 100, 50, 128), true);
    writePng("opaque.png", solid(3, 2, 200, 100, 50, 255), false);

    CCImage half;
    ASSERT_TRUE(half.initWithImageFile("half.png"));
    EXPECT_EQ(half.getWidth(), 3);
    EXPECT_EQ(half.getHeight(), 2);
    EXPECT_TRUE(half.hasAlpha());
    EXPECT_TRUE(half.isPremultipliedAlpha());
    // Four bytes a pixel are expected whatever the file held, so the checks below can read the
    // first pixel as bytes 0 to 3.
    ASSERT_EQ(half.getDataLen(), 3 * 2 * 4);
    // The engine's rule: c * (a + 1) >> 8.
    EXPECT_EQ(std::vector<unsigned char>(half.getData(), half.getData() + 4),
              (std::vector<unsigned char>{100, 50, 25, 128}));

    CCImage opaque;
    ASSERT_TRUE(opaque.initWithImageFile("opaque.png"));
    EXPECT_FALSE(opaque.hasAlpha());
    EXPECT_FALSE(opaque.isPremultipliedAlpha());
    // The file has no alpha channel; the decoder fills in 255 and leaves the colours as written.
    EXPECT_EQ(std::vector<unsigned char>(opaque.getData(), opaque.getData() + 4),
              (std::vector<unsigned char>{200, 100, 50, 255}));
}

TEST_F(ImageTextureTest, JpegDecodesOpaqueRgba) {
    writeJpeg("photo.jpg", solid(4, 3, 10, 200, 90, 255));
    CCImage photo;
    ASSERT_TRUE(photo.initWithImageFile("photo.jpg", CCImage::kFmtUnKnown));
    EXPECT_EQ(photo.getWidth(), 4);
    EXPECT_EQ(photo.getHeight(), 3);
    EXPECT_FALSE(photo.hasAlpha());
    ASSERT_EQ(photo.getDataLen(), 4 * 3 * 4);
    const unsigned char* pixel = photo.getData();
    // JPEG is lossy even at quality 100, so the colours may be off by up to 3. Alpha is not stored
    // in the file but filled in, so it must be exactly 255.
    EXPECT_NEAR(pixel[0], 10, 3);
    EXPECT_NEAR(pixel[1], 200, 3);
    EXPECT_NEAR(pixel[2], 90, 3);
    EXPECT_EQ(pixel[3], 255);
}

TEST_F(ImageTextureTest, FilesThatDoNotDecodeLeaveAnEmptyImage) {
    const std::filesystem::path good = writePng("good.png", solid(8, 8, 1, 2, 3, 4), true);
    std::ifstream in(good, std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Half of the file still begins with the PNG signature, so recognising the format is not
    // enough to make the load succeed.
    writeFile(bundlePath() / "truncated.png", png.substr(0, png.size() / 2));
    // The length is given because the bytes contain a zero; without it the string would end after
    // the first 4 bytes.
    writeFile(bundlePath() / "truncated.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10));
    writeFile(bundlePath() / "text.png", "not an image at all");
    writeFile(bundlePath() / "empty.png", "");
    // The last name is never written, so a missing file is held to the same result as a broken
    // one.
    for (const char* name : {"truncated.png", "truncated.jpg", "text.png", "empty.png", "missing.png"}) {
        CCImage image;
        EXPECT_FALSE(image.initWithImageFile(name)) << name;
        // A failed load must leave neither a buffer nor a size behind, even when decoding had
        // already begun.
        EXPECT_EQ(image.getData(), nullptr) << name;
        EXPECT_EQ(image.getWidth(), 0) << name;
    }
    CCImage unnamed;
    EXPECT_FALSE(unnamed.initWithImageFile(nullptr));
}

TEST_F(ImageTextureTest, RawDataShorterThanItsSizeIsRefused) {
    // A 2 by 2 RGBA image needs 16 bytes. The buffer starts at 15, one short, and the push_back
    // below brings it to exactly the accepted length.
    std::vector<unsigned char> pixels(2 * 2 * 4 - 1, 7);
    CCImage image;
    EXPECT_FALSE(
        image.initWithImageData(pixels.data(), static_cast<int>(pixels.size()), CCImage::kFmtRawData, 2, 2));
    pixels.push_back(7);
    EXPECT_TRUE(
        image.initWithImageData(pixels.data(), static_cast<int>(pixels.size()), CCImage::kFmtRawData, 2, 2));
    // Raw pixels are taken as given: they are not marked as premultiplied.
    EXPECT_FALSE(image.isPremultipliedAlpha());
}

TEST_F(ImageTextureTest, ImagesWithAlphaConvertToTheDefaultFormat) {
    struct Case {
        const char* name;
        CCTexture2DPixelFormat format;
        GLenum glFormat;
        GLenum glType;
        // RGB565 worked through: red 0xF0 >> 3 = 30, green 0x80 >> 2 = 32, blue 0x10 >> 3 = 2,
        // packed as 30 << 11 | 32 << 5 | 2 = 0xF402. A little-endian machine stores that as 02 F4.
        // RGBA4444 keeps the top 4 bits of each channel, 0xF81C, and RGB5A1 reduces alpha to one
        // set bit, 0xF405. I8 expects the red byte, 0xF0, and not the average of the colours,
        // which would be 0x80.
        std::vector<unsigned char> bytes;
    };
    // One pixel (0xF0, 0x80, 0x10, 0xC0); 16-bit formats in the machine's byte order.
    const Case cases[] = {
        {"RGBA8888", kCCTexture2DPixelFormat_RGBA8888, GL_RGBA, GL_UNSIGNED_BYTE, {0xF0, 0x80, 0x10, 0xC0}},
        {"RGBA4444", kCCTexture2DPixelFormat_RGBA4444, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, {0x1C, 0xF8}},
        {"RGB5A1", kCCTexture2DPixelFormat_RGB5A1, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, {0x05, 0xF4}},
        {"RGB565", kCCTexture2DPixelFormat_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, {0x02, 0xF4}},
        {"A8", kCCTexture2DPixelFormat_A8, GL_ALPHA, GL_UNSIGNED_BYTE, {0xC0}},
        {"I8", kCCTexture2DPixelFormat_I8, GL_LUMINANCE, GL_UNSIGNED_BYTE, {0xF0}},
        {"AI88", kCCTexture2DPixelFormat_AI88, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, {0xF0, 0xC0}},
    };
    unsigned char pixel[] = {0xF0, 0x80, 0x10, 0xC0};
    for (const Case& c : cases) {
        CCImage image;
        ASSERT_TRUE(image.initWithImageData(pixel, 4, CCImage::kFmtRawData, 1, 1)) << c.name;
        // initWithImage takes no format, so the default has to be set before it runs. The setting
        // is shared by all textures and each round replaces it.
        CCTexture2D::setDefaultAlphaPixelFormat(c.format);
        CCTexture2D texture;
        ASSERT_TRUE(texture.initWithImage(&image)) << c.name;
        EXPECT_EQ(texture.getPixelFormat(), c.format) << c.name;
        const GLTextureObject* uploaded = gl().texture(texture.getName());
        // An assertion, since the lines below dereference the recorded texture.
        ASSERT_NE(uploaded, nullptr) << c.name;
        EXPECT_EQ(uploaded->format, c.glFormat) << c.name;
        EXPECT_EQ(uploaded->type, c.glType) << c.name;
        EXPECT_EQ(uploaded->pixels, c.bytes) << c.name;
    }
}

TEST_F(ImageTextureTest, OpaqueImagesBecomeTightRgb888) {
    writePng("opaque.png", solid(3, 1, 1, 2, 3, 255), false);
    CCImage image;
    ASSERT_TRUE(image.initWithImageFile("opaque.png"));
    CCTexture2D texture;
    ASSERT_TRUE(texture.initWithImage(&image));
    EXPECT_EQ(texture.getPixelFormat(), kCCTexture2DPixelFormat_RGB888);
    const GLTextureObject* uploaded = gl().texture(texture.getName());
    // The image holds 3 * 4 = 12 bytes; dropping the alpha of each pixel leaves 9, with no padding
    // at the row's end.
    EXPECT_EQ(uploaded->pixels, (std::vector<unsigned char>{1, 2, 3, 1, 2, 3, 1, 2, 3}));
    // A 9-byte row needs byte alignment, or GL would read past the buffer.
    EXPECT_EQ(gl().unpackAlignment(), 1);
}

TEST_F(ImageTextureTest, UnpackAlignmentFollowsTheRowLength) {
    struct Case {
        CCTexture2DPixelFormat format;
        unsigned int width;
        GLint alignment;
    };
    // The alignment is the largest of 8, 4, 2 and 1 that divides the row's bytes. Two RGBA8888
    // pixels make 8 bytes and give 8, one RGB888 pixel makes 3 and gives 1, one RGB565 pixel makes
    // 2 and gives 2.
    const Case cases[] = {
        {kCCTexture2DPixelFormat_RGBA8888, 1, 4}, {kCCTexture2DPixelFormat_RGBA8888, 2, 8},
        {kCCTexture2DPixelFormat_RGB888, 1, 1},   {kCCTexture2DPixelFormat_RGB565, 1, 2},
        {kCCTexture2DPixelFormat_A8, 3, 1},       {kCCTexture2DPixelFormat_A8, 4, 4},
    };
    for (const Case& c : cases) {
        // Two rows at 4 bytes a pixel are enough for the widest format in the table; narrower ones
        // use only the front of the buffer.
        const std::vector<unsigned char> data(c.width * 2 * 4, 0);
        CCTexture2D texture;
        ASSERT_TRUE(texture.initWithData(data.data(), c.format, c.width, 2, CCSize(c.width, 2)));
        EXPECT_EQ(gl().unpackAlignment(), c.alignment) << "format " << c.format << " width " << c.width;
    }
}

TEST_F(ImageTextureTest, TexturesRefuseSizesPastTheMaximumAndFreeTheirName) {
    CCTexture2D tooWide;
    // The null data asks for storage without pixels, so the refusal comes from the size and not
    // from the missing buffer.
    EXPECT_FALSE(tooWide.initWithData(nullptr, kCCTexture2DPixelFormat_RGBA8888, 4096, 1, CCSize(4096, 1)));
    GLuint name = 0;
    {
        // The inner block ends the texture's life before the last check. Its name is copied out
        // because the object is gone by then. Even a texture of size 0 by 0 owns a GL name that
        // must be freed.
        CCTexture2D empty;
        ASSERT_TRUE(empty.initWithData(nullptr, kCCTexture2DPixelFormat_RGBA8888, 0, 0, CCSizeZero));
        name = empty.getName();
        EXPECT_TRUE(gl().isTexture(name));
    }
    EXPECT_FALSE(gl().isTexture(name));
}

TEST_F(ImageTextureTest, CacheKeepsOneTexturePerFullPathUntilRemoved) {
    writePng("icons/a.png", solid(2, 2, 0, 0, 0, 255), true);
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    CCTexture2D* first = cache->addImage("icons/a.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPixelsWide(), 2u);
    const std::string fullPath = (bundlePath() / "icons/a.png").string();
    // The relative and the absolute path must lead to the same key, or one file would be loaded
    // twice.
    EXPECT_EQ(cache->addImage(fullPath.c_str()), first);
    EXPECT_EQ(cache->textureForKey("icons/a.png"), first);

    // A changed file is not read again while its texture is cached.
    writePng("icons/a.png", solid(5, 5, 0, 0, 0, 255), true);
    EXPECT_EQ(cache->addImage("icons/a.png")->getPixelsWide(), 2u);
    // The test holds no reference of its own, so the pointer in first must not be used after this
    // removal.
    cache->removeTextureForKey("icons/a.png");
    EXPECT_EQ(cache->textureForKey("icons/a.png"), nullptr);
    EXPECT_EQ(cache->addImage("icons/a.png")->getPixelsWide(), 5u);

    EXPECT_EQ(cache->addImage("icons/missing.png"), nullptr);
    EXPECT_EQ(cache->addImage(nullptr), nullptr);
    // The failed loads above must leave no key, so only the full path of the one good file is
    // listed.
    EXPECT_EQ(cache->keys(), (std::vector<std::string>{fullPath}));
    cache->removeTexture(cache->textureForKey("icons/a.png"));
    EXPECT_TRUE(cache->keys().empty());
}

TEST_F(ImageTextureTest, PaletteAndGrayPngsDecodeToRgba) {
    struct Case {
        const char* name;
        png_uint_32 format;
        std::vector<unsigned char> pixels;
        std::vector<unsigned char> colormap;
        // The index list starts with 1, so the first pixel comes from the second palette entry. In
        // the transparent palette that entry has alpha 0, and premultiplying turns its 200 into
        // 200 * 1 >> 8 = 0. Gray 200 with alpha 128 becomes 200 * 129 >> 8 = 100.
        std::vector<unsigned char> firstPixel;
        bool hasAlpha;
    };
    const Case cases[] = {
        {"palette with a transparent entry",
         PNG_FORMAT_RGBA_COLORMAP,
         {1, 0},
         {10, 20, 30, 255, 200, 100, 50, 0},
         {0, 0, 0, 0},
         true},
        {"opaque palette",
         PNG_FORMAT_RGB_COLORMAP,
         {1, 0},
         {10, 20, 30, 200, 100, 50},
         {200, 100, 50, 255},
         false},
        {"gray", PNG_FORMAT_GRAY, {77, 0}, {}, {77, 77, 77, 255}, false},
        {"gray with alpha", PNG_FORMAT_GA, {200, 128, 0, 0}, {}, {100, 100, 100, 128}, true},
    };
    for (const Case& c : cases) {
        png_image image;
        // libpng's simplified API requires the structure to be zeroed, apart from the version,
        // before its first use.
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        image.width = 2;
        image.height = 1;
        image.format = c.format;
        // An entry is 4 bytes with alpha and 3 without: 8 / 4 and 6 / 3 both give 2 entries. The
        // gray cases have no palette and get 0.
        image.colormap_entries =
            static_cast<png_uint_32>(c.colormap.size() / ((c.format & PNG_FORMAT_FLAG_ALPHA) ? 4 : 3));
        const std::string path = (bundlePath() / "case.png").string();
        // All cases share one file name. If a write failed unnoticed, the decoder would read the
        // image of the case before.
        ASSERT_NE(png_image_write_to_file(&image, path.c_str(), 0, c.pixels.data(), 0,
                                          c.colormap.empty() ? nullptr : c.colormap.data()),
                  0)
            << c.name;
        CCImage decoded;
        ASSERT_TRUE(decoded.initWithImageFile("case.png")) << c.name;
        EXPECT_EQ(decoded.hasAlpha(), c.hasAlpha) << c.name;
        EXPECT_EQ(std::vector<unsigned char>(decoded.getData(), decoded.getData() + 4), c.firstPixel)
            << c.name;
    }
}

}  // namespace
