#pragma once

#include <string>
#include <vector>

#include "runtime/uikit/CGGeometry.h"

namespace uikit {

class UIImagePickerController;

class UIImagePickerControllerDelegate {
public:
    virtual ~UIImagePickerControllerDelegate() = default;
    // The (edited) picture the user chose, as the image file it was read from.
    virtual void imagePickerControllerDidFinishPickingImage(UIImagePickerController& picker,
                                                            const std::string& imagePath) = 0;
    virtual void imagePickerControllerDidCancel(UIImagePickerController& picker) = 0;
};

enum class UIImagePickerControllerSourceType { PhotoLibrary, Camera, SavedPhotosAlbum };

// The system photo picker. A headless device has no photo library: the picker on screen waits
// until the user (a test, or the control command `photo`) picks a picture file or cancels. It
// records how it was shown and closed.
class UIImagePickerController {
public:
    enum class Presentation { None, Modal, Popover };

    UIImagePickerController();
    ~UIImagePickerController();
    UIImagePickerController(const UIImagePickerController&) = delete;
    UIImagePickerController& operator=(const UIImagePickerController&) = delete;

    UIImagePickerControllerSourceType sourceType = UIImagePickerControllerSourceType::PhotoLibrary;
    bool allowsEditing = false;
    UIImagePickerControllerDelegate* delegate = nullptr;

    // presentViewController:animated: from the key window's root view controller.
    void presentModally(bool animated);
    // A popover controller with the picker as content, presentPopoverFromRect:inView:
    // permittedArrowDirections:UIPopoverArrowDirectionAny animated:.
    void presentInPopover(CGRect rect, bool animated);
    // dismissViewControllerAnimated: / dismissPopoverAnimated:.
    void dismiss(bool animated);

    Presentation presentation() const { return presentation_; }
    bool presentedAnimated() const { return presentedAnimated_; }
    CGRect popoverRect() const { return popoverRect_; }
    bool isDismissed() const { return dismissed_; }
    bool dismissedAnimated() const { return dismissedAnimated_; }

    // How a closed picker was shown and closed, oldest first.
    struct Closed {
        Presentation presentation;
        bool presentedAnimated;
        CGRect popoverRect;
        bool dismissedAnimated;
    };
    static const std::vector<Closed>& closedPickersForTesting();
    static void resetForTesting();

    // The picker on screen, if any (the last one presented and not yet dismissed).
    static UIImagePickerController* presented();
    // The user picks the picture in that file, or cancels; false when no picker is on screen
    // or nobody listens to it.
    static bool userPicksImage(const std::string& imagePath);
    static bool userCancels();

private:
    Presentation presentation_ = Presentation::None;
    bool presentedAnimated_ = false;
    CGRect popoverRect_{};
    bool dismissed_ = false;
    bool dismissedAnimated_ = false;
};

}  // namespace uikit
