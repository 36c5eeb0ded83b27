#pragma once

#include <memory>
#include <string>

#include "platform_sdk/Class/View/AccountCenter/QSegmentedControl.h"
#include "platform_sdk/Class/View/AccountCenter/QeAccountViewController.h"
#include "platform_sdk/Class/View/AccountCenter/QeWebViewController.h"
#include "runtime/uikit/UIImageView.h"
#include "runtime/uikit/UIViewController.h"

// The account centre: a row of tabs from the server's menu and, under it, the page of the tab
// chosen — the account page, the gift packs or the web page, which is loaded with the page the
// tab names. Every appearance (also the way back from a pushed screen) shows the tab of
// menuIndex again, so a web tab reloads and counts its hit again.
class QeAccountMainViewController : public uikit::UIViewController {
public:
    explicit QeAccountMainViewController(unsigned menuIndex = 0);
    ~QeAccountMainViewController() override;

    std::string className() const override { return "QeAccountMainViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    // Portrait only.
    unsigned supportedInterfaceOrientations() override;
    bool shouldAutorotateToInterfaceOrientation(int interfaceOrientation) override;

    unsigned menuIndex() const { return menuIndex_; }
    // An index the menu has no item for is ignored.
    void setMenuIndex(unsigned menuIndex);

    void addChildViewControllers();
    // The tab row's change, and a tap on the selected tab, which reloads its page.
    void segmentedControlValueChanged(QSegmentedControl& segmentedControl);

    // The account page with the screens its rows open.
    static std::shared_ptr<QeAccountViewController> makeAccountPage();

    const std::shared_ptr<QSegmentedControl>& segmentControl() const { return segmentControl_; }
    const std::shared_ptr<uikit::UIImageView>& selectedMarkView() const { return selectedMarkView_; }
    const std::shared_ptr<QeAccountViewController>& accountView() const { return accountView_; }
    const std::shared_ptr<uikit::UIViewController>& prizePackView() const { return prizePackView_; }
    const std::shared_ptr<QeWebViewController>& webPageView() const { return webPageView_; }
    const std::shared_ptr<uikit::UIViewController>& currentViewController() const {
        return currentViewController_;
    }

private:
    // The child that shows the menu item of that title.
    std::shared_ptr<uikit::UIViewController> childForTitle(const std::string& title) const;
    void showTab(unsigned index);
    void loadWebTab(const std::string& title, const std::string& direction);

    unsigned menuIndex_ = 0;
    std::shared_ptr<QSegmentedControl> segmentControl_;
    std::shared_ptr<uikit::UIImageView> grayLineView_;
    std::shared_ptr<uikit::UIImageView> selectedMarkView_;
    std::shared_ptr<QeAccountViewController> accountView_;
    std::shared_ptr<uikit::UIViewController> prizePackView_;
    std::shared_ptr<QeWebViewController> webPageView_;
    std::shared_ptr<uikit::UIViewController> currentViewController_;
};
