#include "platform_sdk/Class/View/Login/QeLoginViewController.h"

#include <regex>

#include "platform_sdk/Class/API/HttpManager.h"
#include "platform_sdk/Class/Model/QUser.h"
#include "platform_sdk/Class/Public/PublicKit.h"
#include "platform_sdk/Class/View/Login/QDialogSwitch.h"
#include "platform_sdk/Class/View/Login/QLoginCompletion.h"
#include "platform_sdk/Class/View/Login/QLoginDebugLine.h"
#include "platform_sdk/Class/View/Login/QRequestFieldText.h"
#include "platform_sdk/Class/View/Login/QeForgetPasswordViewController.h"
#include "platform_sdk/Class/View/Login/QeRegisterViewController.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/UserDefaults.h"
#include "runtime/uikit/NSRange.h"
#include "runtime/uikit/UIScreen.h"

namespace {

// Sent with the request and compared with type in both callbacks, so that an answer of another
// kind changes nothing here.
constexpr int loginRequest = 0;

void alert(const std::string& message) {
    PublicKit::showSimpleAlertWithMessage(message, "提示");
}

}  // namespace

QeLoginViewController::~QeLoginViewController() {
    HttpManager::getInstance().cancelRequestsForHttpDelegate(this);
    // The view and its table can outlive this controller if something else holds them, so their
    // raw pointers to it are cleared. The test keeps the destructor from loading a view merely to
    // detach from it.
    if (isViewLoaded()) {
        const auto dialog = std::static_pointer_cast<QLoginView>(view());
        dialog->setDelegate(nullptr);
        dialog->userListView()->setDataSource(nullptr);
        dialog->userListView()->setDelegate(nullptr);
    }
}

void QeLoginViewController::loadView() {
    setView(std::make_shared<QLoginView>(uikit::UIScreen::mainScreen().bounds()));
}

void QeLoginViewController::viewDidLoad() {
    const auto dialog = loginView();
    dialog->setDelegate(this);
    dialog->userListView()->setDataSource(this);
    dialog->userListView()->setDelegate(this);
}

void QeLoginViewController::viewWillAppear(bool animated) {
    // Runs on each appearance, so text left in the fields gives way to the saved account. The list
    // is then closed at height 0, in step with the flag.
    initializeViewByUserDefaults();
    isUserListOpen_ = false;
    loginView()->setOpensUserList(false, 0);
}

void QeLoginViewController::initializeViewByUserDefaults() {
    // An absent key means the box is ticked.
    isPasswordRemembered_ =
        !foundation::UserDefaults::standard().boolForKey(QLoginCompletion::notRememberPasswordKey);
    const auto dialog = loginView();
    dialog->setChecksRememberButton(isPasswordRemembered_);
    localUserArray_ = QUser::getNewUserList();
    // With nothing saved both fields are emptied, and the return keeps element 0 from being read
    // in an empty array.
    if (localUserArray_.size() == 0) {
        dialog->fillTextfieldWithUserName("", "");
        return;
    }
    const foundation::Value& newest = localUserArray_[0];
    // The name is filled in even when the box is unticked; only the password is then left blank.
    dialog->fillTextfieldWithUserName(newest["username"].stringValue(),
                                      isPasswordRemembered_ ? newest["password"].stringValue() : "");
}

void QeLoginViewController::loginViewButtonClicked(QLoginView& view, uikit::UIButton& button) {
    switch (button.tag()) {
        case QLoginView::RememberTag:
            // Only the flag and the tick change here. The choice reaches the user defaults when a
            // login succeeds, so an abandoned dialog leaves the stored setting as it was.
            isPasswordRemembered_ = !isPasswordRemembered_;
            view.setChecksRememberButton(isPasswordRemembered_);
            break;
        case QLoginView::ForgetTag: {
            auto recovery = std::make_shared<QeForgetPasswordViewController>();
            recovery->setUserName(view.currentUserNameText());
            QDialogSwitch::switchDialog(*this, recovery);
            break;
        }
        case QLoginView::RegisterTag:
            QDialogSwitch::switchDialog(*this, std::make_shared<QeRegisterViewController>());
            break;
        case QLoginView::LoginTag:
            login();
            break;
        case QLoginView::UserListTag:
            toggleUserList();
            break;
        default:
            break;
    }
}

void QeLoginViewController::toggleUserList() {
    isUserListOpen_ = !isUserListOpen_;
    const auto dialog = loginView();
    const std::size_t accounts = localUserArray_.size();
    // Each row takes 40 and at most three are shown: 2 accounts give 80, 3 give 120, and 5 still
    // give 120. The limit must agree with tableViewNumberOfRowsInSection and the 40 with the row
    // height in the header.
    dialog->setOpensUserList(isUserListOpen_, accounts < 4 ? 40.0 * static_cast<double>(accounts) : 120.0);
    if (isUserListOpen_) {
        dialog->userListView()->reloadData();
    }
}

