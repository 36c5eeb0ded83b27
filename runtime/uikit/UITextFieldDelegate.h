#pragma once

#include <string>

#include "runtime/uikit/NSRange.h"

namespace uikit {

class UITextField;

// What a text field asks and tells its delegate. Every method is optional: the defaults allow
// everything and do nothing.
class UITextFieldDelegate {
public:
    virtual ~UITextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(UITextField& textField) { return true; }
    virtual void textFieldDidBeginEditing(UITextField& textField) {}
    virtual bool textFieldShouldEndEditing(UITextField& textField) { return true; }
    virtual void textFieldDidEndEditing(UITextField& textField) {}
    virtual bool textFieldShouldReturn(UITextField& textField) { return true; }
    // The range is in UTF-16 units of the current text; an empty replacement is a deletion.
    virtual bool textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange range,
                                                        const std::string& replacement) {
        return true;
    }
};

}  // namespace uikit
