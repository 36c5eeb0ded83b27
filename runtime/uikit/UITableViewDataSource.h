#pragma once

#include <memory>

namespace uikit {

class UITableView;
class UITableViewCell;

struct NSIndexPath {
    int section = 0;
    int row = 0;
    bool operator==(const NSIndexPath&) const = default;
};

// Where a table's rows come from. Only the rows and their cells are required.
class UITableViewDataSource {
public:
    virtual ~UITableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(UITableView& tableView) { return 1; }
    virtual int tableViewNumberOfRowsInSection(UITableView& tableView, int section) = 0;
    virtual std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                            NSIndexPath indexPath) = 0;
};

}  // namespace uikit
