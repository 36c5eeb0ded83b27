#pragma once

namespace uikit {

class UIPickerView;

// Where a picker's wheels and their rows come from; both are required, as in UIKit.
class UIPickerViewDataSource {
public:
    virtual ~UIPickerViewDataSource() = default;
    virtual int numberOfComponentsInPickerView(UIPickerView& pickerView) = 0;
    virtual int pickerViewNumberOfRowsInComponent(UIPickerView& pickerView, int component) = 0;
};

}  // namespace uikit
