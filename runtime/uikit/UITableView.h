#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/uikit/UITableViewCell.h"
#include "runtime/uikit/UITableViewDataSource.h"
#include "runtime/uikit/UITableViewDelegate.h"
#include "runtime/uikit/UIView.h"

namespace uikit {

// A list of rows. Headless, it realises every row on reloadData (a device builds the visible
// ones): cells are asked of the data source, stacked at the table's width and laid out, so
// tests read them all. The data source and delegate are not owned; their owner clears them.
class UITableView : public UIView {
public:
    explicit UITableView(CGRect frame = {}) : UIView(frame) {}

    UITableViewDataSource* dataSource() const { return dataSource_; }
    void setDataSource(UITableViewDataSource* dataSource) { dataSource_ = dataSource; }
    UITableViewDelegate* delegate() const { return delegate_; }
    void setDelegate(UITableViewDelegate* delegate) { delegate_ = delegate; }
    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height) { rowHeight_ = height; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }

    void reloadData();
    // The realised cells of section 0..n, in order.
    const std::vector<std::shared_ptr<UITableViewCell>>& visibleCells() const { return cells_; }
    // No cell is kept for reuse: every row gets a fresh one.
    std::shared_ptr<UITableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier) {
        return nullptr;
    }
    void deselectRowAtIndexPath(NSIndexPath indexPath, bool animated) {}
    // What a tap on the row does: the delegate hears of it. Nothing for a row the table lacks.
    void selectRowForTesting(NSIndexPath indexPath);

private:
    UITableViewDataSource* dataSource_ = nullptr;
    UITableViewDelegate* delegate_ = nullptr;
    double rowHeight_ = 44;
    bool scrollEnabled_ = true;
    std::vector<std::shared_ptr<UITableViewCell>> cells_;
    std::vector<NSIndexPath> cellIndexPaths_;
};

}  // namespace uikit
