#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "integrated_sdk/Util/QeIntegratedSDKSettings.h"
#include "tests/integrated_sdk/FakeSignedApiServer.h"
#include "tests/ios/roads/RoadClient.h"
#include "tests/support/platform/FakePlatformApiServer.h"

// A road test: the platform's two servers faked on loopback, a bundle and a home of the test's
// own, and the client process started on them. The steps find what to touch by what the screen
// shows; a step whose screen never comes throws, and the test fails with the screen and the log.
class RoadTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the client on a game whose start-up script is `game` (Lua, after the road
    // module is loaded as `road`), with these runner options. Again on the same home: the game
    // restarted.
    roads::RoadClient& start(const std::string& game, const std::vector<std::string>& options = {});
    roads::RoadClient& client() { return *client_; }
    // Quits the client, expecting an orderly stop.
    void stop();
    // A new device: the home and the keychain kept beside it are empty again.
    void wipeHome();
    // The game that only logs in.
    static constexpr const char* kLoginOnly = "road.start()";

    // Waits until a view shows the text and returns the screen it is on.
    roads::Screen waitFor(const std::string& text);
    roads::Screen waitFor(const std::function<bool(const roads::Screen&)>& condition,
                          const std::string& what);
    // As waitFor, once nothing covers the screen from touches.
    roads::Screen waitToTouch(const std::function<bool(const roads::Screen&)>& condition,
                              const std::string& what);
    void tapText(const std::string& text);
    // The button with that title, where a bar's title may read the same.
    void tapButton(const std::string& title);
    // The table row that shows the text.
    void tapRow(const std::string& text);
    // The view that shows the image, or a button drawn on it as its background (a button that has
    // no title), by the image's file name without the folder and extension, or by its whole name
    // (an address).
    void tapImage(const std::string& name);
    // A finger drags across the view's middle from one height to another, a few points a move.
    void drag(const roads::ScreenView& view, double fromY, double toY);
    // Opens the floating button's menu and taps the entry with the icon the server named.
    void tapFloatingMenuEntry(const std::string& iconUrl);
    // Taps the field whose placeholder (or text, a password's as its dots) this is, empties it and
    // types the text.
    void typeInto(const std::string& field, const std::string& text);
    // Taps the field the function finds, with the keyboard out of the way.
    roads::ScreenView tapField(const std::function<const roads::ScreenView*(const roads::Screen&)>& field,
                               const std::string& what);
    // Taps the field listed after the label and types the text.
    void typeAfter(const std::string& label, const std::string& text);
    void tapView(const std::string& className, int tag);
    // The log line holding the text, from the log's line `from` on.
    std::string waitForLog(const std::string& text, std::size_t from = 0);
    // The values the platform server decrypted from requests of a type, in order.
    std::vector<std::string> valuesOfType(int type) const;
    // Waits until the platform server has answered that many requests of a type.
    void waitForRequests(int type, std::size_t count);

    // The login screen's road: account and password typed, the login button tapped, and the
    // game's callback.
    void logInThroughTheLoginScreen(const std::string& account, const std::string& password);

    [[noreturn]] void stalled(const std::string& what) const;

    testsupport::FakePlatformApiServer platform{"1", "164"};
    // With the build's salts, so that the client's signatures check out.
    testsupport::FakeSignedApiServer signedApi{QeIntegratedSDKSettings::buildDefaults().orderSignSalt,
                                               QeIntegratedSDKSettings::buildDefaults().requestSignSalt};
    std::filesystem::path bundlePath;
    std::filesystem::path homePath;

private:
    std::filesystem::path root_;
    std::unique_ptr<roads::RoadClient> client_;
};
