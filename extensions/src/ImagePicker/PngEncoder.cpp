/*
 * Turns RGBA pixels into PNG bytes in memory through libpng, which hands its output piece by piece
 * to appendToString. Bad dimensions, too few pixels, a library error or the test switch all give
 * an empty optional.
 */
#include "extensions/src/ImagePicker/PngEncoder.h"

#include <png.h>

namespace {

void appendToString(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

// A null flush function would select libpng's default, which takes the I/O pointer for a FILE*;
// here it is a std::string.
void flushNothing(png_structp) {}

// Shared by the whole process, and stays set until setFailingForTesting(false).
bool s_failing = false;

}  // namespace

std::optional<std::string> PngEncoder::encodeRgba(const std::vector<unsigned char>& pixels, int width,
                                                  int height) {
    if (s_failing || width <= 0 || height <= 0 ||
        pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return std::nullopt;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return std::nullopt;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return std::nullopt;
    }
    // libpng reports errors with longjmp: everything with a destructor lives outside this frame's
    // jump, and the output is only taken when the write completed.
    std::string* out = new std::string();
    // Later libpng errors land here with a non-zero value; the partial output is thrown away with
    // the structs. The pointer out is not changed after this point, so its value still holds after
    // the jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        delete out;
        return std::nullopt;
    }
    png_set_write_fn(png, out, appendToString, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int row = 0; row < height; ++row) {
        // Rows are packed without padding: in a 640 wide picture row 2 starts at byte 5120.
        png_write_row(png, const_cast<png_bytep>(pixels.data() + static_cast<std::size_t>(row) * width * 4));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The bytes are moved, not copied; the emptied string still has to be deleted.
    std::optional<std::string> result(std::move(*out));
    delete out;
    return result;
}

void PngEncoder::setFailingForTesting(bool failing) {
    s_failing = failing;
}
