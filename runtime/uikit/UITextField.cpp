#include "runtime/uikit/UITextField.h"

namespace uikit {

namespace {

UITextField*& currentFirstResponder() {
    static UITextField* field = nullptr;
    return field;
}

}  // namespace

UITextField::~UITextField() {
    if (currentFirstResponder() == this) {
        currentFirstResponder() = nullptr;
    }
}

UITextField* UITextField::firstResponder() {
    return currentFirstResponder();
}

bool UITextField::becomeFirstResponder() {
    if (isFirstResponder()) {
        return true;
    }
    if (!enabled_ || isHidden()) {
        return false;
    }
    if (delegate_ != nullptr && !delegate_->textFieldShouldBeginEditing(*this)) {
        return false;
    }
    if (UITextField* current = currentFirstResponder();
        current != nullptr && !current->resignFirstResponder()) {
        return false;
    }
    // A delegate call may close the screen that holds the field.
    const auto keepAlive = shared_from_this();
    currentFirstResponder() = this;
    if (delegate_ != nullptr) {
        delegate_->textFieldDidBeginEditing(*this);
    }
    return true;
}

bool UITextField::resignFirstResponder() {
    if (!isFirstResponder()) {
        return true;
    }
    if (delegate_ != nullptr && !delegate_->textFieldShouldEndEditing(*this)) {
        return false;
    }
    const auto keepAlive = shared_from_this();
    currentFirstResponder() = nullptr;
    if (delegate_ != nullptr) {
        delegate_->textFieldDidEndEditing(*this);
    }
    return true;
}

bool UITextField::endEditing(bool force) {
    if (!isFirstResponder()) {
        return false;
    }
    if (force) {
        const auto keepAlive = shared_from_this();
        currentFirstResponder() = nullptr;
        if (delegate_ != nullptr) {
            delegate_->textFieldDidEndEditing(*this);
        }
        return true;
    }
    return resignFirstResponder();
}

bool UITextField::typeText(NSRange range, const std::string& replacement) {
    if (!enabled_) {
        return false;
    }
    if (delegate_ != nullptr &&
        !delegate_->textFieldShouldChangeCharactersInRange(*this, range, replacement)) {
        return false;
    }
    text_ = replaceCharactersInRange(text_, range, replacement);
    return true;
}

bool UITextField::typeText(const std::string& replacement) {
    return typeText(NSRange{utf16Length(text_), 0}, replacement);
}

bool UITextField::pressReturn() {
    if (delegate_ == nullptr) {
        return true;
    }
    const auto keepAlive = shared_from_this();
    return delegate_->textFieldShouldReturn(*this);
}

}  // namespace uikit
