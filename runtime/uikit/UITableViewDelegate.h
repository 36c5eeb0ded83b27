#pragma once

#include <memory>
#include <optional>

#include "runtime/uikit/UITableViewDataSource.h"

namespace uikit {

class UIView;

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
    // A view above the section's rows; nothing: no header.
    virtual std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, int section) {
        return nullptr;
    }
    // Nothing: UIKit's plain-style height when there is a header view, else none.
    virtual std::optional<double> tableViewHeightForHeaderInSection(UITableView& tableView, int section) {
        return std::nullopt;
    }
};

}  // namespace uikit
