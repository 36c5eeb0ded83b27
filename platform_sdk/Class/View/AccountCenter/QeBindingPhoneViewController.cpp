#include "platform_sdk/Class/View/AccountCenter/QeBindingPhoneViewController.h"

#include <regex>

#include "platform_sdk/Class/API/HttpManager.h"
#include "platform_sdk/Class/Model/QUser.h"
#include "platform_sdk/Class/Public/PublicKit.h"
#include "platform_sdk/Class/View/AccountCenter/QAcceptedAccountChange.h"
#include "platform_sdk/Class/View/AccountCenter/QAccountCenterForm.h"
#include "platform_sdk/Class/View/Common/QScreenLook.h"
#include "platform_sdk/Class/View/Login/QLoginCompletion.h"
#include "platform_sdk/Class/View/Login/QLoginDebugLine.h"
#include "platform_sdk/Class/View/Login/QRequestFieldText.h"
#include "runtime/uikit/MBProgressHUD.h"
#include "runtime/uikit/UIGestureRecognizer.h"
#include "runtime/uikit/UINavigationController.h"

namespace {

// The UTF-8 sequences of the text's characters; a stray byte counts as one.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> split;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        // Bytes of the form 10xxxxxx continue a character, so they join the byte before them: C3
        // A9 becomes one entry of two bytes.
        while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) {
            ++length;
        }
        split.push_back(text.substr(at, length));
        at += length;
    }
    return split;
}

}  // namespace

QeBindingPhoneViewController::~QeBindingPhoneViewController() {
    // Requests still under way name this page as their delegate, so they are cancelled before it
    // is gone.
    HttpManager::getInstance().cancelRequestsForHttpDelegate(this);
    QAccountCenterForm::releaseFields(
        {userNameTextField_, phoneNumberTextField_, verificationCodeTextField_});
}

// Keeps the first three characters and those from the eighth on: 13812345678 becomes 138****5678.
// The four stars are added whatever the length, so 12345 gives 123**** and an empty text gives the
// stars alone.
std::string QeBindingPhoneViewController::maskedPhone(const std::string& phone) {
    // The device replaces the range 3..6 and throws past the end of a shorter number: here the
    // mask never reads beyond what the text has.
    const std::vector<std::string> split = characters(phone);
    std::string masked;
    for (std::size_t index = 0; index < split.size() && index < 3; ++index) {
        masked += split[index];
    }
    masked += "****";
    for (std::size_t index = 7; index < split.size(); ++index) {
        masked += split[index];
    }
    return masked;
}

void QeBindingPhoneViewController::viewDidLoad() {
    secret_.clear();
    QAccountCenterForm::prepareScreen(*this);
    const auto root = view();
    const double width = root->bounds().size.width;

    userNameTextField_ = QAccountCenterForm::addAccountRow(*root, this);
    userNameTextField_->setReturnKeyType(uikit::UIReturnKeyType::Next);

    const auto phoneRow = QAccountCenterForm::addRow(*root, 79, true);
    phoneNumberTextField_ =
        QAccountCenterForm::addField(*phoneRow, uikit::CGRectMake(16, 0, width - 106, 43), this);
    phoneNumberTextField_->setPlaceholder("输入手机号码");
    phoneNumberTextField_->setBackgroundColor(uikit::UIColor::whiteColor());
    phoneNumberTextField_->setClearButtonMode(uikit::UITextFieldViewMode::WhileEditing);
    phoneNumberTextField_->setReturnKeyType(uikit::UIReturnKeyType::Next);

    verificationCodeButton_ = std::make_shared<QeTimerButton>(uikit::CGRectMake(width - 90, 5, 80, 34));
    verificationCodeButton_->setCount(60);
    verificationCodeButton_->setTitle("获取验证码", uikit::UIControlState::Normal);
    verificationCodeButton_->setTitle("", uikit::UIControlState::Disabled);
    verificationCodeButton_->setTitleFont(uikit::UIFont::systemFontOfSize(15));
    verificationCodeButton_->setTitleColor(PublicKit::colorWithHexValue(0xB3B3B3, 1),
                                           uikit::UIControlState::Normal);
    const auto pressed = QScreenLook::stretchable("qel_captcha_btn_on", 7, 7);
    verificationCodeButton_->setBackgroundImage(QScreenLook::stretchable("qel_captcha_btn_off", 7, 7),
                                                uikit::UIControlState::Normal);
    for (const auto state : {uikit::UIControlState::Highlighted, uikit::UIControlState::Disabled,
                             uikit::UIControlState::HighlightedDisabled}) {
        verificationCodeButton_->setTitleColor(uikit::UIColor::whiteColor(), state);
        verificationCodeButton_->setBackgroundImage(pressed, state);
    }
    verificationCodeButton_->addTouchUpInsideAction(
        [this](uikit::UIButton&) { verificationCodeButtonPressedDown(); });
    phoneRow->addSubview(verificationCodeButton_);

    const auto codeRow = QAccountCenterForm::addRow(*root, 123, true);
    verificationCodeTextField_ =
        QAccountCenterForm::addField(*codeRow, uikit::CGRectMake(16, 0, width - 106, 43), this);
    verificationCodeTextField_->setPlaceholder("输入验证码");
    verificationCodeTextField_->setBackgroundColor(uikit::UIColor::whiteColor());
    verificationCodeTextField_->setClearButtonMode(uikit::UITextFieldViewMode::WhileEditing);

    commitButton_ = QAccountCenterForm::addCommitButton(*root);
    commitButton_->addTouchUpInsideAction([this](uikit::UIButton&) { commitButtonPressedDown(); });

    root->addGestureRecognizer(std::make_shared<uikit::UITapGestureRecognizer>(
        [this](uikit::UIGestureRecognizer&) { hideKeyBoard(); }));
}

