// The client as the road tests run it: the released client's entry, with the API roots of the
// loopback fakes the test started. The fakes listen on ports the system picks, so that road tests
// run side by side (and beside other builds on the machine) without colliding; the roots come in
// through the environment the test starts this process with.

#include <cstdlib>
#include <optional>
#include <string>

#include "integrated_sdk/Model/QeIntegratedSDKCallBackResult.h"
#include "integrated_sdk/Model/QeIntegratedSDKNotifications.h"
#include "integrated_sdk/Util/QeIntegratedSDKSettings.h"
#include "ios/GameClientMain.h"
#include "platform_sdk/Class/Public/QelPlatformSettings.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/NotificationCenter.h"

namespace {

// The channel layer tells a payment's end only by its notification, which a game's own native
// code observes; the road's game prints each on a "road:" line, as its answers from the scripts'
// bridge are, so that a payment road ends on what the game was told.
void printPaymentResults() {
    static const char observer = 0;
    foundation::NotificationCenter::defaultCenter().addObserver(
        &observer, kQelIntegratedSDKPaymentResultNotification, nullptr,
        [](const foundation::Notification& notification) {
            const std::optional<QeIntegratedSDKCallBackResult> result =
                QeIntegratedSDKCallBackResult::fromUserInfo(notification.userInfo);
            foundation::Log::line(result ? "road: payment result=" + std::to_string(result->result) +
                                               " errorCode=" + result->errorCode
                                         : std::string("road: payment result without its record"));
        });
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* root = std::getenv("ROAD_PLATFORM_API_ROOT_URL")) {
        QelPlatformSettings platform = QelPlatformSettings::current();
        platform.apiRootUrl = root;
        QelPlatformSettings::install(platform);
    }
    if (const char* root = std::getenv("ROAD_INTEGRATED_API_BASE_URL")) {
        QeIntegratedSDKSettings channel = QeIntegratedSDKSettings::current();
        channel.platformApiBaseUrl = root;
        QeIntegratedSDKSettings::install(channel);
    }
    printPaymentResults();
    return gameClientMain(argc, argv);
}
