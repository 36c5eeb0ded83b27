#pragma once

#include <memory>
#include <string>

#include "platform_sdk/Class/API/HttpDelegate.h"
#include "platform_sdk/Class/View/Login/QForgetPasswordView.h"
#include "platform_sdk/Class/View/Login/QForgetPasswordViewDelegate.h"
#include "runtime/uikit/UIViewController.h"

// Recovery by the bound phone: an SMS code is asked for (its token kept as the secret), then
// account, phone, code and secret open the new-password dialog.
class QeForgetPasswordViewController : public uikit::UIViewController,
                                       public QForgetPasswordViewDelegate,
                                       public HttpDelegate {
public:
    QeForgetPasswordViewController() = default;
    ~QeForgetPasswordViewController() override;

    std::string className() const override { return "QeForgetPasswordViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void setUserName(std::string userName) { userName_ = std::move(userName); }
    const std::string& secret() const { return secret_; }
    std::shared_ptr<QForgetPasswordView> forgetPasswordView() {
        return std::static_pointer_cast<QForgetPasswordView>(view());
    }

    void forgetPasswordViewButtonClicked(QForgetPasswordView& view, uikit::UIButton& button) override;
    void httpRequestDataDidRequestWithData(const HttpRequestIdentifier& request,
                                           const foundation::Value& data, int type,
                                           const QNullableText& identifier) override;
    void httpRequestDidFailedWithMessage(const HttpRequestIdentifier& request, const std::string& message,
                                         int type, const HttpRequestIdentifier& requestIdentifier) override;

protected:
    void loadView() override;

private:
    // Alerts the first of the account and the phone that can't be sent.
    bool accountAndPhoneAreUsable(const std::string& name, const std::string& phone);
    void requestCode();
    void recover();
    void showContacts();
    bool send(const std::string& value, int type, const std::string& debugLine);

    std::string userName_;
    std::string secret_;
};
