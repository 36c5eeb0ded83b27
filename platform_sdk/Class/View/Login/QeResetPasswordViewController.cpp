/*
 * Sends the new password for the account whose id was set beforehand, then returns to the login
 * dialog. The view's button leads to the length checks and the request; a success shows the
 * server's message and changes dialogs a second later, while a failure leaves this dialog open for
 * another try. userId_ has to be set before the button is used, because it is read when the
 * request is put together.
 */
#include "platform_sdk/Class/View/Login/QeResetPasswordViewController.h"

#include "platform_sdk/Class/API/HttpManager.h"
#include "platform_sdk/Class/Public/PublicKit.h"
#include "platform_sdk/Class/View/Login/QDialogSwitch.h"
#include "platform_sdk/Class/View/Login/QLoginDebugLine.h"
#include "platform_sdk/Class/View/Login/QRequestFieldText.h"
#include "platform_sdk/Class/View/Login/QeLoginViewController.h"
#include "runtime/foundation/RunLoop.h"
#include "runtime/uikit/NSRange.h"

namespace {

// Only a success of this type leads back to the login dialog.
constexpr int newPasswordRequest = 13;

}  // namespace

QeResetPasswordViewController::~QeResetPasswordViewController() {
    HttpManager::getInstance().cancelRequestsForHttpDelegate(this);
    if (isViewLoaded()) {
        std::static_pointer_cast<QResetPasswordView>(view())->setDelegate(nullptr);
    }
}

void QeResetPasswordViewController::loadView() {
    setView(std::make_shared<QResetPasswordView>());
}

void QeResetPasswordViewController::viewDidLoad() {
    resetPasswordView()->setDelegate(this);
}

void QeResetPasswordViewController::resetPasswordViewButtonClicked(QResetPasswordView& view,
                                                                   uikit::UIButton& button) {
    const std::string password = view.passwordField()->text();
    // Both checks are titled; only the server's refusal below comes untitled.
    if (password.empty()) {
        PublicKit::showSimpleAlertWithMessage("请输入新密码!", "提示");
        return;
    }
    // Counted in UTF-16 units like the login dialog's check, with the same limits, so a password
    // set here can be typed there.
    const std::size_t length = uikit::utf16Length(password);
    if (length < 6 || length > 20 || !QRequestFieldText::isJoinable(password)) {
        PublicKit::showSimpleAlertWithMessage("密码长度在6-20之间。", "提示");
        return;
    }
    qelDebugLine("qelplay--请求修改密码");
    const auto dialog = resetPasswordView();
    PublicKit::showLoadingView(dialog, "正在请求...");
    const auto self = std::static_pointer_cast<QeResetPasswordViewController>(shared_from_this());
    // The id comes first and the bar separates the two: id "42" with password "secret1" is sent as
    // "42|secret1".
    if (!HttpManager::getInstance().requestWithParaValue(userId_ + "|" + password, self,
                                                         newPasswordRequest)) {
        PublicKit::hideLoadingView(dialog);
        PublicKit::showSimpleAlertWithMessage(HttpManager::genericFailureMessage, "");
    }
}

void QeResetPasswordViewController::httpRequestDataDidRequestWithData(const HttpRequestIdentifier& request,
                                                                      const foundation::Value& data, int type,
                                                                      const QNullableText& identifier) {
    if (type != newPasswordRequest) {
        return;
    }
    PublicKit::hideLoadingView(view(), 1.0, data["message"].stringValue());
    const auto self = shared_from_this();
    // The lambda holds a shared_ptr, so the controller still exists when the timer fires even if
    // its other owners have let go. The delay equals the one given to hideLoadingView above, which
    // leaves the message its second before the dialog changes.
    foundation::RunLoop::main().postAfter(
        1.0, [self] { QDialogSwitch::switchDialog(*self, std::make_shared<QeLoginViewController>()); });
}

void QeResetPasswordViewController::httpRequestDidFailedWithMessage(
    const HttpRequestIdentifier& request, const std::string& message, int type,
    const HttpRequestIdentifier& requestIdentifier) {
    // The type isn't tested, so any failed request handed to this delegate is alerted and takes
    // down the loading view.
    PublicKit::showSimpleAlertWithMessage(message, "");
    PublicKit::hideLoadingView(view());
}