// Runs at each appearance and empties the number and the code, so text typed earlier does not come
// back. secret_ is not touched here.
void QeBindingPhoneViewController::viewWillAppear(bool) {
    userNameTextField_->setText(QAccountCenterForm::accountText());
    phoneNumberTextField_->setText("");
    verificationCodeTextField_->setText("");
    const std::string title = phoneBinding_ ? "绑定手机" : "解绑手机";
    navigationItem().title = title;
    commitButton_->setTitle(title);
    if (phoneBinding_) {
        phoneNumberTextField_->setEnabled(true);
        return;
    }
    const QNullableText& phone = QUser::shareInstance().phone;
    if (!isNilOrEmpty(phone)) {
        // For display only. The requests in unbinding mode take the full number from QUser, never
        // this text. Without a stored phone the field stays empty, and the code button then
        // answers with the empty-number alert.
        phoneNumberTextField_->setText(maskedPhone(*phone));
    }
    // Besides stopping edits, the disabled field tells validatePhoneNumber that it holds a masked
    // number.
    phoneNumberTextField_->setEnabled(false);
}

void QeBindingPhoneViewController::viewDidAppear(bool) {
    QAccountCenterForm::showContainerBackButton(*this);
}

void QeBindingPhoneViewController::hideKeyBoard() {
    view();  // the fields exist only with the view
    phoneNumberTextField_->resignFirstResponder();
    verificationCodeTextField_->resignFirstResponder();
}

bool QeBindingPhoneViewController::validatePhoneNumber(const std::string& phone) const {
    // The masked text, such as 138****5678, could never match the pattern, so a disabled field
    // passes without a test.
    if (phoneNumberTextField_ && !phoneNumberTextField_->isEnabled()) {
        return true;
    }
    // A 1 and ten more digits, with nothing before or after: 13812345678 passes, while a space or
    // a twelfth digit fails. Being static, the pattern is compiled once.
    static const std::regex mobileNumber("^1[0-9]{10}$");
    return std::regex_match(phone, mobileNumber);
}

bool QeBindingPhoneViewController::send(const std::string& value, int type, const std::string& debugLine,
                                        QAcceptedAccountChange::Apply accepted) {
    qelDebugLine(debugLine);
    uikit::UIViewController* container = navigationController();
    sentFromContainer_ =
        container != nullptr ? container->weak_from_this() : std::weak_ptr<UIViewController>();
    PublicKit::showLoadingView(view(), "正在请求");
    const auto self = std::static_pointer_cast<QeBindingPhoneViewController>(shared_from_this());
    const bool sent = accepted
                          ? QAcceptedAccountChange::send(value, type, std::move(accepted), self)
                          : HttpManager::getInstance().requestWithParaValue(value, self, type) != nullptr;
    if (sent) {
        return true;
    }
    fail(HttpManager::genericFailureMessage);
    return false;
}

// Shows the alert itself, so callers only have to stop on false. The empty test comes first to
// give its own message, and it also applies to a disabled field, which the format test lets
// through.
bool QeBindingPhoneViewController::phoneIsSendable(const std::string& phone) {
    if (phone.empty()) {
        QAccountCenterForm::alert("手机号码不能为空");
        return false;
    }
    if (!validatePhoneNumber(phone)) {
        QAccountCenterForm::alert("手机号码格式不正确");
        return false;
    }
    return true;
}

