/*
 * Holds the process's one settings object: installed() fills it from the build's macros on first
 * use, current() hands out a reference to it and install() assigns over it in place. References
 * taken earlier therefore show the new values, while strings copied out of it do not.
 */
#include "platform_sdk/Class/Public/QelPlatformSettings.h"

#include "QelPlatformBuildSettings.h"
#include "runtime/foundation/Url.h"

namespace {

QelPlatformSettings& installed() {
    static QelPlatformSettings settings = QelPlatformSettings::buildDefaults();
    return settings;
}

}  // namespace

bool QelPlatformSettings::apiRootIsSecure() const {
    const std::string scheme = foundation::Url::scheme(apiRootUrl);
    if (scheme == "https") {
        return true;
    }
    const std::string host = foundation::Url::host(apiRootUrl);
    return scheme == "http" && (host == "127.0.0.1" || host == "localhost" || host == "[::1]");
}

const QelPlatformSettings& QelPlatformSettings::current() {
    return installed();
}

void QelPlatformSettings::install(QelPlatformSettings settings) {
    installed() = std::move(settings);
}

QelPlatformSettings QelPlatformSettings::buildDefaults() {
    QelPlatformSettings settings;
    settings.apiRootUrl = QEL_PLATFORM_API_ROOT_URL;
    settings.userAgentDomain = QEL_PLATFORM_USER_AGENT_DOMAIN;
    settings.reachabilityProbeHost = QEL_PLATFORM_REACHABILITY_PROBE_HOST;
    settings.savedAccountKey = QEL_PLATFORM_SAVED_ACCOUNT_KEY;
    settings.savedAccountIv = QEL_PLATFORM_SAVED_ACCOUNT_IV;
    settings.legacyAccountKey = QEL_PLATFORM_LEGACY_ACCOUNT_KEY;
    settings.legacyAccountIv = QEL_PLATFORM_LEGACY_ACCOUNT_IV;
    settings.alipayPublicKey = QEL_PLATFORM_ALIPAY_PUBLIC_KEY;
    return settings;
}
