/*
 * Gives each test a temporary folder with its own bundle and home, and drives the client process
 * through them. start() writes the game's script and launches the client, and must come before any
 * step that touches or waits. A step waits for a screen that meets its condition, looks the view
 * up again in the screen returned, and sends the touch through the client. A wait that runs out
 * ends in stalled(), which throws with the client's output.
 */
#include "tests/ios/roads/RoadTest.h"

#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tests/support/ZipArchiveWriter.h"

void RoadTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "road-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so the path is taken from pattern only
    // afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "no temporary folder for the road";
    root_ = pattern;
    bundlePath = root_ / "bundle";
    homePath = root_ / "home";
    std::filesystem::copy(ROAD_BUNDLE_SOURCE_DIR, bundlePath, std::filesystem::copy_options::recursive);
    // The SDK's and the channel layer's images, as the game ships them: buttons that show only an
    // image are known by its name.
    for (const char* images : {"Qel_Image.bundle", "QelImages.bundle"}) {
        std::filesystem::copy(std::filesystem::path(ROAD_GAME_BUNDLE_SOURCE_DIR) / images,
                              bundlePath / images, std::filesystem::copy_options::recursive);
    }
    std::filesystem::create_directories(homePath);
    // create_directories accepts a folder that is already there, so the copied bundle may or may
    // not bring its own.
    std::filesystem::create_directories(bundlePath / "scripts");
    std::filesystem::create_directories(bundlePath / "res");
    std::ifstream framework(ROAD_FRAMEWORK_SOURCE);
    const std::string road((std::istreambuf_iterator<char>(framework)), std::istreambuf_iterator<char>());
    // Packs the road module as road.lua, the name that the main.lua written by start() requires.
    ASSERT_TRUE(
        writeZipArchive((bundlePath / "res" / "framework_precompiled.zip").string(), {{"road.lua", road}}));
}

