#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/uikit/UIImageView.h"
#include "runtime/uikit/UILabel.h"
#include "runtime/uikit/UITableView.h"
#include "runtime/uikit/UIViewController.h"

// The account centre's "账户" page: who is signed in, and the rows that open the change-password
// and phone-binding screens on the navigation container.
class QeAccountViewController : public uikit::UIViewController,
                                public uikit::UITableViewDataSource,
                                public uikit::UITableViewDelegate {
public:
    // Makes the screen a row opens; the phone maker is told whether the phone is to be bound
    // (no phone stored yet) or unbound.
    struct ScreenMakers {
        std::function<std::shared_ptr<uikit::UIViewController>()> changePassword;
        std::function<std::shared_ptr<uikit::UIViewController>(bool phoneBinding)> bindingPhone;
    };

    explicit QeAccountViewController(ScreenMakers makers = {});
    ~QeAccountViewController() override;

    std::string className() const override { return "QeAccountViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int tableViewNumberOfRowsInSection(uikit::UITableView& tableView, int section) override;
    std::shared_ptr<uikit::UITableViewCell> tableViewCellForRowAtIndexPath(
        uikit::UITableView& tableView, uikit::NSIndexPath indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(uikit::UITableView& tableView,
                                                           uikit::NSIndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(uikit::UITableView& tableView,
                                          uikit::NSIndexPath indexPath) override;

    const std::shared_ptr<uikit::UILabel>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<uikit::UITableView>& tableView() const { return tableView_; }

private:
    ScreenMakers makers_;
    std::shared_ptr<uikit::UIView> header_;
    std::shared_ptr<uikit::UIImageView> avatar_;
    std::shared_ptr<uikit::UILabel> nameLabel_;
    std::shared_ptr<uikit::UITableView> tableView_;
};
