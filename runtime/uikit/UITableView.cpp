#include "runtime/uikit/UITableView.h"

#include <algorithm>

namespace uikit {

void UITableView::reloadData() {
    for (const auto& cell : cells_) {
        cell->removeFromSuperview();
    }
    cells_.clear();
    cellIndexPaths_.clear();
    if (dataSource_ == nullptr) {
        return;
    }
    double y = 0;
    const int sections = dataSource_->numberOfSectionsInTableView(*this);
    for (int section = 0; section < sections; ++section) {
        const int rows = dataSource_->tableViewNumberOfRowsInSection(*this, section);
        for (int row = 0; row < rows; ++row) {
            const NSIndexPath indexPath{section, row};
            auto cell = dataSource_->tableViewCellForRowAtIndexPath(*this, indexPath);
            if (!cell) {
                continue;
            }
            std::optional<double> height;
            if (delegate_ != nullptr) {
                height = delegate_->tableViewHeightForRowAtIndexPath(*this, indexPath);
            }
            cell->setFrame(CGRectMake(0, y, frame().size.width, height.value_or(rowHeight_)));
            cell->layoutIfNeeded();
            y += cell->frame().size.height;
            addSubview(cell);
            cells_.push_back(std::move(cell));
            cellIndexPaths_.push_back(indexPath);
        }
    }
}

void UITableView::selectRowForTesting(NSIndexPath indexPath) {
    if (delegate_ == nullptr ||
        std::find(cellIndexPaths_.begin(), cellIndexPaths_.end(), indexPath) == cellIndexPaths_.end()) {
        return;
    }
    const auto keepAlive = shared_from_this();
    delegate_->tableViewDidSelectRowAtIndexPath(*this, indexPath);
}

}  // namespace uikit
