/*
 * Covers how controllers present, dismiss, nest and stack one another, which appearance calls they
 * get and where a navigation container lays its screens, then alerts, background tasks, overlays
 * and buttons. Presenting links the controllers inside the call, while completions and the
 * unlinking after a dismissal wait for the main run loop, which the tests drain or advance on a
 * manual clock. Much of the state is shared by the process, so the fixture resets it. Small
 * controller subclasses log their calls or choose bar settings, so that order and effect can be
 * compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/foundation/Clock.h"
#include "runtime/foundation/NotificationCenter.h"
#include "runtime/foundation/RunLoop.h"
#include "runtime/uikit/MBProgressHUD.h"
#include "runtime/uikit/UIAlertView.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIButton.h"
#include "runtime/uikit/UIDevice.h"
#include "runtime/uikit/UINavigationController.h"
#include "runtime/uikit/UIScreen.h"
#include "runtime/uikit/UIViewController.h"
#include "runtime/uikit/UIWindow.h"

namespace uikit {
namespace {

// Reports a class name picked by the test, so one type can stand for many screens, and counts how
// often its view loads.
class NamedController : public UIViewController {
public:
    explicit NamedController(std::string name) : name_(std::move(name)) {}
    std::string className() const override { return name_; }
    void viewDidLoad() override { ++viewDidLoadCalls; }
    int viewDidLoadCalls = 0;

private:
    std::string name_;
};

class PresentationTest : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::Clock::install(&clock_);
        foundation::RunLoop::main().resetForTesting();
        UIApplication::sharedApplication().resetForTesting();
        UIAlertView::resetForTesting();
        MBProgressHUD::resetForTesting();
    }
    void TearDown() override {
        // The layout test changes the system version on the shared device, and later tests must
        // not inherit it.
        UIDevice::currentDevice().resetForTesting();
        foundation::RunLoop::main().resetForTesting();
        foundation::Clock::install(nullptr);
    }
    // Repeats until a pass runs nothing, because a callback may queue more work that is due at
    // once. The manual clock does not move here, so work set for a later time stays queued; use
    // advanceBy for that.
    static void drain() {
        while (foundation::RunLoop::main().runDue() > 0) {
        }
    }

    foundation::ManualClock clock_;
};

TEST_F(PresentationTest, PresentAndDismissRunTheirCompletionsAfterTheTransition) {
    auto presenter = std::make_shared<NamedController>("Root");
    auto modal = std::make_shared<NamedController>("Modal");
    std::vector<std::string> events;
    presenter->presentViewController(modal, true, [&] { events.push_back("presented"); });
    EXPECT_EQ(presenter->presentedViewController(), modal);
    EXPECT_EQ(modal->presentingViewController(), presenter.get());
    // The view is loaded while presenting, not when the transition ends.
    EXPECT_EQ(modal->viewDidLoadCalls, 1);
    EXPECT_TRUE(events.empty()) << "completions wait for the transition";
    drain();
    EXPECT_EQ(events, std::vector<std::string>{"presented"});

    // A controller that already presents refuses another, and the first link stays as it was.
    presenter->presentViewController(std::make_shared<NamedController>("Second"), true);
    EXPECT_EQ(presenter->presentedViewController(), modal) << "one modal at a time";

    // Sent to the presented controller, as screens dismiss themselves.
    modal->dismissViewControllerAnimated(true, [&] { events.push_back("dismissed"); });
    // This arrives while the first dismissal is still pending. It must be dropped whole: its
    // completion does not run later either, as the events below show.
    modal->dismissViewControllerAnimated(true, [&] { events.push_back("dismissed twice"); });
    EXPECT_EQ(presenter->presentedViewController(), modal) << "linked until the transition ends";
    drain();
    EXPECT_EQ(events, (std::vector<std::string>{"presented", "dismissed"}));
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
    EXPECT_EQ(modal->presentingViewController(), nullptr);
}

TEST_F(PresentationTest, APresenterGoneBeforeTheTransitionEndsIsNotTouched) {
    auto presenter = std::make_shared<NamedController>("Root");
    auto modal = std::make_shared<NamedController>("Modal");
    presenter->presentViewController(modal, false);
    bool completed = false;
    modal->dismissViewControllerAnimated(true, [&] { completed = true; });
    // Releases the presenter while the dismissal is still queued. The queued work must neither
    // keep using it nor give up: the completion still runs and the modal, held by this test, loses
    // its link back.
    presenter.reset();
    drain();
    EXPECT_TRUE(completed);
    EXPECT_EQ(modal->presentingViewController(), nullptr);
}

TEST_F(PresentationTest, ChildrenAndNavigationStacks) {
    auto parent = std::make_shared<NamedController>("Parent");
    auto child = std::make_shared<NamedController>("Child");
    parent->addChildViewController(child);
    // Adding the same child again changes nothing, so a single removal is enough to clear both
    // directions of the link.
    parent->addChildViewController(child);
    ASSERT_EQ(parent->childViewControllers().size(), 1u);
    EXPECT_EQ(child->parentViewController(), parent.get());
    child->removeFromParentViewController();
    EXPECT_TRUE(parent->childViewControllers().empty());
    EXPECT_EQ(child->parentViewController(), nullptr);

    auto first = std::make_shared<NamedController>("First");
    auto navigation = std::make_shared<UINavigationController>(first);
    EXPECT_EQ(first->navigationController(), navigation.get());
    // Popping with one controller left returns null and keeps the stack, so a caller has to expect
    // null.
    EXPECT_EQ(navigation->popViewControllerAnimated(true), nullptr) << "the root stays";
    auto second = std::make_shared<NamedController>("Second");
    navigation->pushViewController(second, true);
    navigation->pushViewController(second, true);
    EXPECT_EQ(navigation->viewControllers().size(), 2u) << "a controller is on one stack once";
    EXPECT_EQ(navigation->topViewController(), second);
    EXPECT_EQ(navigation->popViewControllerAnimated(true), second);
    EXPECT_EQ(second->navigationController(), nullptr);
    EXPECT_EQ(navigation->navigationBar()->superview(), navigation->view().get());
    // The test still holds the first controller, which outlives its container here. Its pointer
    // back to the container is a raw one, so it has to be cleared when the container goes.
    navigation.reset();
    EXPECT_EQ(first->navigationController(), nullptr) << "a gone stack is forgotten";
}

// Keeps the button indexes in the order they arrive, so a second callback for one alert would show
// up as an extra entry.
class AlertListener : public UIAlertViewDelegate {
public:
    void alertViewDidDismissWithButtonIndex(UIAlertView& alertView, int buttonIndex) override {
        buttons.push_back(buttonIndex);
    }
    std::vector<int> buttons;
};

// Records its appearance calls, as the screens that load on will-appear depend on them.
class AppearanceController : public NamedController {
public:
    using NamedController::NamedController;
    void viewWillAppear(bool) override { events.push_back(className() + " will appear"); }
    void viewDidAppear(bool) override { events.push_back(className() + " did appear"); }
    void viewWillDisappear(bool) override { events.push_back(className() + " will disappear"); }
    void viewDidDisappear(bool) override { events.push_back(className() + " did disappear"); }
    // One list for all instances, so the order of calls between different controllers can be
    // compared. It outlives a test, so each test that reads it clears it first.
    static inline std::vector<std::string> events;
};

TEST_F(PresentationTest, PresentedContainersAreOnTheWindowAndShowTheirTopScreenBelowTheBar) {
    AppearanceController::events.clear();
    const CGRect screen = UIScreen::mainScreen().bounds();
    auto window = std::make_shared<UIWindow>(screen);
    auto root = std::make_shared<NamedController>("Root");
    // The root has to be on a window before it presents, or the presented view would not be
    // attached to anything.
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    auto first = std::make_shared<AppearanceController>("First");
    auto second = std::make_shared<AppearanceController>("Second");
    auto container = std::make_shared<UINavigationController>(first);

    root->presentViewController(container, true);
    EXPECT_EQ(container->view()->superview(), window.get()) << "above the root, for fingers and dumps";
    EXPECT_EQ(first->view()->superview(), container->view().get());
    EXPECT_EQ(first->view()->frame(), CGRectMake(0, 44, screen.size.width, screen.size.height - 44))
        << "below the bar";
    EXPECT_EQ(container->view()->subviews().back(), container->navigationBar()) << "the bar stays on top";

    // A push swaps views: the covered screen stays on the stack, but its view leaves the container
    // until the pop puts it back.
    container->pushViewController(second, true);
    EXPECT_EQ(first->view()->superview(), nullptr);
    EXPECT_EQ(second->view()->superview(), container->view().get());
    container->popViewControllerAnimated(true);
    EXPECT_EQ(second->view()->superview(), nullptr);
    EXPECT_EQ(first->view()->superview(), container->view().get());

    // Sent to the presenter this time, which dismisses what it presents just as the presented
    // controller can.
    root->dismissViewControllerAnimated(true);
    drain();
    EXPECT_EQ(container->view()->superview(), nullptr);
    // On a push or pop the old screen finishes disappearing before the new one starts to appear.
    // The first screen therefore goes through two full rounds: shown and covered by the push, then
    // shown again by the pop and taken away by the dismissal.
    EXPECT_EQ(AppearanceController::events,
              (std::vector<std::string>{"First will appear", "First did appear", "First will disappear",
                                        "First did disappear", "Second will appear", "Second did appear",
                                        "Second will disappear", "Second did disappear", "First will appear",
                                        "First did appear", "First will disappear", "First did disappear"}));
}

// A container that puts its page in its view as it is about to appear, as a tabbed screen does;
// its other child is kept off screen.
class PageContainer : public AppearanceController {
public:
    // Both children exist by now, although they are declared further down: member initializers run
    // before the constructor's body.
    PageContainer() : AppearanceController("Container") {
        addChildViewController(page);
        addChildViewController(hidden);
    }
    void viewWillAppear(bool animated) override {
        AppearanceController::viewWillAppear(animated);
        // The page's view joins while the container is already being told that it will appear. The
        // page must still hear each call once, neither missed nor doubled by joining late.
        view()->addSubview(page->view());
    }
    const std::shared_ptr<AppearanceController> page = std::make_shared<AppearanceController>("Page");
    const std::shared_ptr<AppearanceController> hidden = std::make_shared<AppearanceController>("Hidden");
};

TEST_F(PresentationTest, ContainersPassTheirAppearanceToThePagesInTheirViewOnce) {
    AppearanceController::events.clear();
    auto window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    auto root = std::make_shared<NamedController>("Root");
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    auto container = std::make_shared<PageContainer>();
    auto navigation = std::make_shared<UINavigationController>(container);

    // The navigation container passes the calls on to its top screen, which passes them to the
    // page: two levels, and each step reaches the container before its page.
    root->presentViewController(navigation, true);
    EXPECT_EQ(AppearanceController::events,
              (std::vector<std::string>{"Container will appear", "Page will appear", "Container did appear",
                                        "Page did appear"}));

    // A page its container swaps in while on screen appears once, as its view joins the window.
    AppearanceController::events.clear();
    // The swap there and back needs no drain, so all eight calls are made inside these two lines.
    container->transitionFromViewController(container->page, container->hidden, 0, 0, {}, {});
    container->transitionFromViewController(container->hidden, container->page, 0, 0, {}, {});
    // Unlike a push, a swap nests the calls: the new page will and did appear between the old
    // page's will and did disappear.
    EXPECT_EQ(AppearanceController::events,
              (std::vector<std::string>{"Page will disappear", "Hidden will appear", "Hidden did appear",
                                        "Page did disappear", "Hidden will disappear", "Page will appear",
                                        "Page did appear", "Hidden did disappear"}));

    AppearanceController::events.clear();
    root->dismissViewControllerAnimated(true);
    drain();
    // The hidden child is still a child, but its view was swapped out again, so it hears nothing
    // of the dismissal.
    EXPECT_EQ(AppearanceController::events,
              (std::vector<std::string>{"Container will disappear", "Page will disappear",
                                        "Container did disappear", "Page did disappear"}));
}

// Chooses its bar settings when its view loads, as the SDK's screens do.
class BarSettingsController : public NamedController {
public:
    BarSettingsController(std::string name, unsigned edges, bool hidesBackButton)
        : NamedController(std::move(name)), edges_(edges), hidesBackButton_(hidesBackButton) {}
    // The settings take effect only once the view loads. A container must load the view before it
    // reads them, or it would see the defaults: all edges and a visible back button.
    void viewDidLoad() override {
        setEdgesForExtendedLayout(edges_);
        navigationItem().hidesBackButton = hidesBackButton_;
    }

private:
    unsigned edges_;
    bool hidesBackButton_;
};

TEST_F(PresentationTest, ContainersLayScreensUnderOrBelowTheBarByTheirEdgesFromIOS7) {
    const NamedController plain("Plain");
    // Screens that never choose their edges get all of them, which from iOS 7 puts them under the
    // bar.
    EXPECT_EQ(plain.edgesForExtendedLayout(), UIRectEdgeAll);

    struct Case {
        const char* name;
        const char* systemVersion;
        unsigned edges;
        double expectedTop;
        bool opaqueBar = false;
    };
    const Case cases[] = {
        {"iOS 6 knows no extended layout", "6.1", UIRectEdgeAll, 44},
        {"iOS 7 extends under the bar by default", "7.0", UIRectEdgeAll, 0},
        {"iOS 7 without extended edges", "7.0", UIRectEdgeNone, 44},
        {"the top edge alone reaches under the bar", "9.3", UIRectEdgeTop, 0},
        {"every edge but the top stays below it", "9.3", UIRectEdgeAll & ~UIRectEdgeTop, 44},
        {"nothing reaches under a bar with its own image", "9.3", UIRectEdgeAll, 44, true},
    };
    const CGRect screen = UIScreen::mainScreen().bounds();
    for (const Case& c : cases) {
        // Set before the controllers are made, so that loading and layout both see this version.
        UIDevice::currentDevice().setSystemVersionForTesting(c.systemVersion);
        // A screen below the bar loses the bar's height: with top 44 it is the screen's height
        // less 44, with top 0 the full height.
        const CGRect expected =
            CGRectMake(0, c.expectedTop, screen.size.width, screen.size.height - c.expectedTop);
        // New controllers for each case, since a view that has loaded would not run viewDidLoad
        // again.
        auto first = std::make_shared<BarSettingsController>("First", c.edges, false);
        auto second = std::make_shared<BarSettingsController>("Second", c.edges, false);
        auto container = std::make_shared<UINavigationController>(first);
        // Loading the container's view puts the root in, which the case with a bar image relies
        // on: the root is laid out before the bar changes.
        container->view();
        if (c.opaqueBar) {
            // Styled after the root was put in, as a container does in viewDidLoad.
            container->navigationBar()->setBackgroundImage(std::make_shared<UIImage>("bar", CGSize{320, 44}));
            // Makes the container lay its root out again. With the image set, the root must move
            // from top 0 to 44, although all its edges are extended.
            container->viewWillAppear(false);
        }
        EXPECT_EQ(first->view()->frame(), expected) << c.name << ": the root";
        container->pushViewController(second, true);
        EXPECT_EQ(second->view()->frame(), expected) << c.name << ": a pushed screen";
        // At top 0 the screen and the bar overlap, so the bar has to be the last subview to stay
        // visible and within reach of touches.
        EXPECT_EQ(container->view()->subviews().back(), container->navigationBar())
            << c.name << ": the bar stays over a screen under it";
    }
}

TEST_F(PresentationTest, TheBarShowsTheSystemBackItemForPushedScreensThatDoNotHideIt) {
    EXPECT_FALSE(NamedController("Plain").navigationItem().hidesBackButton);
    auto container = std::make_shared<UINavigationController>(
        std::make_shared<BarSettingsController>("Root", UIRectEdgeAll, false));
    container->view();
    EXPECT_FALSE(container->showsSystemBackButton()) << "nothing to go back to from the root";
    container->pushViewController(std::make_shared<BarSettingsController>("Shows", UIRectEdgeAll, false),
                                  true);
    // The pushed screen has the root below it and does not hide the item, so both conditions for
    // the button hold.
    EXPECT_TRUE(container->showsSystemBackButton());
    container->pushViewController(std::make_shared<BarSettingsController>("Hides", UIRectEdgeAll, true),
                                  true);
    // There are two screens to go back to, but the top screen's own setting decides.
    EXPECT_FALSE(container->showsSystemBackButton());
}

TEST_F(PresentationTest, APresenterOffScreenOnlyKeepsWhatItPresents) {
    auto presenter = std::make_shared<NamedController>("Root");
    auto modal = std::make_shared<NamedController>("Modal");
    presenter->presentViewController(modal, false);
    // The presenter has no window, so presenting only links the two controllers and the modal's
    // view gets no parent.
    EXPECT_EQ(modal->view()->superview(), nullptr);
}

TEST_F(PresentationTest, AlertsAreRecordedAndTellALiveDelegateOnce) {
    auto listener = std::make_shared<AlertListener>();
    // The cancel title takes index 0 and the other titles follow, so index 1 below means the
    // second button.
    auto alert = UIAlertView::create("提示", "m", listener, "确定", {"重试"});
    alert->show();
    EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"确定", "重试"}));
    alert->dismissWithClickedButtonIndex(1);
    // Only the first dismissal counts; the delegate must not hear of a second choice.
    alert->dismissWithClickedButtonIndex(0);
    EXPECT_EQ(listener->buttons, std::vector<int>{1});

    auto orphan = UIAlertView::create("提示", "n", listener, "确定");
    orphan->show();
    // This drops the only lasting reference, so the alert must not keep its delegate alive.
    listener.reset();
    orphan->dismissWithClickedButtonIndex(0);  // the delegate is gone: nothing to call
    // Dismissed alerts stay in the list, which records what was shown rather than what is on
    // screen.
    EXPECT_EQ(UIAlertView::shownAlerts().size(), 2u);
}

TEST_F(PresentationTest, BackgroundTasksAreRecordedAndCanBeRefusedOrExpire) {
    UIApplication& application = UIApplication::sharedApplication();
    int expired = 0;
    const auto task = application.beginBackgroundTaskWithExpirationHandler([&] { ++expired; });
    EXPECT_NE(task, UIBackgroundTaskInvalid);
    // Expiry calls the handler but leaves ending the task to its owner. The handler here only
    // counts, so the call below ends the task, and it is listed as ended once.
    application.expireBackgroundTasksForTesting();
    EXPECT_EQ(expired, 1);
    application.endBackgroundTask(task);
    EXPECT_EQ(application.activeBackgroundTaskCount(), 0u);
    EXPECT_EQ(application.endedBackgroundTasks(), std::vector<UIBackgroundTaskIdentifier>{task});
    application.setRefusesBackgroundTasksForTesting(true);
    // A refusal shows only in the returned identifier, so callers have to compare it with
    // UIBackgroundTaskInvalid.
    EXPECT_EQ(application.beginBackgroundTaskWithExpirationHandler({}), UIBackgroundTaskInvalid);
}

TEST_F(PresentationTest, OverlaysHideOnTheClockAndButtonsIgnoreTapsWhenHidden) {
    auto view = std::make_shared<UIView>(CGRectMake(0, 0, 100, 100));
    auto hud = MBProgressHUD::showHUDAddedTo(view, true);
    EXPECT_EQ(MBProgressHUD::HUDForView(view), hud);
    // Hidden after a delay of 2 seconds: still shown at 1.9, gone at 1.9 + 0.2 = 2.1.
    hud->hide(true, 2.0);
    foundation::RunLoop::main().advanceBy(1.9);
    EXPECT_TRUE(hud->isShown());
    foundation::RunLoop::main().advanceBy(0.2);
    EXPECT_FALSE(hud->isShown());
    // Returns false because the view has no overlay left to hide.
    EXPECT_FALSE(MBProgressHUD::hideHUDForView(view, true));

    auto button = std::make_shared<UIButton>(CGRectMake(0, 0, 10, 10));
    int taps = 0;
    button->addTouchUpInsideAction([&taps](UIButton&) { ++taps; });
    button->sendTouchUpInside();
    button->setHidden(true);
    // The action is still attached, but a hidden button must not run it, so the count stays at 1.
    button->sendTouchUpInside();
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace uikit
