#include "platform_sdk/Class/View/AccountCenter/QeChangePasswordViewController.h"

#include "platform_sdk/Class/API/HttpManager.h"

QeChangePasswordViewController::~QeChangePasswordViewController() {
    HttpManager::getInstance().cancelRequestsForHttpDelegate(this);
}

void QeChangePasswordViewController::viewDidLoad() {}

void QeChangePasswordViewController::viewDidAppear(bool) {}

void QeChangePasswordViewController::commitButtonPressedDown() {}

void QeChangePasswordViewController::hideKeyBoard() {}

bool QeChangePasswordViewController::textFieldShouldChangeCharactersInRange(uikit::UITextField&,
                                                                            uikit::NSRange,
                                                                            const std::string&) {
    return true;
}

bool QeChangePasswordViewController::textFieldShouldReturn(uikit::UITextField&) {
    return true;
}

void QeChangePasswordViewController::httpRequestDataDidRequestWithData(const HttpRequestIdentifier&,
                                                                       const foundation::Value&, int,
                                                                       const QNullableText&) {}

void QeChangePasswordViewController::httpRequestDidFailedWithMessage(const HttpRequestIdentifier&,
                                                                     const std::string&, int,
                                                                     const HttpRequestIdentifier&) {}
