/*
 * Tracks the one picker on screen in a file-wide pointer and plays the user's part towards its
 * delegate. Presenting sets the pointer, and the static user calls go through it to whichever
 * picker was presented last. Picking or cancelling does not close the picker by itself: it stays
 * presented until it is dismissed or destroyed, another takes its place, or the state is reset.
 */
#include "runtime/uikit/UIImagePickerController.h"

#include "runtime/foundation/RecentRecord.h"

namespace uikit {

namespace {

UIImagePickerController* s_presented = nullptr;

std::vector<UIImagePickerController::Closed>& closedPickers() {
    static std::vector<UIImagePickerController::Closed> closed;
    return closed;
}

}  // namespace

UIImagePickerController::UIImagePickerController() = default;

UIImagePickerController::~UIImagePickerController() {
    // The pointer does not own the picker, so it must not outlive it. The comparison keeps an
    // older picker's end from clearing a newer one that has replaced it; dismiss() compares for
    // the same reason.
    if (s_presented == this) {
        s_presented = nullptr;
    }
}

void UIImagePickerController::presentModally(bool animated) {
    presentation_ = Presentation::Modal;
    presentedAnimated_ = animated;
    dismissed_ = false;
    s_presented = this;
}

void UIImagePickerController::presentInPopover(CGRect rect, bool animated) {
    presentation_ = Presentation::Popover;
    presentedAnimated_ = animated;
    popoverRect_ = rect;
    dismissed_ = false;
    s_presented = this;
}

void UIImagePickerController::dismiss(bool animated) {
    dismissed_ = true;
    dismissedAnimated_ = animated;
    // Copied by value, so the record remains readable after the picker is gone.
    foundation::rememberRecent(closedPickers(),
                               Closed{presentation_, presentedAnimated_, popoverRect_, animated});
    if (s_presented == this) {
        s_presented = nullptr;
    }
}

const std::vector<UIImagePickerController::Closed>& UIImagePickerController::closedPickersForTesting() {
    return closedPickers();
}

void UIImagePickerController::resetForTesting() {
    closedPickers().clear();
    s_presented = nullptr;
}

UIImagePickerController* UIImagePickerController::presented() {
    return s_presented;
}

bool UIImagePickerController::userPicksImage(const std::string& imagePath) {
    UIImagePickerController* picker = s_presented;
    if (picker == nullptr || picker->delegate == nullptr) {
        return false;
    }
    // The delegate may dismiss or destroy the picker during this call, so nothing touches it
    // afterwards.
    picker->delegate->imagePickerControllerDidFinishPickingImage(*picker, imagePath);
    return true;
}

bool UIImagePickerController::userCancels() {
    UIImagePickerController* picker = s_presented;
    if (picker == nullptr || picker->delegate == nullptr) {
        return false;
    }
    picker->delegate->imagePickerControllerDidCancel(*picker);
    return true;
}

}  // namespace uikit
