/*
 * Sets up the platform facade with a real floating button container inside a 320 x 480 window and
 * offers helpers to fill its menu, drag it and read its state. SetUp resets the shared motion,
 * animation and button state, then installs the window, screen factory and delegate; a test then
 * calls initialisePlatform, which makes the facade build the container and stores it in parent.
 * The menu, icon and drag helpers work on parent, so they may be called only after that.
 */
#include "tests/platform_sdk/Class/View/Common/FloatingButtonFixture.h"

#include "platform_sdk/Class/Model/QGameData.h"
#include "platform_sdk/Class/Public/QelPlatform.h"
#include "runtime/services/CMMotionManager.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIScreen.h"
#include "runtime/uikit/UIViewAnimation.h"

// The callback captures this factory by raw pointer, so the factory has to live as long as menu
// entries can be tapped; the fixture holds it for the whole test. Each opening records the menu
// index and keeps the controller it returned, so a test can compare both.
std::shared_ptr<QeAssistiveTouchContainer> FloatingButtonFixture::Factory::makeAssistiveTouchParentView(
    uikit::CGRect frame) {
    return std::make_shared<QeAssistiveTouchParentView>(frame, [this](unsigned menuIndex) {
        openedMenuIndices.push_back(menuIndex);
        auto centre = std::make_shared<ScreenDouble>("QeAccountMainViewController");
        accountCentres.push_back(centre);
        return centre;
    });
}

void FloatingButtonFixture::SetUp() {
    PlatformFixture::SetUp();
    services::CMMotionManager::resetForTesting();
    uikit::UIViewAnimation::resetForTesting();
    QeAssistiveTouch::resetForTesting();
    // The screen gets the same size as the window, so edge positions can be worked out from 320
    // and 480.
    uikit::UIScreen::mainScreen().setBoundsForTesting(uikit::CGRectMake(0, 0, 320, 480));
    for (const char* image : {"q_icon_normal", "q_icon_open", "q_icon_clear", "qel_assitive_touch_menu",
                              "qel_top_bg", "qel_back_off", "qel_back_on", "qel_close_off", "qel_close_on"}) {
        writeBundleFile(std::string("Qel_Image.bundle/") + image, "png");
    }
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    // The factory has to be in place before the platform is initialised, since that is when the
    // container is made.
    QelPlatform::sharedInstance().setScreenFactory(factory);
    QelPlatform::sharedInstance().setDelegate(delegate);
}

void FloatingButtonFixture::TearDown() {
    // The fixture lets go of its container before the platform and the shared services are reset,
    // and the base class tears down last because SetUp started with it.
    parent.reset();
    QelPlatform::resetForTesting();
    uikit::UIApplication::sharedApplication().setKeyWindow(nullptr);
    services::CMMotionManager::resetForTesting();
    uikit::UIViewAnimation::resetForTesting();
    QeAssistiveTouch::resetForTesting();
    PlatformFixture::TearDown();
}

std::shared_ptr<QeAssistiveTouchParentView> FloatingButtonFixture::initialisePlatform(int startPosition) {
    QelPlatformInitInfo info;
    info.gameId = "2002";
    info.assistiveTouchLocation = startPosition;
    QelPlatform::sharedInstance().initSDKWithInitInfo(info);
    // The cast gives null if the facade holds another kind of container; touch() would then
    // dereference null.
    parent = std::dynamic_pointer_cast<QeAssistiveTouchParentView>(
        QelPlatform::sharedInstance().assistiveTouchContainer());
    return parent;
}

// The menu goes both into the session data and into the view, because the button is built from the
// array while other code can read the session's copy.
void FloatingButtonFixture::addMenu(const std::vector<QMenuItem>& menu) {
    QGameData::shareInstance().menu = menu;
    parent->addItemsWithArray(menu);
}

QMenuItem FloatingButtonFixture::item(const std::string& title, bool show) {
    QMenuItem entry;
    entry.title = title;
    entry.show = show;
    return entry;
}

std::string FloatingButtonFixture::iconName() const {
    const auto image = touch()->floatImageView()->image();
    return image ? image->name() : std::string("(none)");
}

// The path needs at least one point, as front and back of an empty vector are undefined. For {A,
// B} the finger goes down at A, moves to B and lifts at B.
void FloatingButtonFixture::drag(const std::vector<uikit::CGPoint>& path) {
    const auto pan = touch()->panGestureRecognizer();
    pan->fingerDown(path.front());
    for (std::size_t i = 1; i < path.size(); ++i) {
        pan->fingerMoved(path[i]);
    }
    pan->fingerUp(path.back());
}

// Returns the count of the first entry with that name, or 0 when no such tap was recorded.
int FloatingButtonFixture::hitCount(const std::string& name) {
    for (const foundation::Value& entry : QGameData::shareInstance().hitReportArray()) {
        if (entry["name"].stringValue() == name) {
            return static_cast<int>(entry["acc"].intValue());
        }
    }
    return 0;
}
