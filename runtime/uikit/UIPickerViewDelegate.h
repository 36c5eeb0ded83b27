#pragma once

#include <optional>
#include <string>

namespace uikit {

class UIPickerView;

// What a picker shows on its rows and tells when a finger settles on one; both are optional.
class UIPickerViewDelegate {
public:
    virtual ~UIPickerViewDelegate() = default;
    // Nothing: the row shows no title, as a nil answer does.
    virtual std::optional<std::string> pickerViewTitleForRowForComponent(UIPickerView& pickerView, int row,
                                                                         int component) {
        return std::nullopt;
    }
    // Only a finger's choice is told; selectRow from code is not, as in UIKit.
    virtual void pickerViewDidSelectRowInComponent(UIPickerView& pickerView, int row, int component) {}
};

}  // namespace uikit
