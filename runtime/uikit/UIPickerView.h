#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/uikit/UIPickerViewDataSource.h"
#include "runtime/uikit/UIPickerViewDelegate.h"
#include "runtime/uikit/UIView.h"

namespace uikit {

// A set of spinning wheels (components) of rows. Headless, it reads every row of every wheel the
// first time anything asks for them (a device does when it first shows the picker) and again on
// reloadAllComponents, and keeps what it read so tests see the titles a player would. The data
// source and delegate are not owned; their owner clears them before it goes.
class UIPickerView : public UIView {
public:
    explicit UIPickerView(CGRect frame = {}) : UIView(frame) {}

    UIPickerViewDataSource* dataSource() const { return dataSource_; }
    void setDataSource(UIPickerViewDataSource* dataSource);
    UIPickerViewDelegate* delegate() const { return delegate_; }
    void setDelegate(UIPickerViewDelegate* delegate);

    // Reads the wheels again. A selection stays on its row while the row still exists and
    // moves to the last row otherwise, as the wheel has nothing further to show.
    void reloadAllComponents();
    int numberOfComponents();
    // 0 for a component the picker lacks.
    int numberOfRowsInComponent(int component);
    // The row's title as the delegate gave it; nothing for a row without one or that isn't there.
    std::optional<std::string> titleForRowForComponent(int row, int component);

    // From code: the wheel turns to the row and the delegate hears nothing. A row or component
    // the picker lacks is ignored (UIKit's behaviour there is undefined).
    void selectRowInComponent(int row, int component, bool animated);
    // The row under the selection bar; -1 for a wheel without rows, as in UIKit.
    int selectedRowInComponent(int component);

    // What a finger turning a wheel to the row does: the selection moves and the delegate hears
    // of it. Answers false, changing nothing, for a row the wheel lacks or while the picker
    // takes no touches (hidden, interaction off).
    bool spinToRowForTesting(int row, int component);

private:
    struct Component {
        std::vector<std::optional<std::string>> titles;
        int selectedRow = -1;
    };

    void loadIfNeeded();
    bool hasRow(int row, int component);

    UIPickerViewDataSource* dataSource_ = nullptr;
    UIPickerViewDelegate* delegate_ = nullptr;
    bool loaded_ = false;
    std::vector<Component> components_;
};

}  // namespace uikit
