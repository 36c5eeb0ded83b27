#pragma once

#include <optional>

#include "runtime/uikit/UITableViewDataSource.h"

namespace uikit {

// What a table tells and asks beside its rows; every method is optional.
class UITableViewDelegate {
public:
    virtual ~UITableViewDelegate() = default;
    // Nothing: the table's rowHeight.
    virtual std::optional<double> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                                   NSIndexPath indexPath) {
        return std::nullopt;
    }
    virtual void tableViewDidSelectRowAtIndexPath(UITableView& tableView, NSIndexPath indexPath) {}
};

}  // namespace uikit
