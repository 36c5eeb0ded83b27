#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform_sdk/Class/Model/QMenuItem.h"
#include "platform_sdk/Class/View/Common/QeAssistiveTouch.h"
#include "platform_sdk/Class/View/Common/QeAssistiveTouchParentView.h"
#include "runtime/uikit/UIViewController.h"
#include "runtime/uikit/UIWindow.h"
#include "tests/platform_sdk/PlatformDoubles.h"
#include "tests/platform_sdk/PlatformFixture.h"

// The facade with the real floating container on a 320 x 480 portrait phone before iOS 8, its
// account centre a double that remembers the entry it was opened at.
class FloatingButtonFixture : public PlatformFixture {
protected:
    class Factory : public ScreenFactoryDouble {
    public:
        std::shared_ptr<QeAssistiveTouchContainer> makeAssistiveTouchParentView(uikit::CGRect frame) override;
        std::vector<unsigned> openedMenuIndices;
        std::vector<std::shared_ptr<ScreenDouble>> accountCentres;
    };

    void SetUp() override;
    void TearDown() override;

    // The facade's container; the start position goes through the facade's init.
    std::shared_ptr<QeAssistiveTouchParentView> initialisePlatform(int startPosition = 3);
    std::shared_ptr<QeAssistiveTouch> touch() const { return parent->assistiveTouch(); }
    // The menu the init reply would bring, also kept as the session's menu.
    void addMenu(const std::vector<QMenuItem>& menu);
    static QMenuItem item(const std::string& title, bool show = true);
    std::string iconName() const;
    // A finger dragging the icon, in window points.
    void drag(const std::vector<uikit::CGPoint>& path);
    // How often a tap with that statistics name was counted.
    static int hitCount(const std::string& name);

    std::shared_ptr<uikit::UIWindow> window =
        std::make_shared<uikit::UIWindow>(uikit::CGRectMake(0, 0, 320, 480));
    std::shared_ptr<uikit::UIViewController> root = std::make_shared<uikit::UIViewController>();
    std::shared_ptr<Factory> factory = std::make_shared<Factory>();
    std::shared_ptr<PlatformDelegateDouble> delegate = std::make_shared<PlatformDelegateDouble>();
    std::shared_ptr<QeAssistiveTouchParentView> parent;
};