void RoadTest::TearDown() {
    // The client goes first, so that it is not still using the folder while it is removed. The
    // error code keeps a failed removal from throwing.
    stop();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

// Does nothing without a client, so start(), wipeHome() and TearDown() can all call it. The check
// is not fatal, so the client is let go even after a bad exit code.
void RoadTest::stop() {
    if (client_) {
        EXPECT_EQ(client_->quit(), 0) << "the client stops in order\n" << client_->tail();
        client_.reset();
    }
}

void RoadTest::wipeHome() {
    stop();
    std::filesystem::remove_all(homePath);
    // The keychain is a sibling of the home, named "home.keychain", so removing the home alone
    // would leave it behind.
    std::filesystem::remove_all(homePath.string() + ".keychain");
    std::filesystem::create_directories(homePath);
}

// The home is left as it is, so a second call acts as a restart with the saved data. The reference
// returned is good until the next stop(), start() or wipeHome().
roads::RoadClient& RoadTest::start(const std::string& game, const std::vector<std::string>& options) {
    stop();
    // The stream is a temporary that closes at the end of this statement, so the script is fully
    // written before the client starts.
    std::ofstream(bundlePath / "scripts" / "main.lua") << "local road = require(\"road\")\n" << game << "\n";
    client_ = std::make_unique<roads::RoadClient>(
        ROAD_GAMECLIENT, bundlePath.string(), homePath.string(),
        std::map<std::string, std::string>{{"ROAD_PLATFORM_API_ROOT_URL", platform.apiRootUrl()},
                                           {"ROAD_INTEGRATED_API_BASE_URL", signedApi.baseUrl()}},
        options);
    return *client_;
}

// Throws because a fatal assertion would only leave the current function, and could not be used in
// steps that return a value.
void RoadTest::stalled(const std::string& what) const {
    std::string message = "the road stalled: " + what + "\n";
    if (client_) {
        message += client_->tail();
    }
    throw std::runtime_error(message);
}

roads::Screen RoadTest::waitFor(const std::function<bool(const roads::Screen&)>& condition,
                                const std::string& what) {
    auto seen = client_->waitForScreen(condition);
    if (!seen) {
        // The screen is asked for once more for the message, so it may be newer than the last one
        // the condition saw. stalled() does not return, so `seen` holds a screen below.
        stalled(what + "\n--- the last screen ---\n" + client_->screen().listing());
    }
    return *seen;
}

roads::Screen RoadTest::waitFor(const std::string& text) {
    return waitFor([&](const roads::Screen& seen) { return seen.showing(text) != nullptr; },
                   "no view shows \"" + text + "\"");
}

roads::Screen RoadTest::waitToTouch(const std::function<bool(const roads::Screen&)>& condition,
                                    const std::string& what) {
    // A progress overlay takes every touch while it shows: a player waits for it to go.
    return waitFor(
        [&](const roads::Screen& seen) {
            // Both halves are judged on the same screen, and a hidden overlay does not count
            // because ofClass skips it.
            return seen.ofClass("MBProgressHUD") == nullptr && condition(seen);
        },
        what + " (with no progress overlay over it)");
}

void RoadTest::tapText(const std::string& text) {
    const roads::Screen seen =
        waitToTouch([&](const roads::Screen& screen) { return screen.showing(text) != nullptr; },
                    "no view shows \"" + text + "\"");
    // The view is looked up in the screen returned, as pointers the condition found belonged to
    // the screens it was given.
    client_->tap(*seen.showing(text));
}

void RoadTest::tapButton(const std::string& title) {
    const auto button = [&](const roads::Screen& screen) {
        return screen.find([&](const roads::ScreenView& view) {
            // Any class with "Button" in its name will do, and only the title value is compared,
            // so a label with the same words is passed over.
            return view.className.find("Button") != std::string::npos && view.value("title") == title &&
                   !view.has("hidden");
        });
    };
    const roads::Screen seen =
        waitToTouch([&](const roads::Screen& screen) { return button(screen) != nullptr; },
                    "no button \"" + title + "\"");
    client_->tap(*button(seen));
}

// Taps the middle of the row, not the label, whose frame may be empty. A label at 0x0 in a row of
// (0,134 320x40) leads to a tap at 160,154. Text outside any row does not end the wait.
void RoadTest::tapRow(const std::string& text) {
    const auto row = [&](const roads::Screen& screen) -> const roads::ScreenView* {
        const roads::ScreenView* label = screen.showing(text);
        return label == nullptr ? nullptr : screen.enclosing(*label, "UITableViewCell");
    };
    const roads::Screen seen = waitToTouch(
        [&](const roads::Screen& screen) { return row(screen) != nullptr; }, "no row \"" + text + "\"");
    client_->tap(*row(seen));
}

namespace {

// An image is named by its file, without its image bundle's folder or its extension.
bool imageNamed(const std::string& shown, const std::string& name) {
    const std::filesystem::path path(shown);
    // A path such as "Some.bundle/close.png" matches "close" by its stem, while an address matches
    // as a whole.
    return shown == name || path.stem() == name;
}

}  // namespace

void RoadTest::tapImage(const std::string& name) {
    const auto showingImage = [&](const roads::Screen& screen) {
        // A menu that is still rolling out holds its entries clipped out of sight.
        return screen.find([&](const roads::ScreenView& view) {
            return (imageNamed(view.value("image"), name) || imageNamed(view.value("background"), name)) &&
                   !view.has("clipped") && !view.has("hidden");
        });
    };
    const roads::Screen seen =
        waitToTouch([&](const roads::Screen& screen) { return showingImage(screen) != nullptr; },
                    "nothing shows the image " + name);
    client_->tap(*showingImage(seen));
}

// The wait inside tapImage gives the menu time to open.
void RoadTest::tapFloatingMenuEntry(const std::string& iconUrl) {
    tapView("QeAssistiveTouch", 0);
    tapImage(iconUrl);
}

// The keyboard goes before the field is looked up, because the frames may change as it leaves. The
// view is returned as a copy, since the screen it came from ends with this call, and it shows the
// field as it was before the tap.
roads::ScreenView RoadTest::tapField(
    const std::function<const roads::ScreenView*(const roads::Screen&)>& field, const std::string& what) {
    if (!client_->screen().keyboard.empty()) {
        // The keyboard may cover the field: a player puts it away first, and the screen may move
        // back down as it goes.
        client_->run("key dismiss");
    }
    const roads::Screen seen = waitToTouch(
        [&](const roads::Screen& screen) { return field(screen) != nullptr; }, "no field " + what);
    const roads::ScreenView found = *field(seen);
    client_->tap(found);
    return found;
}

void RoadTest::typeInto(const std::string& field, const std::string& text) {
    const roads::ScreenView found =
        tapField([&](const roads::Screen& screen) { return screen.field(field); }, "\"" + field + "\"");
    // What the field holds goes first, a key a character, as a player empties it.
    std::string keys;
    const std::string shown = found.value("text");
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted: "验证码" is nine
        // bytes but needs three backspaces.
        if ((static_cast<unsigned char>(shown[i]) & 0xC0) != 0x80) {
            keys += "key backspace\n";
        }
    }
    client_->run(keys + "type " + text);
}

