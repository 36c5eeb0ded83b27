// The client as the road tests run it: the released client's entry, with the API roots of the
// loopback fakes the test started. The fakes listen on ports the system picks, so that road tests
// run side by side (and beside other builds on the machine) without colliding; the roots come in
// through the environment the test starts this process with.

#include <cstdlib>

#include "integrated_sdk/Util/QeIntegratedSDKSettings.h"
#include "ios/GameClientMain.h"
#include "platform_sdk/Class/Public/QelPlatformSettings.h"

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
    return gameClientMain(argc, argv);
}
