/*
 * Builds images in three ways and checks what each one carries: from raw bytes whose header gives
 * the size, from another image with a new scale and orientation, and by name from the main
 * bundle's directory. The byte cases live in memory and hold headers without pixel data. The name
 * cases write small files under a temporary home and point the shared main bundle there before any
 * lookup.
 */
#include "runtime/uikit/UIImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/foundation/Bundle.h"
#include "tests/runtime/foundation/TemporaryHome.h"

namespace {

using uikit::UIImage;

// Zeros are kept, since push_back extends the string instead of ending it at a NUL as a plain
// literal would.
std::string bytes(std::initializer_list<unsigned> values) {
    std::string text;
    for (const unsigned value : values) {
        text.push_back(static_cast<char>(value));
    }
    return text;
}

TEST(UIImageTest, ImagesFromDataTakeTheSizeTheirHeaderGives) {
    struct Case {
        const char* name;
        std::string data;
        bool isImage;
        uikit::CGSize size;
    };
    const std::string png =
        std::string("\x89PNG\r\n\x1a\n", 8) +
        bytes({0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 1, 0x2C, 0, 0, 0, 0x4E, 8, 6, 0, 0, 0});
    const std::string gif = "GIF89a" + bytes({0x50, 0, 0x28, 0, 0xF7});
    // Start of image, an APP0 segment of 16 bytes, then a baseline frame 48 wide and 32 high.
    const std::string jpeg = bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 16}) + std::string(14, 'j') +
                             bytes({0xFF, 0xC0, 0, 17, 8, 0, 32, 0, 48, 3, 1, 0x22, 0});
    // The cut JPEG keeps 12 bytes, but its first segment runs to byte 20 (2 + 2 + 16), so the
    // frame that holds the size is never reached. It has to give no image rather than one of size
    // zero.
    const Case cases[] = {
        {"PNG", png, true, {300, 78}},
        {"GIF", gif, true, {80, 40}},
        {"JPEG", jpeg, true, {48, 32}},
        {"a JPEG cut short", jpeg.substr(0, 12), false, {}},
        {"a page", "<html></html>", false, {}},
        {"nothing", "", false, {}},
        {"a PNG signature alone", png.substr(0, 8), false, {}},
    };
    for (const Case& c : cases) {
        const auto image = UIImage::imageWithData(c.data, "http://icons.test/a.png");
        ASSERT_EQ(image != nullptr, c.isImage) << c.name;
        if (image) {
            EXPECT_EQ(image->size(), c.size) << c.name;
            EXPECT_EQ(image->name(), "http://icons.test/a.png") << c.name;
        }
    }
}

TEST(UIImageTest, ATurnedImageStaysTurnedWhenStretched) {
    const UIImage bar("Qel_Image.bundle/bar", {30, 40});
    // The first stretch sets caps 15 and 5, the wrap sets scale 2 and Down, and the second stretch
    // must replace only the caps.
    const auto turned = UIImage::imageWithCGImage(*bar.stretchableImageWithLeftCapWidth(15, 5), 2,
                                                  uikit::UIImageOrientation::Down)
                            ->stretchableImageWithLeftCapWidth(20, 10);
    EXPECT_EQ(turned->name(), "Qel_Image.bundle/bar");
    EXPECT_EQ(turned->scale(), 2);
    EXPECT_EQ(turned->imageOrientation(), uikit::UIImageOrientation::Down);
    EXPECT_EQ(turned->leftCapWidth(), 20);
    EXPECT_EQ(turned->topCapHeight(), 10);
    // Deriving images leaves the source as it was.
    EXPECT_EQ(bar.imageOrientation(), uikit::UIImageOrientation::Up);
    EXPECT_EQ(bar.scale(), 1);
}

TEST(UIImageTest, ANamedImageWithoutAnExtensionIsTheBundlesPng) {
    foundation::testing::TemporaryHome home;
    const std::filesystem::path bundle = std::filesystem::path(home.scratchPath()) / "Game.app";
    std::filesystem::create_directories(bundle / "Qel_Image.bundle");
    for (const char* file : {"Qel_Image.bundle/qel_back_off.png", "Qel_Image.bundle/plain", "badge.jpg"}) {
        std::ofstream(bundle / file) << "image";
    }
    foundation::Bundle::main().setMainBundlePath(bundle.string());
    struct Case {
        const char* name;
        bool found;
    };
    // Only .png is tried for a bare name, so badge.jpg is not found as "badge", while "plain"
    // matches a file that has no extension.
    const Case cases[] = {
        {"Qel_Image.bundle/qel_back_off", true}, {"Qel_Image.bundle/qel_back_off.png", true},
        {"Qel_Image.bundle/plain", true},        {"badge", false},
        {"Qel_Image.bundle/qel_back_on", false},
    };
    for (const Case& c : cases) {
        const auto image = UIImage::imageNamed(c.name);
        ASSERT_EQ(image != nullptr, c.found) << c.name;
        if (image) {
            EXPECT_EQ(image->name(), c.name) << "named as asked";
        }
    }
}

}  // namespace
