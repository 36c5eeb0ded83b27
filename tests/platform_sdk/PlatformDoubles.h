/*
 * Replaces the floating container, the SDK's screens and the game's delegate with recorders, so a
 * test can check what the SDK asked for. The factory double builds a container or screen, keeps a
 * shared pointer to it and hands out the same object, so what the SDK later does to it can be read
 * through the factory. The container and delegate doubles append arguments to vectors in call
 * order, or raise counters. Nothing here clears those records, so they run from the construction
 * of the double.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform_sdk/Class/Public/QeAssistiveTouchContainer.h"
#include "platform_sdk/Class/Public/QelPlatformDelegate.h"
#include "platform_sdk/Class/Public/QelPlatformScreenFactory.h"
#include "runtime/uikit/UIViewController.h"

// A screen of a later part of the SDK, standing in with its class name and what it was given.
class ScreenDouble : public uikit::UIViewController {
public:
    // Inside the initialiser parentheses the names mean the parameters, not the members they hide,
    // so each member takes the argument of its own name.
    ScreenDouble(std::string name, QNullableText customId = std::nullopt, int type = 0,
                 std::string content = {})
        : name_(std::move(name)), customId(std::move(customId)), type(type), content(std::move(content)) {}
    // Answers with the given name rather than the C++ type, which lets one class stand for every
    // screen the factory makes.
    std::string className() const override { return name_; }

private:
    std::string name_;

public:
    // Stays std::nullopt for the login, bulletin and account screens; the two payment screens get
    // whatever the caller passed, std::nullopt included.
    QNullableText customId;
    int type;
    std::string content;
};

class FloatingContainerDouble : public QeAssistiveTouchContainer {
public:
    std::shared_ptr<uikit::UIView> containerView() override { return view; }
    void setPosition(int position) override { positions.push_back(position); }
    void addItemsWithArray(const std::vector<QMenuItem>& menu) override { menus.push_back(menu); }
    void showFloatParent() override { ++shows; }
    void hideFloatParent() override { ++hides; }

    // Created with the double and returned by every containerView call, so a frame set on it is
    // still there at the next call.
    std::shared_ptr<uikit::UIView> view = std::make_shared<uikit::UIView>();
    std::vector<int> positions;
    std::vector<std::vector<QMenuItem>> menus;
    // These count calls and do not track visibility: show, show, hide leaves shows at 2 and hides
    // at 1.
    int shows = 0;
    int hides = 0;
};

class ScreenFactoryDouble : public QelPlatformScreenFactory {
public:
    std::shared_ptr<QeAssistiveTouchContainer> makeAssistiveTouchParentView(uikit::CGRect frame) override {
        auto container = std::make_shared<FloatingContainerDouble>();
        // The container double has no frame of its own, so the requested one is kept on its view,
        // where a test can read it.
        container->view->setFrame(frame);
        containers.push_back(container);
        return container;
    }
    std::shared_ptr<uikit::UIViewController> makeLoginViewController() override {
        return remember(std::make_shared<ScreenDouble>("QeLoginViewController"));
    }
    std::shared_ptr<uikit::UIViewController> makeBulletinViewController(int type,
                                                                        const std::string& content) override {
        // The std::nullopt fills the customId place, so that type and content reach the parameters
        // meant for them.
        return remember(
            std::make_shared<ScreenDouble>("QeBulletinViewController", std::nullopt, type, content));
    }
    std::shared_ptr<uikit::UIViewController> makeAccountViewController() override {
        return remember(std::make_shared<ScreenDouble>("QeAccountViewController"));
    }
    std::shared_ptr<uikit::UIViewController> makePaymentAmountViewController(
        const QNullableText& customId) override {
        return remember(std::make_shared<ScreenDouble>("QePaymentAmountViewController", customId));
    }
    std::shared_ptr<uikit::UIViewController> makePaymentWayViewController(
        const QNullableText& customId) override {
        return remember(std::make_shared<ScreenDouble>("QePaymentWayViewController", customId));
    }

    // Takes and returns the double's own type, so screens needs no casts; the make methods convert
    // the result to a UIViewController pointer on return.
    std::shared_ptr<ScreenDouble> remember(std::shared_ptr<ScreenDouble> screen) {
        screens.push_back(screen);
        return screen;
    }

    // Shared ownership keeps containers and screens alive until the factory double goes, even
    // after the SDK has dropped them.
    std::vector<std::shared_ptr<FloatingContainerDouble>> containers;
    std::vector<std::shared_ptr<ScreenDouble>> screens;
};

class PlatformDelegateDouble : public QelPlatformDelegate {
public:
    void initCallBack(const QelPlatformCallbackResult& result) override {
        // Recorded before the hook runs, so onInit already finds this result in inits.
        inits.push_back(result);
        if (onInit) {
            onInit();
        }
    }
    void loginCallBack(const QelPlatformCallbackResult& result) override { logins.push_back(result); }
    void paymentCallback(const QelPlatformCallbackResult& result) override { payments.push_back(result); }
    void sdkViewClosedCallback() override { ++closedViews; }

    std::vector<QelPlatformCallbackResult> inits;
    std::vector<QelPlatformCallbackResult> logins;
    std::vector<QelPlatformCallbackResult> payments;
    int closedViews = 0;
    // Runs inside initCallBack, before control returns to the SDK, and again at each further
    // callback while set. Empty by default, hence the check before the call: an empty
    // std::function throws when called.
    std::function<void()> onInit;
};
