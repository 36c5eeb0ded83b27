/*
 * Keeps one process-wide settings object, filled from the build's macros on first use and
 * replaceable as a whole.
 */
#include "integrated_sdk/Util/QeIntegratedSDKSettings.h"

#include "QeIntegratedSDKBuildSettings.h"

namespace {

QeIntegratedSDKSettings& installed() {
    static QeIntegratedSDKSettings settings = QeIntegratedSDKSettings::buildDefaults();
    return settings;
}

}  // namespace

const QeIntegratedSDKSettings& QeIntegratedSDKSettings::current() {
    return installed();
}

// Assigns into the same object that current() refers to, so references taken earlier see the new
// values; a text copied out before keeps the old one.
void QeIntegratedSDKSettings::install(QeIntegratedSDKSettings settings) {
    installed() = std::move(settings);
}

QeIntegratedSDKSettings QeIntegratedSDKSettings::buildDefaults() {
    QeIntegratedSDKSettings settings;
    settings.appKey = QEL_INTEGRATED_APP_KEY;
    settings.platformApiBaseUrl = QEL_INTEGRATED_API_BASE_URL;
    settings.payCheckUrl = QEL_INTEGRATED_PAY_CHECK_URL;
    settings.orderSignSalt = QEL_INTEGRATED_ORDER_SIGN_SALT;
    settings.requestSignSalt = QEL_INTEGRATED_REQUEST_SIGN_SALT;
    settings.orderRequestTimeoutSeconds = QEL_INTEGRATED_ORDER_TIMEOUT_SECONDS;
    return settings;
}
