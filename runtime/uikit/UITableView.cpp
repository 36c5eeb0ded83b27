#include "runtime/uikit/UITableView.h"

#include <algorithm>

namespace uikit {

namespace {

// UIKit's section header height in a plain table when the delegate gives a view but no height.
constexpr double kPlainSectionHeaderHeight = 22;

}  // namespace

void UITableView::setTableFooterView(std::shared_ptr<UIView> view) {
    if (tableFooterView_) {
        tableFooterView_->removeFromSuperview();
    }
    tableFooterView_ = std::move(view);
    if (tableFooterView_) {
        tableFooterView_->setFrame(
            CGRectMake(0, contentHeight(), frame().size.width, tableFooterView_->frame().size.height));
        addSubview(tableFooterView_);
    }
    placeRefreshStrips();
}

void UITableView::reloadData() {
    for (const auto& cell : cells_) {
        cell->removeFromSuperview();
    }
    for (const auto& header : sectionHeaders_) {
        if (header) {
            header->removeFromSuperview();
        }
    }
    cells_.clear();
    cellIndexPaths_.clear();
    sectionHeaders_.clear();
    // The data source may let go of the table while it answers.
    const auto keepAlive = weak_from_this().lock();
    const double width = frame().size.width;
    double y = 0;
    const int sections = dataSource_ == nullptr ? 0 : dataSource_->numberOfSectionsInTableView(*this);
    for (int section = 0; section < sections && dataSource_ != nullptr; ++section) {
        std::shared_ptr<UIView> header;
        if (delegate_ != nullptr) {
            header = delegate_->tableViewViewForHeaderInSection(*this, section);
            const double height = delegate_->tableViewHeightForHeaderInSection(*this, section)
                                      .value_or(header ? kPlainSectionHeaderHeight : 0);
            if (header && height > 0) {
                header->setFrame(CGRectMake(0, y, width, height));
                header->layoutIfNeeded();
                addSubview(header);
                y += height;
            } else {
                header = nullptr;
                y += std::max(height, 0.0);
            }
        }
        sectionHeaders_.push_back(header);
        const int rows = dataSource_->tableViewNumberOfRowsInSection(*this, section);
        for (int row = 0; row < rows && dataSource_ != nullptr; ++row) {
            const NSIndexPath indexPath{section, row};
            auto cell = dataSource_->tableViewCellForRowAtIndexPath(*this, indexPath);
            if (!cell) {
                continue;
            }
            std::optional<double> height;
            if (delegate_ != nullptr) {
                height = delegate_->tableViewHeightForRowAtIndexPath(*this, indexPath);
            }
            cell->setFrame(CGRectMake(0, y, width, height.value_or(rowHeight_)));
            cell->layoutIfNeeded();
            y += cell->frame().size.height;
            addSubview(cell);
            cells_.push_back(std::move(cell));
            cellIndexPaths_.push_back(indexPath);
        }
    }
    if (tableFooterView_) {
        tableFooterView_->setFrame(CGRectMake(0, y, width, tableFooterView_->frame().size.height));
        y += tableFooterView_->frame().size.height;
    }
    setContentSize(CGSizeMake(width, y));
    placeRefreshStrips();
}

std::shared_ptr<UIView> UITableView::headerViewForSection(int section) const {
    if (section < 0 || static_cast<std::size_t>(section) >= sectionHeaders_.size()) {
        return nullptr;
    }
    return sectionHeaders_[static_cast<std::size_t>(section)];
}

void UITableView::selectRowForTesting(NSIndexPath indexPath) {
    // Only rows with a realised cell count: a row whose cell came back null is ignored like one
    // out of range.
    if (delegate_ == nullptr ||
        std::find(cellIndexPaths_.begin(), cellIndexPaths_.end(), indexPath) == cellIndexPaths_.end()) {
        return;
    }
    const auto keepAlive = weak_from_this().lock();
    delegate_->tableViewDidSelectRowAtIndexPath(*this, indexPath);
}

bool UITableView::selectRowOfCell(const UITableViewCell& cell) {
    for (std::size_t index = 0; index < cells_.size() && index < cellIndexPaths_.size(); ++index) {
        // Cells are matched by address, not by content. True means the cell belongs to this table,
        // even when there is no delegate to tell.
        if (cells_[index].get() == &cell) {
            selectRowForTesting(cellIndexPaths_[index]);
            return true;
        }
    }
    return false;
}

void UITableView::layoutSubviews() {
    placeRefreshStrips();
}

void UITableView::didScrollByDragging() {
    const double offset = contentOffset().y;
    if (header_) {
        header_->fingerPulledBy(-offset);
    }
    if (footer_) {
        footer_->fingerPulledBy(offset - maximumContentOffset().y);
    }
}

void UITableView::didEndDragging() {
    if (header_) {
        header_->fingerLifted();
    }
    if (footer_) {
        footer_->fingerLifted();
    }
    keepRefreshingStripsInView();
}

void UITableView::keepRefreshingStripsInView() {
    UIEdgeInsets inset = contentInset();
    inset.top = isHeaderRefreshing() ? PullRefreshView::kPullDistance : 0;
    inset.bottom = isFooterRefreshing() ? PullRefreshView::kPullDistance : 0;
    setContentInset(inset);
}

void UITableView::addHeaderWithAction(PullRefreshView::Action action) {
    setAlwaysBounceVertical(true);
    if (!header_) {
        header_ = std::make_shared<PullDownRefreshHeader>();
        addSubview(header_);
    }
    header_->setAction(std::move(action));
    placeRefreshStrips();
}

void UITableView::addFooterWithAction(PullRefreshView::Action action) {
    setAlwaysBounceVertical(true);
    if (!footer_) {
        footer_ = std::make_shared<PullUpLoadMoreFooter>();
        addSubview(footer_);
    }
    footer_->setAction(std::move(action));
    placeRefreshStrips();
}

void UITableView::headerBeginRefreshing() {
    if (header_) {
        header_->beginRefreshing();
    }
    keepRefreshingStripsInView();
}

void UITableView::headerEndRefreshing() {
    if (header_) {
        header_->endRefreshing();
    }
    keepRefreshingStripsInView();
    if (!isDragging()) {
        settleContent();
    }
}

void UITableView::footerBeginRefreshing() {
    if (footer_) {
        footer_->beginRefreshing();
    }
    keepRefreshingStripsInView();
}

void UITableView::footerEndRefreshing() {
    if (footer_) {
        footer_->endRefreshing();
    }
    keepRefreshingStripsInView();
    if (!isDragging()) {
        settleContent();
    }
}

void UITableView::placeRefreshStrips() {
    const double width = frame().size.width;
    if (header_) {
        header_->setFrame(
            CGRectMake(0, -PullRefreshView::kPullDistance, width, PullRefreshView::kPullDistance));
    }
    if (footer_) {
        footer_->setFrame(CGRectMake(0, contentHeight(), width, PullRefreshView::kPullDistance));
    }
}

}  // namespace uikit
