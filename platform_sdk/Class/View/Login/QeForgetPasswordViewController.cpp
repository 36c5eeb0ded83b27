/*
 * Recovers an account in two requests. The code request sends account and phone and brings back a
 * token, kept in secret_; the recovery sends that token with the code the player typed, and its
 * reply leads to the reset dialog with the user's id. Both go through send, which puts up the
 * loading view, and the two httpRequest callbacks take it down. Without a token no recovery is
 * sent, so the code request has to succeed first.
 */
#include "platform_sdk/Class/View/Login/QeForgetPasswordViewController.h"

#include "platform_sdk/Class/API/HttpManager.h"
#include "platform_sdk/Class/Model/QGameData.h"
#include "platform_sdk/Class/Public/PublicKit.h"
#include "platform_sdk/Class/View/Login/QDialogSwitch.h"
#include "platform_sdk/Class/View/Login/QLoginCompletion.h"
#include "platform_sdk/Class/View/Login/QLoginDebugLine.h"
#include "platform_sdk/Class/View/Login/QRequestFieldText.h"
#include "platform_sdk/Class/View/Login/QeBulletinViewController.h"
#include "platform_sdk/Class/View/Login/QeLoginViewController.h"
#include "platform_sdk/Class/View/Login/QeResetPasswordViewController.h"
#include "runtime/foundation/RunLoop.h"

namespace {

constexpr int recoverRequest = 11;
constexpr int codeRequest = 12;

void alert(const std::string& message) {
    PublicKit::showSimpleAlertWithMessage(message, "提示");
}

// An empty field, or one that can't be sent because it holds the separator, gets the field's
// own prompt.
bool isUsable(const std::string& text) {
    // "" and "a|b" fail, while a lone space passes.
    return !text.empty() && QRequestFieldText::isJoinable(text);
}

}  // namespace

QeForgetPasswordViewController::~QeForgetPasswordViewController() {
    // Requests still under way would report to a controller that is gone, so they are cancelled
    // first.
    HttpManager::getInstance().cancelRequestsForHttpDelegate(this);
    if (isViewLoaded()) {
        std::static_pointer_cast<QForgetPasswordView>(view())->setDelegate(nullptr);
    }
}

void QeForgetPasswordViewController::loadView() {
    setView(std::make_shared<QForgetPasswordView>());
}

void QeForgetPasswordViewController::viewDidLoad() {
    secret_.clear();
    forgetPasswordView()->setDelegate(this);
}

void QeForgetPasswordViewController::viewWillAppear(bool animated) {
    // Runs at each appearance and hands the view userName_ again.
    forgetPasswordView()->setUserName(userName_);
}

void QeForgetPasswordViewController::forgetPasswordViewButtonClicked(QForgetPasswordView& view,
                                                                     uikit::UIButton& button) {
    switch (button.tag()) {
        case QForgetPasswordView::CodeTag:
            requestCode();
            break;
        case QForgetPasswordView::BackTag:
            QDialogSwitch::switchDialog(*this, std::make_shared<QeLoginViewController>());
            break;
        case QForgetPasswordView::ConfirmTag:
            recover();
            break;
        case QForgetPasswordView::ServiceTag:
            showContacts();
            break;
        default:
            break;
    }
}

void QeForgetPasswordViewController::showContacts() {
    std::string contacts;
    for (const QInfo& info : QGameData::shareInstance().service) {
        // One contact becomes its name, a tab, its number and a blank line. With no contacts the
        // text is empty, and the bulletin then leaves its view's text as it is.
        contacts += info.name + "\t" + info.number + "\n\n";
    }
    QDialogSwitch::switchDialog(
        *this, std::make_shared<QeBulletinViewController>(QeBulletinViewController::ContactsType, contacts));
}

// True means only that the request was taken; its outcome comes to the httpRequest callbacks, told
// apart by type. On false the loading view is taken down and the player alerted here.
bool QeForgetPasswordViewController::send(const std::string& value, int type, const std::string& debugLine) {
    qelDebugLine(debugLine);
    const auto dialog = forgetPasswordView();
    PublicKit::showLoadingView(dialog, "正在请求...");
    const auto self = std::static_pointer_cast<QeForgetPasswordViewController>(shared_from_this());
    if (HttpManager::getInstance().requestWithParaValue(value, self, type)) {
        return true;
    }
    PublicKit::hideLoadingView(dialog);
    alert(HttpManager::genericFailureMessage);
    return false;
}

// Stops at the first bad field, so the player sees one alert at a time.
bool QeForgetPasswordViewController::accountAndPhoneAreUsable(const std::string& name,
                                                              const std::string& phone) {
    if (!isUsable(name)) {
        alert("请输入帐号!");
        return false;
    }
    if (!isUsable(phone)) {
        alert("请输入绑定的手机号码!");
        return false;
    }
    return true;
}

void QeForgetPasswordViewController::requestCode() {
    const auto dialog = forgetPasswordView();
    const std::string name = dialog->userNameField()->text();
    const std::string phone = dialog->phoneField()->text();
    if (!accountAndPhoneAreUsable(name, phone)) {
        return;
    }
    // Account "ann" and phone "555" give "ann|555|0"; the server splits by position, so the order
    // is fixed.
    send(name + "|" + phone + "|0", codeRequest, "qelplay--请求获取验证码");
}

void QeForgetPasswordViewController::recover() {
    const auto dialog = forgetPasswordView();
    const std::string name = dialog->userNameField()->text();
    const std::string phone = dialog->phoneField()->text();
    const std::string code = dialog->codeField()->text();
    if (!accountAndPhoneAreUsable(name, phone)) {
        return;
    }
    if (!isUsable(code)) {
        alert("请输入验证码!");
        return;
    }
    // secret_ stays empty until a code request has brought a token, so a code typed without one
    // gets this prompt.
    if (secret_.empty()) {
        alert("请先获取验证码!");
        return;
    }
    // With code "1234" and token "abc" the value is "ann|555|1234|0|abc".
    send(name + "|" + phone + "|" + code + "|0|" + secret_, recoverRequest, "qelplay--请求找回密码");
}

void QeForgetPasswordViewController::httpRequestDataDidRequestWithData(const HttpRequestIdentifier& request,
                                                                       const foundation::Value& data,
                                                                       int type,
                                                                       const QNullableText& identifier) {
    PublicKit::hideLoadingView(view(), 1.0, data["message"].stringValue());
    // A new reply replaces the earlier token. A failed request doesn't get here, so it leaves the
    // old one in place and starts no count.
    if (type == codeRequest) {
        // Without a token the next recovery asks for a code again.
        secret_ = QLoginCompletion::replyText(data["secret"]).value_or("");
        forgetPasswordView()->codeButton()->startCount();
    } else if (type == recoverRequest) {
        const std::string userId = QLoginCompletion::replyText(data["uid"]).value_or("");
        const auto self = shared_from_this();
        // Holding self keeps this controller alive until the block has run, since switchDialog
        // needs it as the dialog to leave. The id is copied because the reply is only borrowed for
        // this call.
        foundation::RunLoop::main().postAfter(1.0, [self, userId] {
            auto reset = std::make_shared<QeResetPasswordViewController>();
            reset->setUserId(userId);
            QDialogSwitch::switchDialog(*self, reset);
        });
    }
}

void QeForgetPasswordViewController::httpRequestDidFailedWithMessage(
    const HttpRequestIdentifier& request, const std::string& message, int type,
    const HttpRequestIdentifier& requestIdentifier) {
    // The dialog stays open and secret_ is untouched, so the player can try again with the token
    // already held.
    alert(message);
    PublicKit::hideLoadingView(view());
}
