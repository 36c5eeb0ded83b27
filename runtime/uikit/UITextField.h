#pragma once

#include <memory>
#include <string>

#include "runtime/uikit/NSRange.h"
#include "runtime/uikit/UIFont.h"
#include "runtime/uikit/UITextFieldDelegate.h"
#include "runtime/uikit/UIView.h"

namespace uikit {

enum class UIKeyboardType { Default, NumbersAndPunctuation, NumberPad };
enum class UIReturnKeyType { Default, Next, Done };
enum class UITextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };
enum class UIControlContentVerticalAlignment { Center, Top, Bottom, Fill };

// A one-line text input. Typing goes through the delegate exactly as on the device: the change
// is applied only when the delegate allows it. One field at a time is the first responder (the
// one the keyboard types into). The delegate is not owned; its owner clears it before it goes.
class UITextField : public UIView {
public:
    explicit UITextField(CGRect frame = {}) : UIView(frame) {}
    ~UITextField() override;

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder) { placeholder_ = std::move(placeholder); }
    UIFont font() const { return font_; }
    void setFont(UIFont font) { font_ = font; }
    UIColor textColor() const { return textColor_; }
    void setTextColor(UIColor color) { textColor_ = color; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isSecureTextEntry() const { return secureTextEntry_; }
    void setSecureTextEntry(bool secure) { secureTextEntry_ = secure; }
    UIKeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(UIKeyboardType type) { keyboardType_ = type; }
    UIReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(UIReturnKeyType type) { returnKeyType_ = type; }
    UITextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(UITextFieldViewMode mode) { clearButtonMode_ = mode; }
    UIControlContentVerticalAlignment contentVerticalAlignment() const { return verticalAlignment_; }
    void setContentVerticalAlignment(UIControlContentVerticalAlignment alignment) {
        verticalAlignment_ = alignment;
    }
    UITextFieldDelegate* delegate() const { return delegate_; }
    void setDelegate(UITextFieldDelegate* delegate) { delegate_ = delegate; }
    // What the keyboard shows while the field edits: the input view (a picker, say) in place of
    // the keys when there is one, and the accessory (a bar) above either. The field keeps them.
    const std::shared_ptr<UIView>& inputView() const { return inputView_; }
    void setInputView(std::shared_ptr<UIView> view) { inputView_ = std::move(view); }
    const std::shared_ptr<UIView>& inputAccessoryView() const { return inputAccessoryView_; }
    void setInputAccessoryView(std::shared_ptr<UIView> view) { inputAccessoryView_ = std::move(view); }

    // Asks the delegate, then takes the keyboard from the field that had it (which may refuse
    // to give it up). A disabled or hidden field can't edit.
    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isFirstResponder() const { return firstResponder() == this; }
    bool endEditing(bool force) override;
    static UITextField* firstResponder();

    // What a finger on the keyboard does: asks the delegate about replacing the range (UTF-16
    // units) and applies the change only on yes. Answers whether it was applied. A field that
    // is not enabled takes nothing.
    bool typeText(NSRange range, const std::string& replacement);
    // Types at the end of the text.
    bool typeText(const std::string& replacement);
    // The return key: asks the delegate; answers its answer.
    bool pressReturn();
    // The delete key: removes the last character through the delegate, as typing does.
    bool pressBackspace();

    // A finger lifted on the field makes it the first responder.
    void touchesEnded(const std::vector<UITouch>& touches) override;

protected:
    bool takesTouches() const override { return enabled_ && UIView::takesTouches(); }

private:
    std::string text_;
    std::string placeholder_;
    UIFont font_ = UIFont::systemFontOfSize(17);
    UIColor textColor_ = UIColor{0, 0, 0, 1};
    bool enabled_ = true;
    bool secureTextEntry_ = false;
    UIKeyboardType keyboardType_ = UIKeyboardType::Default;
    UIReturnKeyType returnKeyType_ = UIReturnKeyType::Default;
    UITextFieldViewMode clearButtonMode_ = UITextFieldViewMode::Never;
    UIControlContentVerticalAlignment verticalAlignment_ = UIControlContentVerticalAlignment::Top;
    UITextFieldDelegate* delegate_ = nullptr;
    std::shared_ptr<UIView> inputView_;
    std::shared_ptr<UIView> inputAccessoryView_;
};

}  // namespace uikit
