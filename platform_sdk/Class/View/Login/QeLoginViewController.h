/*
 * Declares the controller that joins the login view, its saved-account table and the HTTP layer by
 * serving as delegate to all three. The view is created and wired first, then each appearance
 * fills the state that the table callbacks read. A tap goes through loginViewButtonClicked to a
 * private step, and the answer to a login comes back through one of the two HTTP callbacks.
 */
#pragma once

#include <memory>

#include "platform_sdk/Class/API/HttpDelegate.h"
#include "platform_sdk/Class/View/Login/QLoginView.h"
#include "platform_sdk/Class/View/Login/QLoginViewDelegate.h"
#include "runtime/foundation/Value.h"
#include "runtime/uikit/UITableView.h"
#include "runtime/uikit/UIViewController.h"

// The login dialog: a saved account or a typed one, "记住密码", the saved-account list, and the
// ways to registration and recovery. A login the platform accepts is saved and reported to the
// game a second later, when the dialog ends.
class QeLoginViewController : public uikit::UIViewController,
                              public QLoginViewDelegate,
                              public HttpDelegate,
                              public uikit::UITableViewDataSource,
                              public uikit::UITableViewDelegate {
public:
    QeLoginViewController() = default;
    ~QeLoginViewController() override;

    std::string className() const override { return "QeLoginViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The cast is unchecked; it holds because loadView() installs a QLoginView. A different view
    // there would make this undefined behaviour.
    std::shared_ptr<QLoginView> loginView() { return std::static_pointer_cast<QLoginView>(view()); }
    bool isPasswordRemembered() const { return isPasswordRemembered_; }
    bool isUserListOpen() const { return isUserListOpen_; }

    void loginViewButtonClicked(QLoginView& view, uikit::UIButton& button) override;

    void httpRequestDataDidRequestWithData(const HttpRequestIdentifier& request,
                                           const foundation::Value& data, int type,
                                           const QNullableText& identifier) override;
    void httpRequestDidFailedWithMessage(const HttpRequestIdentifier& request, const std::string& message,
                                         int type, const HttpRequestIdentifier& requestIdentifier) override;

    int tableViewNumberOfRowsInSection(uikit::UITableView& tableView, int section) override;
    std::shared_ptr<uikit::UITableViewCell> tableViewCellForRowAtIndexPath(
        uikit::UITableView& tableView, uikit::NSIndexPath indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(uikit::UITableView& tableView,
                                                           uikit::NSIndexPath indexPath) override {
        // Must equal the 40 per account in toggleUserList(), or the open list would cut rows off
        // or leave a gap.
        return 40;
    }
    void tableViewDidSelectRowAtIndexPath(uikit::UITableView& tableView,
                                          uikit::NSIndexPath indexPath) override;

protected:
    void loadView() override;

private:
    void initializeViewByUserDefaults();
    void toggleUserList();
    void login();

    // Copy of the saved accounts, renewed on each appearance; table row n shows element n.
    foundation::Array localUserArray_;
    // Replaced from the user defaults on each appearance and written back after an accepted login.
    bool isPasswordRemembered_ = true;
    bool isUserListOpen_ = false;
};
