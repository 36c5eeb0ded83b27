#include "platform_sdk/Class/View/Login/QeRegisterViewController.h"

#include <regex>

#include "platform_sdk/Class/API/HttpManager.h"
#include "platform_sdk/Class/Public/PublicKit.h"
#include "platform_sdk/Class/View/Login/QDialogSwitch.h"
#include "platform_sdk/Class/View/Login/QLoginCompletion.h"
#include "platform_sdk/Class/View/Login/QLoginDebugLine.h"
#include "platform_sdk/Class/View/Login/QRequestFieldText.h"
#include "platform_sdk/Class/View/Login/QSecureRandom.h"
#include "platform_sdk/Class/View/Login/QeBulletinViewController.h"
#include "platform_sdk/Class/View/Login/QeLoginViewController.h"
#include "runtime/uikit/NSRange.h"

namespace {

// Goes out with the request and comes back as type, by which the callbacks know their own answer.
constexpr int registerRequest = 10;

void alert(const std::string& message) {
    PublicKit::showSimpleAlertWithMessage(message, "提示");
}

}  // namespace

QeRegisterViewController::~QeRegisterViewController() {
    HttpManager::getInstance().cancelRequestsForHttpDelegate(this);
    if (isViewLoaded()) {
        std::static_pointer_cast<QRegisterView>(view())->setDelegate(nullptr);
    }
}

void QeRegisterViewController::loadView() {
    setView(std::make_shared<QRegisterView>());
}

void QeRegisterViewController::viewDidLoad() {
    // Set once per loaded view, so a tick the player removes stays removed when the dialog appears
    // again.
    isAgree_ = true;
    registerView()->setDelegate(this);
}

void QeRegisterViewController::viewWillAppear(bool animated) {
    const auto dialog = registerView();
    // Each appearance draws a new name and password and overwrites whatever the fields held.
    dialog->userNameField()->setText(generatedUserName());
    dialog->passwordField()->setText(generatedPassword());
    dialog->setChecksAgreeButton(isAgree_);
}

std::string QeRegisterViewController::generatedUserName() {
    static constexpr const char* letters = "abcdefghijklmnopqrstuvwxyz";
    static constexpr const char* lettersAndDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
    // One letter, nine digits and one more character make 11, as in "k482915037x". That fits the
    // pattern in confirm(), which wants a letter first and 5 to 19 characters after it.
    std::string name(1, letters[QSecureRandom::numberBetween(0, 25)]);
    name += std::to_string(QSecureRandom::numberBetween(100000000, 999999999));
    // The table has 10 digits and 26 letters, so 35 is its last index; a change to the table needs
    // a change to this bound.
    name.push_back(lettersAndDigits[QSecureRandom::numberBetween(0, 35)]);
    return name;
}

std::string QeRegisterViewController::generatedPassword() {
    // The range starts at 100000 so that the number always has six digits, the least that
    // confirm() accepts.
    return std::to_string(QSecureRandom::numberBetween(100000, 999999));
}

void QeRegisterViewController::registerViewButtonClicked(QRegisterView& view, uikit::UIButton& button) {
    switch (button.tag()) {
        case QRegisterView::AgreeTag:
            isAgree_ = !isAgree_;
            view.setChecksAgreeButton(isAgree_);
            break;
        case QRegisterView::AgreementTag:
            QDialogSwitch::switchDialog(
                *this, std::make_shared<QeBulletinViewController>(QeBulletinViewController::AgreementType));
            break;
        case QRegisterView::BackTag:
            QDialogSwitch::switchDialog(*this, std::make_shared<QeLoginViewController>());
            break;
        case QRegisterView::ConfirmTag:
            confirm();
            break;
        default:
            break;
    }
}

void QeRegisterViewController::confirm() {
    const auto dialog = registerView();
    const std::string name = dialog->userNameField()->text();
    const std::string password = dialog->passwordField()->text();
    // Stricter than the login dialog, which also lets a digit come first: "7abcde" may log in but
    // can't be registered here.
    static const std::regex namePattern("^[a-zA-Z][a-zA-Z0-9_]{5,19}$");
    // The checks run in a fixed order and each returns, so the player sees one alert at a time,
    // the agreement's before any about the fields.
    if (!isAgree_) {
        alert("请同意QelPlay用户服务协议!");
        return;
    }
    // The pattern below would refuse an empty name as well; this test comes first to give it its
    // own message.
    if (name.empty()) {
        alert("请输入帐号!");
        return;
    }
    if (!std::regex_match(name, namePattern)) {
        alert("账号必须以字母开头，长度在6-20之间，只能包含字符、数字和下划线！");
        return;
    }
    if (password.empty()) {
        alert("请输入密码!");
        return;
    }
    const std::size_t length = uikit::utf16Length(password);
    // Same bounds as in the login dialog, counted in UTF-16 units, so a password accepted here
    // also passes the check there.
    if (length < 6 || length > 20 || !QRequestFieldText::isJoinable(password)) {
        alert("密码长度应在6-20之间！");
        return;
    }
    qelDebugLine("qelplay--请求注册");
    PublicKit::showLoadingView(dialog, "正在请求...");
    const auto self = std::static_pointer_cast<QeRegisterViewController>(shared_from_this());
    if (!HttpManager::getInstance().requestWithParaValue(name + "|" + password, self, registerRequest)) {
        // The loading view goes first and the reason follows as an alert, as in the failure
        // callback.
        PublicKit::hideLoadingView(dialog);
        alert(HttpManager::genericFailureMessage);
    }
}

void QeRegisterViewController::httpRequestDataDidRequestWithData(const HttpRequestIdentifier& request,
                                                                 const foundation::Value& data, int type,
                                                                 const QNullableText& identifier) {
    if (type != registerRequest) {
        return;
    }
    if (!QLoginCompletion::namesAccount(data)) {
        httpRequestDidFailedWithMessage(request, HttpManager::genericFailureMessage, type, request);
        return;
    }
    QLoginCompletion::storeUser(data, registerView()->passwordField()->text(), true);
    qelDebugLine("qelplay--注册成功");
    QLoginCompletion::markPrizePacks(true);
    QLoginCompletion::reportBasicLog("1", "请求统计注册成功", "请求统计注册失败");
    QLoginCompletion::reportBasicLog("2", "请求统计登录成功", "请求统计登录失败");
    QLoginCompletion::reportLoginWindowClosed();
    PublicKit::hideLoadingView(view(), 1.0, data["message"].stringValue());
    QLoginCompletion::finishAfterDelay(shared_from_this());
}

void QeRegisterViewController::httpRequestDidFailedWithMessage(
    const HttpRequestIdentifier& request, const std::string& message, int type,
    const HttpRequestIdentifier& requestIdentifier) {
    // Done before the type is tested, so a failure of any type takes down the loading view, while
    // only a registration's is alerted.
    PublicKit::hideLoadingView(view());
    if (type == registerRequest) {
        qelDebugLine("qelplay--注册失败");
        alert(message);
    }
}
