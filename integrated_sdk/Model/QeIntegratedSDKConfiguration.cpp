/*
 * Holds the one configuration in a function-local static built on first use. A reset assigns
 * defaults into that same object, so references obtained earlier stay valid and see the cleared
 * values.
 */
#include "integrated_sdk/Model/QeIntegratedSDKConfiguration.h"

namespace {

QeIntegratedSDKConfiguration& instance() {
    static QeIntegratedSDKConfiguration configuration;
    return configuration;
}

}  // namespace

QeIntegratedSDKConfiguration& QeIntegratedSDKConfiguration::sharedConfiguration() {
    return instance();
}

void QeIntegratedSDKConfiguration::resetForTesting() {
    instance() = QeIntegratedSDKConfiguration();
}
