#include "extensions/src/ImagePicker/ImagePicker.h"

#include "CCImage.h"
#include "extensions/src/ImagePicker/JpegEncoder.h"
#include "extensions/src/ImagePicker/PngEncoder.h"
#include "runtime/foundation/FileManager.h"
#include "runtime/foundation/Log.h"
#include "runtime/uikit/UIDevice.h"

namespace {

// The picker open now; it deletes itself when it closes.
ImagePicker* s_openPicker = nullptr;

}  // namespace

ImagePicker::ImagePicker(int playerId, std::string cacheFolder, Upload upload)
    : m_pPlayerId(playerId), m_cacheFolder(std::move(cacheFolder)), m_upload(std::move(upload)) {}

ImagePicker* ImagePicker::openPickerForTesting() {
    return s_openPicker;
}

void ImagePicker::openLocalPic(int playerId, const std::string& cacheFolder, Upload upload) {
    const std::string model = uikit::UIDevice::currentDevice().model();
    foundation::Log::format("deviceModel = %s", model.c_str());
    // One picker on screen at a time: a second request replaces the first, unanswered.
    if (s_openPicker != nullptr) {
        s_openPicker->close();
    }
    auto* picker = new ImagePicker(playerId, cacheFolder, std::move(upload));
    // Set before the picker is presented, so that close() can clear it however soon the controller
    // answers.
    s_openPicker = picker;
    picker->LocalPhoto(model.find("iPad") != std::string::npos ? 1 : 0);
}

// The delegate is set before presenting, so no answer is lost. The controller is a member and goes
// with this object, so its delegate pointer does not outlive its target.
void ImagePicker::LocalPhoto(int form) {
    m_picker = std::make_unique<uikit::UIImagePickerController>();
    m_picker->sourceType = uikit::UIImagePickerControllerSourceType::PhotoLibrary;
    m_picker->delegate = this;
    m_picker->allowsEditing = true;
    m_pType = form;
    if (form == 0) {
        m_picker->presentModally(true);
    } else {
        m_picker->presentInPopover(uikit::CGRectMake(120, 0, 150, 320), true);
    }
}

// Each new pixel copies the old one at the same relative place, rounded down. From 1280 by 960 to
// 640 by 640, pixel (639, 639) comes from (1278, 958). The products are taken as long long so that
// they cannot overflow an int. The input must hold width * height * 4 bytes.
std::vector<unsigned char> ImagePicker::scaleToSize(const std::vector<unsigned char>& pixels, int width,
                                                    int height, int newWidth, int newHeight) {
    std::vector<unsigned char> scaled(static_cast<std::size_t>(newWidth) * newHeight * 4);
    for (int y = 0; y < newHeight; ++y) {
        const int sourceY = static_cast<int>(static_cast<long long>(y) * height / newHeight);
        for (int x = 0; x < newWidth; ++x) {
            const int sourceX = static_cast<int>(static_cast<long long>(x) * width / newWidth);
            const std::size_t from = (static_cast<std::size_t>(sourceY) * width + sourceX) * 4;
            const std::size_t to = (static_cast<std::size_t>(y) * newWidth + x) * 4;
            for (int component = 0; component < 4; ++component) {
                scaled[to + component] = pixels[from + component];
            }
        }
    }
    return scaled;
}

bool ImagePicker::storePicture(const std::string& imagePath, const std::string& storedPath) const {
    cocos2d::CCImage image;
    if (!image.initWithImageFileThreadSafe(imagePath.c_str()) || image.getData() == nullptr) {
        foundation::Log::format("ImagePicker: cannot read the picked picture %s", imagePath.c_str());
        return false;
    }
    const int width = image.getWidth();
    const int height = image.getHeight();
    const bool reduce = width > kMaxSide || height > kMaxSide;
    const int targetWidth = reduce ? kMaxSide : width;
    const int targetHeight = reduce ? kMaxSide : height;
    std::vector<unsigned char> pixels(image.getData(), image.getData() + image.getDataLen());
    if (reduce) {
        pixels = scaleToSize(pixels, width, height, targetWidth, targetHeight);
    }
    // The stored name keeps ".png" either way, as the upload expects; the engine tells the two
    // kinds apart by their content when it loads the avatar.
    std::optional<std::string> encoded = PngEncoder::encodeRgba(pixels, targetWidth, targetHeight);
    if (!encoded) {
        encoded = JpegEncoder::encodeRgba(pixels, targetWidth, targetHeight, 1.0);
    }
    if (!encoded) {
        foundation::Log::line("ImagePicker: the picked picture could not be encoded");
        return false;
    }
    if (!foundation::FileManager::createDirectory(m_cacheFolder)) {
        foundation::Log::format("ImagePicker: cannot create %s", m_cacheFolder.c_str());
        return false;
    }
    // An earlier pick's file at the same path must not be uploaded in this one's place.
    if (!foundation::FileManager::writeAtomically(storedPath, *encoded)) {
        foundation::Log::format("ImagePicker: cannot write %s", storedPath.c_str());
        return false;
    }
    return true;
}

void ImagePicker::imagePickerControllerDidFinishPickingImage(uikit::UIImagePickerController&,
                                                             const std::string& imagePath) {
    // The folder is joined without a separator, so it must end with one: "cache/" and player 7
    // give "cache/head7.png".
    const std::string storedPath = m_cacheFolder + "head" + std::to_string(m_pPlayerId) + ".png";
    const bool stored = !imagePath.empty() && storePicture(imagePath, storedPath);
    // The picker goes before the blocking upload, which may call into scripts that open another.
    Upload upload = std::move(m_upload);
    // close() deletes this object, so everything the upload needs is in locals by now, and no
    // member may be used after it.
    const int playerId = m_pPlayerId;
    close();
    if (stored && upload) {
        upload(storedPath, playerId);
    }
}

void ImagePicker::imagePickerControllerDidCancel(uikit::UIImagePickerController&) {
    close();
}

// Must be the last thing a method does with the object. An upload still held in m_upload is
// dropped uncalled.
void ImagePicker::close() {
    if (m_picker) {
        m_picker->dismiss(false);
    }
    if (s_openPicker == this) {
        s_openPicker = nullptr;
    }
    delete this;
}
