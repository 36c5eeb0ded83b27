#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/uikit/PullDownRefreshHeader.h"
#include "runtime/uikit/PullUpLoadMoreFooter.h"
#include "runtime/uikit/UIScrollView.h"
#include "runtime/uikit/UITableViewCell.h"
#include "runtime/uikit/UITableViewDataSource.h"
#include "runtime/uikit/UITableViewDelegate.h"

namespace uikit {

// A list of rows. Headless, it realises every row on reloadData (a device builds the visible
// ones): section headers and cells are asked of the delegate and data source, stacked at the
// table's width and laid out, so tests read them all. The data source and delegate are not
// owned; their owner clears them.
class UITableView : public UIScrollView {
public:
    explicit UITableView(CGRect frame = {}) : UIScrollView(frame) {}

    UITableViewDataSource* dataSource() const { return dataSource_; }
    void setDataSource(UITableViewDataSource* dataSource) { dataSource_ = dataSource; }
    UITableViewDelegate* delegate() const { return delegate_; }
    void setDelegate(UITableViewDelegate* delegate) { delegate_ = delegate; }
    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height) { rowHeight_ = height; }
    // Below the last row; an empty view there keeps a short list from drawing empty rows' lines.
    const std::shared_ptr<UIView>& tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(std::shared_ptr<UIView> view);

    void reloadData();
    // The realised cells of section 0..n, in order.
    const std::vector<std::shared_ptr<UITableViewCell>>& visibleCells() const { return cells_; }
    // The realised header of the section, or null when it has none.
    std::shared_ptr<UIView> headerViewForSection(int section) const;
    // The height of the headers, rows and footer view stacked: the content size's height.
    double contentHeight() const { return contentSize().height; }
    // No cell is kept for reuse: every row gets a fresh one.
    std::shared_ptr<UITableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier) {
        return nullptr;
    }
    void deselectRowAtIndexPath(NSIndexPath indexPath, bool animated) {}
    // What a tap on the row does: the delegate hears of it. Nothing for a row the table lacks.
    void selectRowForTesting(NSIndexPath indexPath);
    // A finger lifted on one of the table's cells selects its row; false for a cell not its own.
    bool selectRowOfCell(const UITableViewCell& cell);
    // A new width moves the refresh strips along.
    void layoutSubviews() override;

    // The pull-to-refresh strips; adding one again replaces its action. The action runs on the
    // main run loop when a finger releases the strip or the owner begins refreshing. A table with
    // a strip can be pulled however short its rows are.
    void addHeaderWithAction(PullRefreshView::Action action);
    void addFooterWithAction(PullRefreshView::Action action);
    // Null until added.
    const std::shared_ptr<PullDownRefreshHeader>& header() const { return header_; }
    const std::shared_ptr<PullUpLoadMoreFooter>& footer() const { return footer_; }
    // Nothing without the strip.
    void headerBeginRefreshing();
    void headerEndRefreshing();
    void footerBeginRefreshing();
    void footerEndRefreshing();
    bool isHeaderRefreshing() const { return header_ && header_->isRefreshing(); }
    bool isFooterRefreshing() const { return footer_ && footer_->isRefreshing(); }

protected:
    // A finger dragging the rows past the top pulls the header strip out, past the bottom the
    // footer strip; lifted, it releases them.
    void didScrollByDragging() override;
    void didEndDragging() override;

private:
    // The header strip above the rows, the footer strip below everything.
    void placeRefreshStrips();
    // A refreshing strip stays in view where a finger released it, until its refreshing ends.
    void keepRefreshingStripsInView();

    UITableViewDataSource* dataSource_ = nullptr;
    UITableViewDelegate* delegate_ = nullptr;
    double rowHeight_ = 44;
    std::shared_ptr<UIView> tableFooterView_;
    std::vector<std::shared_ptr<UITableViewCell>> cells_;
    std::vector<NSIndexPath> cellIndexPaths_;
    std::vector<std::shared_ptr<UIView>> sectionHeaders_;
    std::shared_ptr<PullDownRefreshHeader> header_;
    std::shared_ptr<PullUpLoadMoreFooter> footer_;
};

}  // namespace uikit
