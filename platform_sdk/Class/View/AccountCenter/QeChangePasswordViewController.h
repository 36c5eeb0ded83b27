#pragma once

#include <memory>
#include <string>

#include "platform_sdk/Class/API/HttpDelegate.h"
#include "runtime/uikit/UIButton.h"
#include "runtime/uikit/UITextField.h"
#include "runtime/uikit/UITextFieldDelegate.h"
#include "runtime/uikit/UIViewController.h"

// The account centre's "修改密码" screen: the signed-in account and its password (masked), a new
// password, and the change sent to the platform. Once the platform accepts it, the session and the
// saved account take the new password (even when the player has left the screen meanwhile) and
// the screen goes back to the account page. Pushed on the SDK's navigation container.
class QeChangePasswordViewController : public uikit::UIViewController,
                                       public uikit::UITextFieldDelegate,
                                       public HttpDelegate {
public:
    QeChangePasswordViewController() = default;
    ~QeChangePasswordViewController() override;

    std::string className() const override { return "QeChangePasswordViewController"; }
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    const std::shared_ptr<uikit::UITextField>& userNameTextField() const { return userNameTextField_; }
    const std::shared_ptr<uikit::UITextField>& oldPasswordTextField() const { return oldPasswordTextField_; }
    const std::shared_ptr<uikit::UITextField>& newPasswordTextField() const { return newPasswordTextField_; }
    const std::shared_ptr<uikit::UIButton>& commitButton() const { return commitButton_; }

    void commitButtonPressedDown();
    void hideKeyBoard();

    // The new password takes single bytes only, no space.
    bool textFieldShouldChangeCharactersInRange(uikit::UITextField& textField, uikit::NSRange range,
                                                const std::string& replacement) override;
    // Return moves on to the new password, and commits from there.
    bool textFieldShouldReturn(uikit::UITextField& textField) override;

    void httpRequestDataDidRequestWithData(const HttpRequestIdentifier& request,
                                           const foundation::Value& data, int type,
                                           const QNullableText& identifier) override;
    void httpRequestDidFailedWithMessage(const HttpRequestIdentifier& request, const std::string& message,
                                         int type, const HttpRequestIdentifier& requestIdentifier) override;

    static constexpr int changePasswordRequest = 5;

private:
    // Whether a reply still belongs here: the screen is on the container it sent from.
    bool isWhereItSent() const;
    void fail(const std::string& message);

    std::shared_ptr<uikit::UITextField> userNameTextField_;
    std::shared_ptr<uikit::UITextField> oldPasswordTextField_;
    std::shared_ptr<uikit::UITextField> newPasswordTextField_;
    std::shared_ptr<uikit::UIButton> commitButton_;
    std::weak_ptr<uikit::UIViewController> sentFromContainer_;
};
