// The platform's two servers on fixed loopback ports, for trying the client's login road by hand:
// a client built with the printed API roots logs in through the login screen against them.

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/integrated_sdk/FakeSignedApiServer.h"
#include "tests/support/fakeservers/FakeServersCommandLine.h"
#include "tests/support/platform/FakePlatformApiServer.h"

int main(int argc, char** argv) {
    const auto line =
        testsupport::FakeServersCommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!line) {
        std::fprintf(stderr, "%s\n", testsupport::FakeServersCommandLine::usage);
        return 2;
    }
    // Blocked before the servers' threads start, so that they inherit the mask and only the
    // wait below takes the signal.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    {
        // The QelPlay channel's from id and game id, and the development salts of the build:
        // every request kind answers its canned success, so any account and password log in.
        testsupport::FakePlatformApiServer platform("1", "164", line->platformPort);
        testsupport::FakeSignedApiServer signedApi("devordersalt1", "devrequestslt", line->signedApiPort);
        // More claimable gift packs than a screen shows, on two pages: the list's end loads the
        // second by a pull-up.
        platform.setGiftPackPages(25, {testsupport::FakePlatformApiServer::claimableGiftPackPage(1, 6),
                                       testsupport::FakePlatformApiServer::claimableGiftPackPage(7, 3)});
        std::printf("fake-servers: QEL_PLATFORM_API_ROOT_URL=%s\n", platform.apiRootUrl().c_str());
        std::printf("fake-servers: QEL_INTEGRATED_API_BASE_URL=%s\n", signedApi.baseUrl().c_str());
        std::printf("fake-servers: running until SIGINT or SIGTERM\n");
        std::fflush(stdout);
        int signal = 0;
        sigwait(&stopSignals, &signal);
        std::printf("fake-servers: stopping after %zu platform and %zu signed requests\n",
                    platform.calls().size(), signedApi.calls().size());
    }
    return 0;
}
