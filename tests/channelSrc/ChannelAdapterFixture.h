/*
 * Builds the adapter whose class name stands under PlatformClassName in the bundle and gives it to
 * SDKGameManager, which passes the scripts' calls on to it. Derived fixtures run the base SetUp
 * first, then installAdapter.
 */
#pragma once

#include <memory>

#include "extensions/ios/channel/SDKAbstract.h"
#include "extensions/ios/channel/SDKGameManager.h"
#include "ios/AppController.h"
#include "platform_sdk/Class/Public/QelPlatform.h"
#include "platform_sdk/Class/Public/QelPlatformScreenFactory.h"
#include "runtime/foundation/Bundle.h"
#include "runtime/foundation/ClassRegistry.h"
#include "tests/integrated_sdk/ChannelLayerFixture.h"

// The channel layer with the adapter the bundle names as the scripts' channel object, and the
// platform's screens the test gives.
class ChannelAdapterFixture : public ChannelLayerFixture {
protected:
    void installAdapter(std::shared_ptr<QelPlatformScreenFactory> screens) {
        AppController::registerClasses();
        adapter = foundation::ClassRegistry<SDKAbstract>::shared().create(
            foundation::Bundle::main().infoDictionary()["PlatformClassName"].stringValue());
        // A failed assertion leaves only this function, so the caller has to check
        // HasFatalFailure() before it uses adapter.
        ASSERT_TRUE(adapter);
        SDKGameManager::sharedManager()->setCrtSDKObject(adapter);
        QelPlatform::sharedInstance().setScreenFactory(std::move(screens));
    }
    void TearDown() override {
        adapter.reset();
        ChannelLayerFixture::TearDown();
    }

    std::shared_ptr<SDKAbstract> adapter;
};
