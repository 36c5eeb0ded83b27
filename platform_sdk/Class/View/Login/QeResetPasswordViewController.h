/*
 * Declares the step that ends a password recovery. The opener creates the controller and gives it
 * the account's id before the button can be used; from then on the view's button and the HTTP
 * callbacks drive it, and nothing is handed back to the opener.
 */
#pragma once

#include <memory>
#include <string>

#include "platform_sdk/Class/API/HttpDelegate.h"
#include "platform_sdk/Class/View/Login/QResetPasswordView.h"
#include "platform_sdk/Class/View/Login/QResetPasswordViewDelegate.h"
#include "runtime/uikit/UIViewController.h"

// Sets the recovered account's new password, then goes back to the login dialog.
class QeResetPasswordViewController : public uikit::UIViewController,
                                      public QResetPasswordViewDelegate,
                                      public HttpDelegate {
public:
    QeResetPasswordViewController() = default;
    ~QeResetPasswordViewController() override;

    std::string className() const override { return "QeResetPasswordViewController"; }
    void viewDidLoad() override;

    // Takes the string by value and moves it, so a temporary is stored without a copy.
    void setUserId(std::string userId) { userId_ = std::move(userId); }
    const std::string& userId() const { return userId_; }
    std::shared_ptr<QResetPasswordView> resetPasswordView() {
        // Unchecked cast that relies on loadView() installing a QResetPasswordView.
        return std::static_pointer_cast<QResetPasswordView>(view());
    }

    void resetPasswordViewButtonClicked(QResetPasswordView& view, uikit::UIButton& button) override;
    void httpRequestDataDidRequestWithData(const HttpRequestIdentifier& request,
                                           const foundation::Value& data, int type,
                                           const QNullableText& identifier) override;
    void httpRequestDidFailedWithMessage(const HttpRequestIdentifier& request, const std::string& message,
                                         int type, const HttpRequestIdentifier& requestIdentifier) override;

protected:
    void loadView() override;

private:
    // Empty until setUserId() is called, and not checked before it is sent.
    std::string userId_;
};
