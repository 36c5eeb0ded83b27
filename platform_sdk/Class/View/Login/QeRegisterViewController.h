#pragma once

#include <memory>
#include <string>

#include "platform_sdk/Class/API/HttpDelegate.h"
#include "platform_sdk/Class/View/Login/QRegisterView.h"
#include "platform_sdk/Class/View/Login/QRegisterViewDelegate.h"
#include "runtime/uikit/UIViewController.h"

// One-tap registration: offers a generated account, registers it (or the player's own) once
// the agreement is accepted, and then ends like a login.
class QeRegisterViewController : public uikit::UIViewController,
                                 public QRegisterViewDelegate,
                                 public HttpDelegate {
public:
    QeRegisterViewController() = default;
    ~QeRegisterViewController() override;

    std::string className() const override { return "QeRegisterViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::shared_ptr<QRegisterView> registerView() { return std::static_pointer_cast<QRegisterView>(view()); }
    bool isAgree() const { return isAgree_; }

    // A letter, nine digits and a letter or digit; a six-digit password.
    static std::string generatedUserName();
    static std::string generatedPassword();

    void registerViewButtonClicked(QRegisterView& view, uikit::UIButton& button) override;
    void httpRequestDataDidRequestWithData(const HttpRequestIdentifier& request,
                                           const foundation::Value& data, int type,
                                           const QNullableText& identifier) override;
    void httpRequestDidFailedWithMessage(const HttpRequestIdentifier& request, const std::string& message,
                                         int type, const HttpRequestIdentifier& requestIdentifier) override;

protected:
    void loadView() override;

private:
    void confirm();

    bool isAgree_ = true;
};
