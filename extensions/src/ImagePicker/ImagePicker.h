#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/uikit/UIImagePickerController.h"

// The avatar picker: shows the system photo picker for a player, and stores the chosen picture
// (reduced to 640 by 640 when larger) as "head<id>.png" in the avatar cache folder, in PNG or,
// when PNG encoding yields nothing, in JPEG, before handing it to the upload. A cancelled pick hands nothing
// on. The picker lives until it closes.
class ImagePicker : public uikit::UIImagePickerControllerDelegate {
public:
    // Runs on the main thread with the stored picture's path, and returns when the upload ended.
    using Upload = std::function<void(const std::string& path, int playerId)>;

    static constexpr int kMaxSide = 640;

    // Phone: the picker modally from the root view controller; iPad (a model name containing
    // "iPad"): in a popover anchored at (120, 0, 150, 320).
    static void openLocalPic(int playerId, const std::string& cacheFolder, Upload upload);

    // The picker open now, if any.
    static ImagePicker* openPickerForTesting();

    int m_pPlayerId = 0;

    // 0 the phone form, non-zero the iPad form.
    void LocalPhoto(int form);

    void imagePickerControllerDidFinishPickingImage(uikit::UIImagePickerController& picker,
                                                    const std::string& imagePath) override;
    void imagePickerControllerDidCancel(uikit::UIImagePickerController& picker) override;

    // Nearest-neighbour redraw of RGBA pixels at the new size (the aspect ratio is not kept).
    static std::vector<unsigned char> scaleToSize(const std::vector<unsigned char>& pixels, int width,
                                                  int height, int newWidth, int newHeight);

private:
    ImagePicker(int playerId, std::string cacheFolder, Upload upload);
    // Stores the picture; false when it could not be read, encoded or written.
    bool storePicture(const std::string& imagePath, const std::string& storedPath) const;
    void close();

    int m_pType = 0;
    std::string m_cacheFolder;
    Upload m_upload;
    std::unique_ptr<uikit::UIImagePickerController> m_picker;
};
