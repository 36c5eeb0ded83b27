#include "platform_sdk/Class/View/AccountCenter/QeChangePasswordViewController.h"

#include "platform_sdk/Class/API/HttpManager.h"
#include "platform_sdk/Class/Model/QUser.h"
#include "platform_sdk/Class/Public/PublicKit.h"
#include "platform_sdk/Class/View/AccountCenter/QAcceptedAccountChange.h"
#include "platform_sdk/Class/View/AccountCenter/QAccountCenterForm.h"
#include "platform_sdk/Class/View/Common/QScreenLook.h"
#include "platform_sdk/Class/View/Login/QLoginDebugLine.h"
#include "platform_sdk/Class/View/Login/QRequestFieldText.h"
#include "platform_sdk/Class/View/Login/QSingleByteInputFilter.h"
#include "runtime/uikit/NSRange.h"
#include "runtime/uikit/UIGestureRecognizer.h"
#include "runtime/uikit/UINavigationController.h"

namespace {

// Gives one bullet per UTF-16 unit, the same measure commitButtonPressedDown takes of a new
// password, so "abc123" becomes six bullets. No password gives an empty text.
std::string masked(const QNullableText& password) {
    std::string bullets;
    for (std::size_t count = password ? uikit::utf16Length(*password) : 0; count > 0; --count) {
        bullets += "•";
    }
    return bullets;
}

}  // namespace

QeChangePasswordViewController::~QeChangePasswordViewController() {
    QAccountCenterForm::releaseFields({userNameTextField_, oldPasswordTextField_, newPasswordTextField_});
}

void QeChangePasswordViewController::viewDidLoad() {
    navigationItem().title = "修改密码";
    QAccountCenterForm::prepareScreen(*this);
    const auto root = view();
    const double width = root->bounds().size.width;
    const QUser& user = QUser::shareInstance();

    userNameTextField_ = QAccountCenterForm::addAccountRow(*root, this);

    const auto oldPasswordRow = QAccountCenterForm::addRow(*root, 79, true);
    oldPasswordTextField_ =
        QAccountCenterForm::addField(*oldPasswordRow, uikit::CGRectMake(16, 0, width - 16, 43), this);
    // The current password is never shown in clear.
    oldPasswordTextField_->setText("密码：" + masked(user.password));
    oldPasswordTextField_->setEnabled(false);
    oldPasswordTextField_->setTextColor(QScreenLook::accountTextColor());
    oldPasswordTextField_->setClearButtonMode(uikit::UITextFieldViewMode::WhileEditing);

    const auto newPasswordRow = QAccountCenterForm::addRow(*root, 123, true);
    newPasswordTextField_ =
        QAccountCenterForm::addField(*newPasswordRow, uikit::CGRectMake(16, 0, width - 16, 43), this);
    newPasswordTextField_->setPlaceholder("输入新密码（6-20位）");
    newPasswordTextField_->setSecureTextEntry(true);
    newPasswordTextField_->setClearButtonMode(uikit::UITextFieldViewMode::WhileEditing);

    for (const auto& field : {userNameTextField_, oldPasswordTextField_, newPasswordTextField_}) {
        field->setReturnKeyType(uikit::UIReturnKeyType::Next);
    }

    commitButton_ = QAccountCenterForm::addCommitButton(*root);
    commitButton_->setTitle("确 定");
    commitButton_->addTouchUpInsideAction([this](uikit::UIButton&) { commitButtonPressedDown(); });

    root->addGestureRecognizer(std::make_shared<uikit::UITapGestureRecognizer>(
        [this](uikit::UIGestureRecognizer&) { hideKeyBoard(); }));
}

void QeChangePasswordViewController::viewDidAppear(bool) {
    QAccountCenterForm::showContainerBackButton(*this);
}

void QeChangePasswordViewController::hideKeyBoard() {
    view();  // the fields exist only with the view
    oldPasswordTextField_->resignFirstResponder();
    newPasswordTextField_->resignFirstResponder();
}

