/*
 * Sets up the login dialogs over a fake platform server and a simulated phone, and gives the tests
 * the steps to drive them. SetUp points the API at the server, fixes the screen and system
 * version, and puts the root controller on the window before it installs the real screen factory
 * and the delegate. From then on notification names gather in posted until TearDown removes the
 * observer. A test usually opens the login, taps by tag, waits for replies and then advances the
 * run loop.
 */
#include "tests/platform_sdk/Class/View/Login/LoginDialogFixture.h"

#include "platform_sdk/Class/API/HttpManager.h"
#include "platform_sdk/Class/Public/QelPlatform.h"
#include "platform_sdk/Class/View/Login/QSecureRandom.h"
#include "runtime/foundation/HttpClient.h"
#include "runtime/foundation/NotificationCenter.h"
#include "runtime/foundation/RunLoop.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIButton.h"
#include "runtime/uikit/UIDevice.h"
#include "runtime/uikit/UIScreen.h"
#include "runtime/uikit/UIViewAnimation.h"

void LoginDialogFixture::SetUp() {
    PlatformFixture::SetUp();
    installApiRoot(server.apiRootUrl());
    uikit::UIScreen::mainScreen().setBoundsForTesting(uikit::CGRectMake(0, 0, 320, 480));
    uikit::UIDevice::currentDevice().setSystemVersionForTesting("7.0");
    uikit::UIViewAnimation::resetForTesting();
    QSecureRandom::setSourceForTesting(nullptr);
    for (const char* image : {"qel_bg", "qel_check_true", "qel_check_false", "qel_pulldown", "qel_input"}) {
        writeBundleFile(std::string("Qel_Image.bundle/") + image, "image");
    }
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    QelPlatform::sharedInstance().setScreenFactory(std::make_shared<QeLoginScreenFactory>());
    QelPlatform::sharedInstance().setDelegate(delegate);
    // The lambda writes to posted through this, so the observer must be gone before the fixture
    // is. Names are kept in order of arrival, repeats included, which lets tests count them.
    foundation::NotificationCenter::defaultCenter().addObserver(
        this, "", nullptr, [this](const foundation::Notification& n) { posted.push_back(n.name); });
}

void LoginDialogFixture::TearDown() {
    // Comes first so that nothing posted while the views go away reaches the fixture.
    foundation::NotificationCenter::defaultCenter().removeObserver(this);
    root.reset();
    window.reset();
    QSecureRandom::setSourceForTesting(nullptr);
    PlatformFixture::TearDown();
}

void LoginDialogFixture::openLogin() {
    QelPlatform::sharedInstance().login();
    waitForReplies();
}

void LoginDialogFixture::waitForReplies() {
    // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
    ASSERT_TRUE(waitForPlatformReplies());
}

std::vector<std::string> LoginDialogFixture::valuesOfType(int type) const {
    std::vector<std::string> values;
    for (const auto& call : server.callsOfType(type)) {
        // A request without a value still takes its place in the list and stays distinct from one
        // with an empty value.
        values.push_back(call.value.value_or("<none>"));
    }
    return values;
}

std::shared_ptr<uikit::UIAlertView> LoginDialogFixture::lastAlert() {
    const auto& alerts = uikit::UIAlertView::shownAlerts();
    return alerts.empty() ? nullptr : alerts.back();
}

void LoginDialogFixture::advance(double seconds) {
    foundation::RunLoop::main().advanceBy(seconds);
}

// The search goes depth first and takes the first match, so of two buttons with the same tag the
// earlier in subview order is tapped. The lambda holds find by reference because it calls itself
// through it.
void LoginDialogFixture::tap(const std::shared_ptr<uikit::UIView>& dialogView, int tag) {
    // Tag 0 is also every plain view's tag: the dialog's buttons are looked up among buttons.
    std::function<std::shared_ptr<uikit::UIButton>(const std::shared_ptr<uikit::UIView>&)> find =
        [&](const std::shared_ptr<uikit::UIView>& view) -> std::shared_ptr<uikit::UIButton> {
        if (auto button = std::dynamic_pointer_cast<uikit::UIButton>(view); button && button->tag() == tag) {
            return button;
        }
        for (const auto& subview : view->subviews()) {
            if (auto found = find(subview)) {
                return found;
            }
        }
        return nullptr;
    };
    const auto button = find(dialogView);
    ASSERT_NE(button, nullptr) << "no button with tag " << tag;
    button->sendTouchUpInside();
}