void QeLoginViewController::login() {
    const auto dialog = loginView();
    const std::string name = dialog->currentUserNameText();
    const std::string password = dialog->currentPasswordText();
    // One letter or digit, then 5 to 19 letters, digits or underscores: "7abcde" passes, while
    // "abcde" is too short and "_abcde" starts wrongly. An empty name fails here too, so it needs
    // no check of its own. Being static, the pattern is compiled once.
    static const std::regex namePattern("^[a-zA-Z0-9][a-zA-Z0-9_]{5,19}$");
    if (!std::regex_match(name, namePattern)) {
        alert("账号必须以字母或者数字开头，长度在6-20之间，只能包含字符、数字和下划线！");
        return;
    }
    if (password.empty()) {
        alert("请输入密码！");
        return;
    }
    const std::size_t length = uikit::utf16Length(password);
    // The length is in UTF-16 units, not bytes: six common Chinese characters take 18 bytes in
    // UTF-8 but count as 6. A password that isJoinable refuses gets the same message as one of the
    // wrong length.
    if (length < 6 || length > 20 || !QRequestFieldText::isJoinable(password)) {
        alert("密码长度应在6-20之间！");
        return;
    }
    qelDebugLine("qelplay--请求登录");
    PublicKit::showLoadingView(dialog, "正在请求...");
    // shared_from_this() needs the controller to be owned by a shared_ptr already, as it is when
    // the factory makes it; otherwise it throws.
    const auto self = std::static_pointer_cast<QeLoginViewController>(shared_from_this());
    // A false return is handled on the spot: the loading view put up above is taken down with the
    // generic message.
    if (!HttpManager::getInstance().requestWithParaValue(name + "|" + password, self, loginRequest)) {
        foundation::Log::line("登录失败");
        PublicKit::hideLoadingView(dialog, 1.0, HttpManager::genericFailureMessage);
    }
}

void QeLoginViewController::httpRequestDataDidRequestWithData(const HttpRequestIdentifier& request,
                                                              const foundation::Value& data, int type,
                                                              const QNullableText& identifier) {
    if (type != loginRequest) {
        return;
    }
    if (!QLoginCompletion::namesAccount(data)) {
        httpRequestDidFailedWithMessage(request, HttpManager::genericFailureMessage, type, request);
        return;
    }
    QLoginCompletion::storeUser(data, loginView()->currentPasswordText(), isPasswordRemembered_);
    foundation::UserDefaults::standard().setObject(!isPasswordRemembered_,
                                                   QLoginCompletion::notRememberPasswordKey);
    foundation::UserDefaults::standard().synchronize();
    QLoginCompletion::markPrizePacks(false);
    QLoginCompletion::reportBasicLog("2", "请求统计登录成功", "请求统计登录失败");
    QLoginCompletion::reportLoginWindowClosed();
    PublicKit::hideLoadingView(view(), 1.0, data["message"].stringValue());
    QLoginCompletion::finishAfterDelay(shared_from_this());
}

void QeLoginViewController::httpRequestDidFailedWithMessage(const HttpRequestIdentifier& request,
                                                            const std::string& message, int type,
                                                            const HttpRequestIdentifier& requestIdentifier) {
    if (type != loginRequest) {
        return;
    }
    PublicKit::hideLoadingView(view(), 1.0, message);
    foundation::Log::line("登录失败");
}

int QeLoginViewController::tableViewNumberOfRowsInSection(uikit::UITableView& tableView, int section) {
    const std::size_t accounts = localUserArray_.size();
    // The list offers the first three accounts at most; with 5 saved, the last two get no row.
    return accounts < 4 ? static_cast<int>(accounts) : 3;
}

std::shared_ptr<uikit::UITableViewCell> QeLoginViewController::tableViewCellForRowAtIndexPath(
    uikit::UITableView& tableView, uikit::NSIndexPath indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier("SelectionCell");
    if (!cell) {
        cell =
            std::make_shared<uikit::UITableViewCell>(uikit::UITableViewCellStyle::Default, "SelectionCell");
    }
    cell->setSelectionStyle(uikit::UITableViewCellSelectionStyle::Gray);
    // A reused cell still carries the text of its former row, so the name is set whether the cell
    // is new or not.
    cell->textLabel()->setText(
        localUserArray_[static_cast<std::size_t>(indexPath.row)]["username"].stringValue());
    return cell;
}

void QeLoginViewController::tableViewDidSelectRowAtIndexPath(uikit::UITableView& tableView,
                                                             uikit::NSIndexPath indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= localUserArray_.size()) {
        return;
    }
    const foundation::Value& account = localUserArray_[row];
    loginView()->fillTextfieldWithUserName(account["username"].stringValue(),
                                           account["password"].stringValue());
    // A row can be tapped only while the list is open, so toggling closes it.
    toggleUserList();
}
