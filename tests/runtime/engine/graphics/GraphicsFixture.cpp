/*
 * Gives graphics tests a reset engine and builds their inputs: solid pixel buffers, image files
 * under the bundle path, and touches. A test passes the result of solid to writePng or writeJpeg
 * and then loads the file by its path relative to the bundle. Touches come from touchAt and go
 * through dispatch once per phase, with the same touch object for the whole gesture.
 */
#include "tests/runtime/engine/graphics/GraphicsFixture.h"

#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

#include "CCDirector.h"
#include "CCSet.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"
#include "GraphicsReset.h"

void GraphicsFixture::SetUp() {
    EngineFixture::SetUp();
    resetGraphics();
}

// The reset comes after the base teardown, so a scale factor set by one test, such as 2 for a
// retina case, does not reach the next.
void GraphicsFixture::TearDown() {
    EngineFixture::TearDown();
    resetGraphics();
}

void GraphicsFixture::resetGraphics() {
    cocos2d::CCDirector::sharedDirector()->setContentScaleFactor(1.0f);
    cocos2d::resetGraphicsForTesting();
}

GraphicsFixture::Pixels GraphicsFixture::solid(int width, int height, unsigned char r, unsigned char g,
                                               unsigned char b, unsigned char a) {
    Pixels pixels{width, height, {}};
    // A 3 by 2 image takes 6 rounds and gives 24 bytes; a zero width or height gives an empty
    // buffer.
    for (int i = 0; i < width * height; ++i) {
        pixels.rgba.insert(pixels.rgba.end(), {r, g, b, a});
    }
    return pixels;
}

std::filesystem::path GraphicsFixture::writePng(const std::string& name, const Pixels& pixels,
                                                bool withAlpha) const {
    const std::filesystem::path path = bundlePath() / name;
    std::filesystem::create_directories(path.parent_path());
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(pixels.width);
    image.height = static_cast<png_uint_32>(pixels.height);
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> rows = pixels.rgba;
    if (!withAlpha) {
        image.format = PNG_FORMAT_RGB;
        rows.clear();
        // Testing i + 3 against the size keeps an empty buffer out of the loop, where size() - 3
        // would wrap around.
        for (size_t i = 0; i + 3 < pixels.rgba.size(); i += 4) {
            rows.insert(rows.end(), {pixels.rgba[i], pixels.rgba[i + 1], pixels.rgba[i + 2]});
        }
    }
    // A row stride of 0 tells libpng that the rows are packed without padding.
    png_image_write_to_file(&image, path.c_str(), 0, rows.data(), 0, nullptr);
    return path;
}

std::filesystem::path GraphicsFixture::writeJpeg(const std::string& name, const Pixels& pixels) const {
    const std::filesystem::path path = bundlePath() / name;
    std::filesystem::create_directories(path.parent_path());
    FILE* file = std::fopen(path.c_str(), "wb");
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error manager must be in place before jpeg_create_compress, which already reports
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(pixels.width);
    info.image_height = static_cast<JDIMENSION>(pixels.height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    // The defaults are derived from in_color_space, so that is set first; the quality comes after,
    // or the defaults would replace it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, which ends the loop. With a width of 4, row 2
    // starts at byte 2 * 4 * 4 = 32.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<unsigned char*>(pixels.rgba.data()) +
                       static_cast<size_t>(info.next_scanline) * static_cast<size_t>(pixels.width) * 4;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
    return path;
}

cocos2d::CCTouch* GraphicsFixture::touchAt(int id, float x, float y) {
    auto* touch = new cocos2d::CCTouch();
    // The pool holds the reference, so callers do not release the touch.
    touch->autorelease();
    // Touches come in view space: the GL point's y measured from the top.
    const float height = cocos2d::CCDirector::sharedDirector()->getWinSize().height;
    touch->setTouchInfo(id, x, height - y);
    return touch;
}

void GraphicsFixture::dispatch(cocos2d::CCTouch* touch, unsigned int phase) {
    cocos2d::CCSet touches;
    touches.addObject(touch);
    cocos2d::CCDirector::sharedDirector()->getTouchDispatcher()->touches(&touches, nullptr, phase);
}
