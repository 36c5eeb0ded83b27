#pragma once

#include <memory>
#include <string>

#include "platform_sdk/Class/View/Login/QBulletinView.h"
#include "platform_sdk/Class/View/Login/QBulletinViewDelegate.h"
#include "runtime/uikit/UIViewController.h"

// A text on the login panel: the agreement (back to registration), the init notice (confirming
// reports init success), the maintenance notice (no button: the game can't go on), or the
// customer-service contacts (back to recovery).
class QeBulletinViewController : public uikit::UIViewController, public QBulletinViewDelegate {
public:
    enum Type { AgreementType = 1, InitNoticeType = 2, MaintenanceType = 3, ContactsType = 4 };

    explicit QeBulletinViewController(int type, std::string content = {})
        : type_(type), content_(std::move(content)) {}
    ~QeBulletinViewController() override;

    std::string className() const override { return "QeBulletinViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int type() const { return type_; }
    const std::string& content() const { return content_; }
    std::shared_ptr<QBulletinView> bulletinView() { return std::static_pointer_cast<QBulletinView>(view()); }

    void bulletinViewButtonClicked(QBulletinView& view, uikit::UIButton& button) override;

    static constexpr const char* initSucceededNotification = "QelPlatformInitSuccessedNotification";

protected:
    void loadView() override;

private:
    int type_;
    std::string content_;
};
