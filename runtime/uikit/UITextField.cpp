/*
 * Runs text editing through the delegate and keeps one pointer, shared by all fields, to the field
 * that is being edited. Focus moves by asking first, then changing the pointer, then telling the
 * delegate. Typing and backspace both end in the ranged typeText, where the delegate may refuse
 * the change.
 */
#include "runtime/uikit/UITextField.h"

namespace uikit {

namespace {

// Returned by reference so that callers can assign it. It doesn't own the field, which is why the
// destructor has to clear it.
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
    // This field's delegate is asked before the current field resigns, so a refusal here leaves
    // the other one editing.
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
    // Cleared before the delegate is told, so it sees the field as no longer editing, and a nested
    // resign returns at once. The shared_from_this above needs the field to be held by a
    // shared_ptr.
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
    // Force skips the delegate's right to refuse, but the end of editing is still reported.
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
    // An empty range at the end makes the replacement an insertion.
    return typeText(NSRange{utf16Length(text_), 0}, replacement);
}

bool UITextField::pressBackspace() {
    const std::size_t length = utf16Length(text_);
    if (length == 0) {
        return false;
    }
    // The last character may be two UTF-16 units (above U+FFFF): find where it starts.
    std::size_t start = text_.size() - 1;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so stepping back over them reaches
    // its first byte.
    while (start > 0 && (static_cast<unsigned char>(text_[start]) & 0xC0) == 0x80) {
        --start;
    }
    // For "a" followed by a four-byte character, length is 3 and start moves from 4 to 1. The
    // prefix has 1 unit, so lastLength is 2 and the range removed is {1, 2}.
    const std::size_t lastLength = length - utf16Length(std::string_view(text_).substr(0, start));
    return typeText(NSRange{length - lastLength, lastLength}, "");
}

void UITextField::touchesEnded(const std::vector<UITouch>& touches) {
    if (!touches.empty() && pointInside(touches.front().location)) {
        becomeFirstResponder();
    }
}

bool UITextField::pressReturn() {
    // With no delegate to ask, return is accepted.
    if (delegate_ == nullptr) {
        return true;
    }
    const auto keepAlive = shared_from_this();
    return delegate_->textFieldShouldReturn(*this);
}

}  // namespace uikit
