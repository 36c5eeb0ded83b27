/*
 * Reads the titles of all wheels into components_ in one pass and answers later questions from
 * that copy. Setting a data source or delegate only marks the copy stale, and the next query reads
 * it again through loadIfNeeded. Selections live in the same copy and are carried over from the
 * old wheels on each reload. The methods that index components_ first check the component or go
 * through hasRow, which also loads.
 */
#include "runtime/uikit/UIPickerView.h"

#include <algorithm>
#include <utility>

namespace uikit {

void UIPickerView::setDataSource(UIPickerViewDataSource* dataSource) {
    // The old wheels stay in components_ until the next read, so their selections can carry over
    // to the new source.
    dataSource_ = dataSource;
    loaded_ = false;
}

void UIPickerView::setDelegate(UIPickerViewDelegate* delegate) {
    delegate_ = delegate;
    loaded_ = false;
}

void UIPickerView::reloadAllComponents() {
    // Marked first: a data source that asks the picker while it is read sees the old wheels
    // instead of reading them again without end.
    loaded_ = true;
    // Built aside and moved in at the end, because the old components_ still supply the previous
    // selections during the loop.
    std::vector<Component> components;
    const int count =
        dataSource_ != nullptr ? std::max(0, dataSource_->numberOfComponentsInPickerView(*this)) : 0;
    for (int component = 0; component < count; ++component) {
        const int rows = std::max(0, dataSource_->pickerViewNumberOfRowsInComponent(*this, component));
        Component wheel;
        wheel.titles.reserve(static_cast<std::size_t>(rows));
        for (int row = 0; row < rows; ++row) {
            wheel.titles.push_back(delegate_ != nullptr
                                       ? delegate_->pickerViewTitleForRowForComponent(*this, row, component)
                                       : std::nullopt);
        }
        const int previous = static_cast<std::size_t>(component) < components_.size()
                                 ? components_[static_cast<std::size_t>(component)].selectedRow
                                 : 0;
        // With 3 rows, a previous row 4 becomes 2, and the -1 of a wheel that was empty becomes 0.
        // A wheel without rows is handled apart, since clamp needs its upper bound not to be below
        // the lower one.
        wheel.selectedRow = rows == 0 ? -1 : std::clamp(previous, 0, rows - 1);
        components.push_back(std::move(wheel));
    }
    components_ = std::move(components);
}

void UIPickerView::loadIfNeeded() {
    if (!loaded_) {
        reloadAllComponents();
    }
}

int UIPickerView::numberOfComponents() {
    loadIfNeeded();
    return static_cast<int>(components_.size());
}

int UIPickerView::numberOfRowsInComponent(int component) {
    loadIfNeeded();
    if (component < 0 || static_cast<std::size_t>(component) >= components_.size()) {
        return 0;
    }
    return static_cast<int>(components_[static_cast<std::size_t>(component)].titles.size());
}

bool UIPickerView::hasRow(int row, int component) {
    // A component out of range counts 0 rows, so no row passes for it.
    return row >= 0 && row < numberOfRowsInComponent(component);
}

std::optional<std::string> UIPickerView::titleForRowForComponent(int row, int component) {
    if (!hasRow(row, component)) {
        return std::nullopt;
    }
    return components_[static_cast<std::size_t>(component)].titles[static_cast<std::size_t>(row)];
}

void UIPickerView::selectRowInComponent(int row, int component, bool animated) {
    if (hasRow(row, component)) {
        components_[static_cast<std::size_t>(component)].selectedRow = row;
    }
}

int UIPickerView::selectedRowInComponent(int component) {
    loadIfNeeded();
    if (component < 0 || static_cast<std::size_t>(component) >= components_.size()) {
        return -1;
    }
    return components_[static_cast<std::size_t>(component)].selectedRow;
}

bool UIPickerView::spinToRowForTesting(int row, int component) {
    if (!takesTouches() || !hasRow(row, component)) {
        return false;
    }
    // Stored before the delegate is told, so a delegate that asks for the selected row gets the
    // new one.
    components_[static_cast<std::size_t>(component)].selectedRow = row;
    if (delegate_ != nullptr) {
        // The delegate may close the screen that holds the picker.
        const auto keepAlive = weak_from_this().lock();
        delegate_->pickerViewDidSelectRowInComponent(*this, row, component);
    }
    return true;
}

}  // namespace uikit
