/*
 * Turns RGBA pixels into JPEG bytes in memory through libjpeg, one row at a time. encodeRgba
 * checks the input and maps the quality, then compress drives the library into a buffer that
 * encodeRgba copies and frees. A library error jumps back into compress, which returns false, and
 * the caller gets an empty optional.
 */
#include "extensions/src/ImagePicker/JpegEncoder.h"

#include <cstdlib>

#include "JpegErrorManager.h"

namespace {

// libjpeg reports errors with longjmp: only trivially destructible objects live in this frame.
// On success the caller owns *out (allocated by libjpeg, released with free).
bool compress(const unsigned char* pixels, int width, int height, int quality, unsigned char** out,
              unsigned long* outSize) {
    jpeg_compress_struct info;
    cocos2d::JpegErrorManager errors;
    // Installed before jpeg_create_compress, which can already report an error through it.
    info.err = errors.install();
    if (setjmp(errors.escape) != 0) {
        jpeg_destroy_compress(&info);
        std::free(*out);
        *out = nullptr;
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, outSize);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    // The defaults are chosen from in_color_space, so the input fields must be filled in first;
    // the quality then replaces the default tables.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, which both picks the row and ends the loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels + static_cast<size_t>(info.next_scanline) * width * 4);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

std::optional<std::string> JpegEncoder::encodeRgba(const std::vector<unsigned char>& pixels, int width,
                                                   int height, double quality) {
    if (width <= 0 || height <= 0 ||
        pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return std::nullopt;
    }
    const double clamped = quality < 0 ? 0 : (quality > 1 ? 1 : quality);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    // The 0 to 1 quality becomes a rounded percentage: 0.85 gives 85, and 1.7 is clamped to 100.
    if (!compress(pixels.data(), width, height, static_cast<int>(clamped * 100 + 0.5), &bytes, &size)) {
        return std::nullopt;
    }
    // Built from pointer and length, since JPEG data holds zero bytes that would end a C string.
    std::optional<std::string> result(std::in_place, reinterpret_cast<const char*>(bytes), size);
    std::free(bytes);
    return result;
}