// Unlike typeInto, this sends no backspaces before the text.
void RoadTest::typeAfter(const std::string& label, const std::string& text) {
    tapField([&](const roads::Screen& screen) { return screen.fieldAfter(label); },
             "after \"" + label + "\"");
    client_->run("type " + text);
}

void RoadTest::tapView(const std::string& className, int tag) {
    const roads::Screen seen =
        waitToTouch([&](const roads::Screen& screen) { return screen.ofClass(className, tag) != nullptr; },
                    "no " + className + " with tag " + std::to_string(tag));
    client_->tap(*seen.ofClass(className, tag));
}

// Passing a later `from` keeps an earlier line with the same text from ending the wait.
std::string RoadTest::waitForLog(const std::string& text, std::size_t from) {
    const auto line = client_->waitForLog(text, from);
    if (!line) {
        stalled("no log line with \"" + text + "\"");
    }
    return *line;
}

std::vector<std::string> RoadTest::valuesOfType(int type) const {
    std::vector<std::string> values;
    for (const auto& call : platform.callsOfType(type)) {
        // A request without a value still takes a place, so the list lines up with the calls.
        values.push_back(call.value.value_or("(none)"));
    }
    return values;
}

void RoadTest::waitForRequests(int type, std::size_t count) {
    // More requests than asked for also end the wait.
    if (client_->drainUntil([&] { return platform.callsOfType(type).size() >= count; })) {
        return;
    }
    std::string received;
    for (const auto& call : platform.calls()) {
        received += " " + std::to_string(call.type) + (call.value ? "(" + *call.value + ")" : "");
    }
    stalled("the platform server had " + std::to_string(platform.callsOfType(type).size()) +
            " request(s) of type " + std::to_string(type) + ", not " + std::to_string(count) +
            "; it received, by type:" + received);
}

// The fields are found by their placeholders, and the keyboard is put away before the button is
// tapped. Returns right after that tap, so the caller waits for whatever the login leads to.
void RoadTest::logInThroughTheLoginScreen(const std::string& account, const std::string& password) {
    typeInto("请输入帐号", account);
    typeInto("请输入密码", password);
    client_->run("key dismiss");
    tapText("快速登录");
}

// The finger moves in ten equal steps: from 300 to 200 it passes 290, 280 and so on, and lifts at
// 200. All the touches go to the client in one run, and no wait for an overlay comes first.
void RoadTest::drag(const roads::ScreenView& view, double fromY, double toY) {
    const auto number = [](double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return std::string(text);
    };
    const double x = view.x + view.width / 2;
    std::string lines = "touch began 1 " + number(x) + " " + number(fromY) + "\n";
    const int steps = 10;
    for (int step = 1; step <= steps; ++step) {
        lines += "touch moved 1 " + number(x) + " " + number(fromY + (toY - fromY) * step / steps) + "\n";
    }
    client().run(lines + "touch ended 1 " + number(x) + " " + number(toY));
}
