#pragma once

#include <memory>
#include <string>

#include "runtime/foundation/NotificationCenter.h"
#include "runtime/uikit/UIButton.h"
#include "runtime/uikit/UINavigationController.h"

// The modal container of the SDK's full-screen screens, with the SDK's own bar: background
// image, white title, back button on the left, close button on the right. Closing it brings the
// floating button back and tells the game the SDK screen is gone. Portrait only.
class QeNavigationViewController : public uikit::UINavigationController {
public:
    explicit QeNavigationViewController(std::shared_ptr<uikit::UIViewController> rootViewController);
    ~QeNavigationViewController() override;

    std::string className() const override { return "QeNavigationViewController"; }
    void viewDidLoad() override;

    std::shared_ptr<uikit::UIButton> backButton() const { return backButton_; }
    std::shared_ptr<uikit::UIButton> closeButton() const { return closeButton_; }
    void setBackButtonHidden(bool hidden);
    void setCloseButtonHidden(bool hidden);

    void backButtonClicked();
    void closeButtonClicked();
    // Dismisses the container once, however many close requests arrive during the dismissal.
    void closeView();
    bool isClosing() const { return closing_; }

    // A screen for the container: from iOS 7 its layout starts below the bar, and the system's
    // back item is hidden when the container's own back button serves.
    static void prepareScreen(uikit::UIViewController& screen, bool hidesBackButton);
    // The keyboard covers an iPhone's lower screen only: there the screen's view moves by dy over
    // 0.3 s; an iPad's layout has room for it.
    static void shiftScreenForKeyboard(uikit::UIViewController& screen, double dy);

    // Whether a class of that name exists among the SDK's screens (NSClassFromString).
    static bool getClassFromName(const std::string& name);

    bool shouldAutorotate() override { return true; }
    unsigned supportedInterfaceOrientations() override;
    bool shouldAutorotateToInterfaceOrientation(int interfaceOrientation) override;

    static constexpr const char* purchaseViewCloseNotification = "qelPurchaseViewClose";

private:
    void registerObserver();
    void viewWillClosedListener();

    std::shared_ptr<uikit::UIButton> backButton_;
    std::shared_ptr<uikit::UIButton> closeButton_;
    foundation::ObserverToken closeObserver_ = 0;
    bool closing_ = false;
};
