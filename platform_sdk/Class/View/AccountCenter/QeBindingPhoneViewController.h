#pragma once

#include <memory>
#include <string>

#include "platform_sdk/Class/API/HttpDelegate.h"
#include "platform_sdk/Class/View/AccountCenter/QAcceptedAccountChange.h"
#include "platform_sdk/Class/View/Login/QeTimerButton.h"
#include "runtime/uikit/UIButton.h"
#include "runtime/uikit/UITextField.h"
#include "runtime/uikit/UITextFieldDelegate.h"
#include "runtime/uikit/UIViewController.h"

// The account centre's phone screen: binds a mobile number to the signed-in account, or removes
// the binding, each confirmed with an SMS code whose token the code reply carries. Pushed on the
// SDK's navigation container; the session's phone follows a binding or unbinding the platform
// accepted, even when the player has left the screen meanwhile. A code request is the screen's
// own: it is cancelled with the screen.
class QeBindingPhoneViewController : public uikit::UIViewController,
                                     public uikit::UITextFieldDelegate,
                                     public HttpDelegate {
public:
    // true: bind a number (none stored yet); false: unbind the stored one.
    explicit QeBindingPhoneViewController(bool phoneBinding) : phoneBinding_(phoneBinding) {}
    ~QeBindingPhoneViewController() override;

    std::string className() const override { return "QeBindingPhoneViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    bool isPhoneBinding() const { return phoneBinding_; }
    void setPhoneBinding(bool phoneBinding) { phoneBinding_ = phoneBinding; }
    // The token of the latest code reply; empty before one.
    const std::string& secret() const { return secret_; }

    const std::shared_ptr<uikit::UITextField>& userNameTextField() const { return userNameTextField_; }
    const std::shared_ptr<uikit::UITextField>& phoneNumberTextField() const { return phoneNumberTextField_; }
    const std::shared_ptr<uikit::UITextField>& verificationCodeTextField() const {
        return verificationCodeTextField_;
    }
    const std::shared_ptr<QeTimerButton>& verificationCodeButton() const { return verificationCodeButton_; }
    const std::shared_ptr<uikit::UIButton>& commitButton() const { return commitButton_; }

    void verificationCodeButtonPressedDown();
    void commitButtonPressedDown();
    void hideKeyBoard();
    // While the phone field takes input, a mainland mobile number; a shown stored number passes.
    bool validatePhoneNumber(const std::string& phone) const;

    // The stored number as the unbind screen shows it: its fourth to seventh characters as
    // "****". A shorter text keeps what it has of the first three.
    static std::string maskedPhone(const std::string& phone);

    void httpRequestDataDidRequestWithData(const HttpRequestIdentifier& request,
                                           const foundation::Value& data, int type,
                                           const QNullableText& identifier) override;
    void httpRequestDidFailedWithMessage(const HttpRequestIdentifier& request, const std::string& message,
                                         int type, const HttpRequestIdentifier& requestIdentifier) override;

    static constexpr int bindRequest = 7;
    static constexpr int unbindRequest = 8;
    static constexpr int codeRequest = 12;

private:
    // Alerts why a number can't be sent: empty or not a phone number.
    bool phoneIsSendable(const std::string& phone);
    // With `accepted`, the request changes the account: its acceptance is applied whether or not
    // the screen is still there.
    bool send(const std::string& value, int type, const std::string& debugLine,
              QAcceptedAccountChange::Apply accepted = {});
    // What an accepted bind (the number) or unbind (empty) leaves as the session's phone.
    static QAcceptedAccountChange::Apply phoneOfAccountBecomes(std::string phone);
    bool isWhereItSent() const;
    void fail(const std::string& message);

    bool phoneBinding_;
    std::string secret_;
    std::shared_ptr<uikit::UITextField> userNameTextField_;
    std::shared_ptr<uikit::UITextField> phoneNumberTextField_;
    std::shared_ptr<uikit::UITextField> verificationCodeTextField_;
    std::shared_ptr<QeTimerButton> verificationCodeButton_;
    std::shared_ptr<uikit::UIButton> commitButton_;
    std::weak_ptr<uikit::UIViewController> sentFromContainer_;
};
