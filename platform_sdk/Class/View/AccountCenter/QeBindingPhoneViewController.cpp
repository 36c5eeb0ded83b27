#include "platform_sdk/Class/View/AccountCenter/QeBindingPhoneViewController.h"

#include "platform_sdk/Class/API/HttpManager.h"

QeBindingPhoneViewController::~QeBindingPhoneViewController() {
    HttpManager::getInstance().cancelRequestsForHttpDelegate(this);
}

void QeBindingPhoneViewController::viewDidLoad() {}

void QeBindingPhoneViewController::viewWillAppear(bool) {}

void QeBindingPhoneViewController::viewDidAppear(bool) {}

void QeBindingPhoneViewController::verificationCodeButtonPressedDown() {}

void QeBindingPhoneViewController::commitButtonPressedDown() {}

void QeBindingPhoneViewController::hideKeyBoard() {}

void QeBindingPhoneViewController::httpRequestDataDidRequestWithData(const HttpRequestIdentifier&,
                                                                     const foundation::Value&, int,
                                                                     const QNullableText&) {}

void QeBindingPhoneViewController::httpRequestDidFailedWithMessage(const HttpRequestIdentifier&,
                                                                   const std::string&, int,
                                                                   const HttpRequestIdentifier&) {}
