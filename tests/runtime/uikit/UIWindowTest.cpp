#include "runtime/uikit/UIWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/foundation/Trace.h"
#include "runtime/uikit/UIApplication.h"

namespace uikit {
namespace {

class UIWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIApplication::sharedApplication().resetForTesting();
        foundation::Trace::clear();
    }
};

std::shared_ptr<UIViewController> controllerWithView() {
    auto controller = std::make_shared<UIViewController>();
    controller->setView(std::make_shared<UIView>(CGRectMake(0, 0, 480, 320)));
    return controller;
}

TEST_F(UIWindowTest, RootControllerViewIsInstalledAndReplaced) {
    auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 480, 320));
    auto first = controllerWithView();
    auto second = controllerWithView();

    window->setRootViewController(first);
    ASSERT_EQ(window->subviews().size(), 1u);
    EXPECT_EQ(window->subviews().front(), first->view());

    // The first controller still keeps its view alive here, so the view has to be detached
    // explicitly; otherwise it would stay in the window beside the new one.
    window->setRootViewController(second);
    ASSERT_EQ(window->subviews().size(), 1u);
    EXPECT_EQ(window->subviews().front(), second->view());
    EXPECT_EQ(first->view()->superview(), nullptr);
}

TEST_F(UIWindowTest, TraceTellsAnAddedSubviewFromTheRootInstall) {
    // Systems before iOS 6 get the view added and the controller installed; later ones only the latter.
    auto window = std::make_shared<UIWindow>();
    auto controller = controllerWithView();
    window->addSubview(controller->view());
    // The view is already a child of the window. Installing its controller must not list it twice,
    // nor leave a second "Window.addSubview" line in the trace.
    window->setRootViewController(controller);
    window->makeKeyAndVisible();

    EXPECT_EQ(window->subviews().size(), 1u);
    EXPECT_EQ(foundation::Trace::entriesWithPrefix("Window."),
              (std::vector<std::string>{"Window.addSubview", "Window.setRootViewController",
                                        "Window.makeKeyAndVisible"}));
}

TEST_F(UIWindowTest, KeyWindowFollowsMakeKeyAndVisibleAndIsClearedWhenItDies) {
    UIApplication& application = UIApplication::sharedApplication();
    auto first = std::make_shared<UIWindow>();
    EXPECT_TRUE(first->isHidden());
    first->makeKeyAndVisible();
    EXPECT_FALSE(first->isHidden());
    EXPECT_TRUE(first->isKeyWindow());
    {
        // The second window takes the key status from the first. When it dies the status does not
        // pass back: the application has no key window until another one is made key.
        auto second = std::make_shared<UIWindow>();
        second->makeKeyAndVisible();
        EXPECT_FALSE(first->isKeyWindow());
        EXPECT_EQ(application.keyWindow(), second.get());
    }
    EXPECT_EQ(application.keyWindow(), nullptr);
}

TEST_F(UIWindowTest, ControllerLoadsAScreenSizedViewWhenNoneWasSet) {
    UIViewController controller;
    EXPECT_FALSE(controller.isViewLoaded());
    ASSERT_NE(controller.view(), nullptr);
    EXPECT_EQ(controller.view()->frame(), CGRectMake(0, 0, 320, 480));
    EXPECT_EQ(controller.view(), controller.view());
}

}  // namespace
}  // namespace uikit