void QeBindingPhoneViewController::verificationCodeButtonPressedDown() {
    view();  // the fields exist only with the view
    const std::string phone = phoneNumberTextField_->text();
    if (!phoneIsSendable(phone)) {
        return;
    }
    hideKeyBoard();
    const QUser& user = QUser::shareInstance();
    if (phoneBinding_) {
        // The last field tells the two purposes apart: 1 asks for a code to bind, 2 for a code to
        // unbind. The commit requests carry the same numbers before the token.
        send(describe(user.name) + "|" + phone + "|1", codeRequest, "qelplay--请求获取绑定手机验证码");
    } else {
        send(describe(user.name) + "|" + describe(user.phone) + "|2", codeRequest,
             "qelplay--请求获取解绑手机验证码");
    }
}

void QeBindingPhoneViewController::commitButtonPressedDown() {
    view();  // the fields exist only with the view
    hideKeyBoard();
    const std::string code = verificationCodeTextField_->text();
    // A code holding the separator can't be sent: it gets the field's own prompt.
    if (code.empty() || !QRequestFieldText::isJoinable(code)) {
        QAccountCenterForm::alert("验证码不能为空");
        return;
    }
    if (secret_.empty()) {
        QAccountCenterForm::alert("验证码无效或已过期,请重新获取！");
        return;
    }
    const QUser& user = QUser::shareInstance();
    if (!phoneBinding_) {
        send(describe(user.name) + "|" + describe(user.phone) + "|" + code + "|2|" + secret_, unbindRequest,
             "qelplay--请求解绑手机", phoneOfAccountBecomes(std::string()));
        return;
    }
    // The number may have been edited since its code was asked for; what is bound must still be
    // a number (no separator to shift the server's fields).
    const std::string phone = phoneNumberTextField_->text();
    if (!phoneIsSendable(phone)) {
        return;
    }
    send(describe(user.name) + "|" + phone + "|" + code + "|1|" + secret_, bindRequest,
         "qelplay--请求绑定手机", phoneOfAccountBecomes(phone));
}

QAcceptedAccountChange::Apply QeBindingPhoneViewController::phoneOfAccountBecomes(std::string phone) {
    return [uid = QUser::shareInstance().uid, phone = std::move(phone)](const foundation::Value&) {
        QUser& current = QUser::shareInstance();
        // Another account may have logged in meanwhile: its phone is its own.
        if (current.uid == uid) {
            current.phone = phone;
        }
    };
}

// Compares the container at sending with the present one. A page popped meanwhile has no
// container, so the two differ and its reply is dropped. A page that had none at either time gives
// null on both sides, which counts as the same place.
bool QeBindingPhoneViewController::isWhereItSent() const {
    return sentFromContainer_.lock().get() == navigationController();
}

void QeBindingPhoneViewController::fail(const std::string& message) {
    QAccountCenterForm::hideAllLoadingViews(view());
    QAccountCenterForm::alert(message);
}

void QeBindingPhoneViewController::httpRequestDataDidRequestWithData(const HttpRequestIdentifier&,
                                                                     const foundation::Value& data, int type,
                                                                     const QNullableText&) {
    if (type != codeRequest && type != bindRequest && type != unbindRequest) {
        return;
    }
    if (!isWhereItSent()) {
        return;
    }
    // A reply that is not the platform's object confirms nothing: token and phone stay.
    if (!data.isDictionary()) {
        fail(HttpManager::genericFailureMessage);
        return;
    }
    const std::string message = data["message"].stringValue();
    const auto root = view();
    if (type == codeRequest) {
        // Without a token the commit asks for a new code.
        secret_ = QLoginCompletion::replyText(data["secret"]).value_or("");
        PublicKit::hideLoadingView(root);
        QAccountCenterForm::alert(message);
        verificationCodeButton_->startCount();
        return;
    }
    if (type == bindRequest) {
        PublicKit::hideLoadingView(root, 1.0, message);
    } else {
        // The unbind overlay keeps its activity indicator while it shows the message.
        if (const auto hud = uikit::MBProgressHUD::HUDForView(root)) {
            hud->setLabelText(message);
            hud->hide(true, 1.0);
        }
    }
    QAccountCenterForm::popAfterDelay(shared_from_this(), 1.2);
}

void QeBindingPhoneViewController::httpRequestDidFailedWithMessage(const HttpRequestIdentifier&,
                                                                   const std::string& message, int,
                                                                   const HttpRequestIdentifier&) {
    // secret_ is left as it was, so after a failed commit the player can correct the code and send
    // again without asking for a new one.
    if (!isWhereItSent()) {
        return;
    }
    fail(message);
}
