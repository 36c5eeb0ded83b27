#pragma once

#include <memory>
#include <string>

#include "platform_sdk/Class/View/Login/QLoginBaseView.h"
#include "platform_sdk/Class/View/Login/QLoginViewDelegate.h"
#include "runtime/uikit/UITableView.h"

// The login dialog: account and password rows, the saved-account list under the account row,
// "记住密码", "忘记密码", "一键注册" and "快速登录".
class QLoginView : public QLoginBaseView {
public:
    enum Tag { RememberTag = 0, ForgetTag = 1, RegisterTag = 2, LoginTag = 3, UserListTag = 4 };

    explicit QLoginView(uikit::CGRect frame = {});

    void setDelegate(QLoginViewDelegate* delegate) { delegate_ = delegate; }
    // Opening turns the list button's arrow over and gives the list the height; closing turns
    // it back and folds the list (0.3 s).
    void setOpensUserList(bool opens, double height);
    void setChecksRememberButton(bool checks);
    void fillTextfieldWithUserName(const std::string& userName, const std::string& password);
    std::string currentUserNameText() const { return userNameField_->text(); }
    std::string currentPasswordText() const { return passwordField_->text(); }

    // The list folds at every layout, as the dialog has always done.
    void layoutSubviews() override;

    const std::shared_ptr<uikit::UITextField>& userNameField() const { return userNameField_; }
    const std::shared_ptr<uikit::UITextField>& passwordField() const { return passwordField_; }
    const std::shared_ptr<uikit::UITableView>& userListView() const { return userListView_; }
    const std::shared_ptr<uikit::UIButton>& userListButton() const { return userListButton_; }
    const std::shared_ptr<uikit::UIButton>& rememberButton() const { return rememberButton_; }

protected:
    void buttonClicked(uikit::UIButton& button) override;

private:
    QLoginViewDelegate* delegate_ = nullptr;
    std::shared_ptr<uikit::UITextField> userNameField_;
    std::shared_ptr<uikit::UITextField> passwordField_;
    std::shared_ptr<uikit::UIButton> userListButton_;
    std::shared_ptr<uikit::UIButton> rememberButton_;
    std::shared_ptr<uikit::UITableView> userListView_;
};
