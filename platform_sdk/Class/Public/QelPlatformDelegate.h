#pragma once

#include "platform_sdk/Class/Public/QelPlatformCallbackResult.h"

// The game's side of the platform: every method is optional, the defaults do nothing.
class QelPlatformDelegate {
public:
    virtual ~QelPlatformDelegate() = default;
    virtual void initCallBack(const QelPlatformCallbackResult& result) {}
    virtual void loginCallBack(const QelPlatformCallbackResult& result) {}
    virtual void paymentCallback(const QelPlatformCallbackResult& result) {}
    virtual void sdkViewClosedCallback() {}
};