// The filter sees just the replacement text, so field and range play no part. The length is left
// to commitButtonPressedDown, which can judge the whole password.
bool QeChangePasswordViewController::textFieldShouldChangeCharactersInRange(uikit::UITextField&,
                                                                            uikit::NSRange,
                                                                            const std::string& replacement) {
    return QSingleByteInputFilter::acceptsReplacement(replacement);
}

// Fields are told apart by address. The account field matches neither branch, so Return there
// moves no focus.
bool QeChangePasswordViewController::textFieldShouldReturn(uikit::UITextField& textField) {
    if (&textField == oldPasswordTextField_.get()) {
        newPasswordTextField_->becomeFirstResponder();
    } else if (&textField == newPasswordTextField_.get()) {
        commitButtonPressedDown();
    }
    return true;
}

void QeChangePasswordViewController::commitButtonPressedDown() {
    view();  // the fields exist only with the view
    const std::string password = newPasswordTextField_->text();
    const std::size_t length = uikit::utf16Length(password);
    // A "|" would shift the server's fields and come back cut from the saved account: it gets
    // the length rule's alert, as a password the platform can't take.
    if (length < 6 || length > 20 || !QRequestFieldText::isJoinable(password)) {
        QAccountCenterForm::alert("密码长度必须在6-20之间！");
        return;
    }
    const QUser& user = QUser::shareInstance();
    if (user.password && *user.password == password) {
        QAccountCenterForm::alert("新密码和旧密码不能相同！");
        return;
    }
    hideKeyBoard();
    qelDebugLine("qelplay--请求修改密码");
    uikit::UIViewController* container = navigationController();
    sentFromContainer_ =
        container != nullptr ? container->weak_from_this() : std::weak_ptr<UIViewController>();
    const auto root = view();
    PublicKit::showLoadingView(root, "正在请求...");
    const auto self = std::static_pointer_cast<QeChangePasswordViewController>(shared_from_this());
    const std::string value =
        describe(user.uid) + "|" + describe(user.name) + "|" + describe(user.password) + "|" + password;
    const auto apply = [uid = user.uid, name = user.name, password](const foundation::Value&) {
        QUser& current = QUser::shareInstance();
        // Another account may have logged in meanwhile: its session keeps its own password.
        if (current.uid == uid) {
            current.password = password;
        }
        if (name) {
            QUser::updateLoginUser(*name, password);
        }
    };
    if (!QAcceptedAccountChange::send(value, changePasswordRequest, apply, self)) {
        fail(HttpManager::genericFailureMessage);
    }
}

// Compares identities: the container noted at sending against the present one. If the noted
// container is gone, lock() gives null, which matches only a screen that has no container now.
bool QeChangePasswordViewController::isWhereItSent() const {
    return sentFromContainer_.lock().get() == navigationController();
}

void QeChangePasswordViewController::fail(const std::string& message) {
    QAccountCenterForm::hideAllLoadingViews(view());
    QAccountCenterForm::alert(message);
}

void QeChangePasswordViewController::httpRequestDataDidRequestWithData(const HttpRequestIdentifier&,
                                                                       const foundation::Value& data,
                                                                       int type, const QNullableText&) {
    if (type != changePasswordRequest || !isWhereItSent()) {
        return;
    }
    // A reply that is not the platform's object can't confirm the change: the password stays.
    if (!data.isDictionary()) {
        fail(HttpManager::genericFailureMessage);
        return;
    }
    PublicKit::hideLoadingView(view(), 1.0, data["message"].stringValue());
    QAccountCenterForm::popAfterDelay(shared_from_this(), 1.2);
}

// The type is not looked at, as this screen sends a single kind of request. A failure for a screen
// that has left its container is dropped without an alert.
void QeChangePasswordViewController::httpRequestDidFailedWithMessage(const HttpRequestIdentifier&,
                                                                     const std::string& message, int,
                                                                     const HttpRequestIdentifier&) {
    if (!isWhereItSent()) {
        return;
    }
    fail(message);
}
