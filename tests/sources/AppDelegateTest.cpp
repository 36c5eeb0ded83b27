/*
 * Runs the application delegate on a whole simulated device: launch, background, foreground and
 * shutdown. The launch is judged by what it leaves in the engine singletons and in Lua globals,
 * the later stages mainly by the order of their trace lines. Tests that launch first and check a
 * later stage clear the trace in between, so that lines of the launch do not mix with those of the
 * call under test. DeviceFixture supplies the folders and resets the shared state between tests.
 */
#include <algorithm>
#include <array>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCLuaEngine.h"
#include "CCNotificationCenter.h"
#include "CCUserDefault.h"
#include "EAGLView.h"
#include "ZipUtils.h"
#include "runtime/foundation/Home.h"
#include "runtime/foundation/Trace.h"
#include "sources/AppDelegate.h"
#include "sources/NativeModuleTable.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/ScriptGlobals.h"
#include "tests/support/ZipArchiveWriter.h"

namespace {

using foundation::Value;

// A start-up script that records what the host gave it. Its socketDisconnect flushes the user
// defaults only for the trace line that flushing leaves, so that a test can see when it ran.
constexpr char kRecordingMainScript[] = R"(
startupFile = __LUA_STARTUP_FILE__
frameworkModule = require("framework.probe").name
mainRan = true
function socketDisconnect()
    disconnectCalls = (disconnectCalls or 0) + 1
    CCUserDefault:sharedUserDefault():flush()
end
)";

class AppDelegateTest : public DeviceFixture {
protected:
    void SetUp() override {
        // The base class comes first because it resets the shared GL view and the graphics state;
        // a view made earlier would be caught by that reset.
        DeviceFixture::SetUp();
        // The GL view the application delegate makes at launch, before the engine starts.
        glView = cocos2d::EAGLView::viewWithFrame(uikit::CGRectMake(0, 0, 480, 320),
                                                  cocos2d::kEAGLColorFormatRGBA8,
                                                  cocos2d::GL_DEPTH24_STENCIL8_OES, false, nullptr, false, 0);
    }

    // Writes the given main script and an archive that holds framework/probe.lua. No loose file of
    // that name exists in the bundle, so a script that can require framework.probe must have got
    // it from the archive. A failed assertion in here leaves only this helper, and the test goes
    // on.
    void writeBundle(const char* mainScript) {
        writeBundleFile("scripts/main.lua", mainScript);
        std::filesystem::create_directories(bundlePath() / "res");
        ASSERT_TRUE(writeZipArchive((bundlePath() / "res/framework_precompiled.zip").string(),
                                    {{"framework/probe.lua", "return {name = 'probe from the archive'}"}}));
    }

    // The trace lines of the director, the audio engine and the user defaults, in order.
    static std::vector<std::string> engineTrace() {
        std::vector<std::string> lines;
        for (const std::string& line : foundation::Trace::entries()) {
            // rfind with position 0 can match only at the start, which makes it a prefix test:
            // "Audio.end" passes, a line with "Audio." further along does not.
            if (line.rfind("Director.", 0) == 0 || line.rfind("Audio.", 0) == 0 ||
                line.rfind("UserDefault.", 0) == 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    // Held by the fixture so that the view outlives the delegate, which is a local of the test
    // body.
    std::shared_ptr<cocos2d::EAGLView> glView;
};

TEST_F(AppDelegateTest, StartUpSetsUpTheHostAndRunsTheStartupScript) {
    writeBundle(kRecordingMainScript);
    AppDelegate application;

    EXPECT_TRUE(application.applicationDidFinishLaunching());

    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    EXPECT_EQ(director->getOpenGLView(), cocos2d::CCEGLView::sharedOpenGLView());
    EXPECT_EQ(director->getProjection(), cocos2d::kCCDirectorProjection2D);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);

    cocos2d::CCLuaEngine* engine = cocos2d::CCLuaEngine::defaultEngine();
    EXPECT_EQ(cocos2d::CCScriptEngineManager::sharedManager()->getScriptEngine(), engine);
    cocos2d::CCLuaStack* stack = engine->getLuaStack();
    EXPECT_EQ(stack->xxteaKey(), build_settings::kScriptKey);
    EXPECT_EQ(stack->xxteaSign(), "XXTEA");

    // Every module of the build, in the table's order; the table grows as modules land.
    std::vector<std::string> builtModules;
    for (const NativeModule& module : NativeModuleTable::modules()) {
        // Rows with a null entry cannot be opened, so they are not expected. A module whose entry
        // raises an error is not reported as opened, and the comparison of the lists would show
        // it.
        if (module.entry != nullptr) {
            builtModules.emplace_back(module.entryName);
        }
    }
    EXPECT_EQ(application.openedModules(), builtModules);
    // The expected list comes from the same table, so it would still match if a row were lost.
    // Naming one module here guards against that.
    EXPECT_NE(std::find(builtModules.begin(), builtModules.end(), "luaopen_protobuf_c"), builtModules.end());
    // Being listed as opened is not enough for scripts: require looks in package.loaded, so the
    // module's table has to be registered there.
    ASSERT_TRUE(script_globals::run(R"(protobufLoaded = type(package.loaded["protobuf.c"]))"));
    EXPECT_EQ(script_globals::read("protobufLoaded"), Value("table"));

    const std::array<unsigned, 4> textureKey = cocos2d::ZipUtils::pvrEncryptionKey();
    // The two keys have different array types. As vectors they are compared by length and element,
    // and printed if they differ.
    EXPECT_EQ(std::vector<unsigned>(textureKey.begin(), textureKey.end()),
              std::vector<unsigned>(std::begin(build_settings::kTextureKey),
                                    std::end(build_settings::kTextureKey)));

    EXPECT_EQ(stack->loadedZipPaths(), std::vector<std::string>{"res/framework_precompiled.zip"});
    const std::string bundle = bundlePath().string();
    EXPECT_EQ(stack->searchPathCalls(), (std::vector<std::string>{bundle + "/scripts", bundle}));
    EXPECT_EQ(script_globals::read("startupFile"), Value(bundle + "/scripts/main.lua"));
    // The main script requires this module while it runs, so the value also proves that the
    // archive was loaded before the script.
    EXPECT_EQ(script_globals::read("frameworkModule"), Value("probe from the archive"));
    EXPECT_EQ(script_globals::read("mainRan"), Value(true));
}

TEST_F(AppDelegateTest, StartUpWithoutArchiveOrScriptStillSucceeds) {
    AppDelegate application;

    EXPECT_TRUE(application.applicationDidFinishLaunching());

    cocos2d::CCLuaStack* stack = cocos2d::CCLuaEngine::defaultEngine()->getLuaStack();
    // The bundle is empty here, so this list records the archives that were asked for, not those
    // that were found.
    EXPECT_EQ(stack->loadedZipPaths(), std::vector<std::string>{"res/framework_precompiled.zip"});
    // Not found, the name comes back unchanged: its one folder is searched, the global names it.
    EXPECT_EQ(stack->searchPathCalls(), std::vector<std::string>{"scripts"});
    EXPECT_EQ(script_globals::read("__LUA_STARTUP_FILE__"), Value("scripts/main.lua"));
}

TEST_F(AppDelegateTest, BackgroundStopsTheEngineAndTellsTheScripts) {
    AppDelegate application;
    // No launch comes first, so the handler works on the singletons alone. The trace must show the
    // director stopped before the sound is paused, and the music before the effects.
    foundation::Trace::clear();

    application.applicationDidEnterBackground();

    EXPECT_EQ(engineTrace(),
              (std::vector<std::string>{"Director.stopAnimation", "Director.pause",
                                        "Audio.pauseBackgroundMusic", "Audio.pauseAllEffects"}));
    EXPECT_EQ(cocos2d::CCNotificationCenter::sharedNotificationCenter()->postedNames(),
              std::vector<std::string>{"APP_ENTER_BACKGROUND"});
}

TEST_F(AppDelegateTest, ForegroundResumesTheMusicUnlessTheSettingIsNoAndAlwaysTheEffects) {
    struct Case {
        const char* name;
        std::optional<std::string> musicSetting;  // nothing: never saved
        bool musicResumes;
    };
    // Only a saved "no" keeps the music silent; a setting that was never written counts as on.
    const Case cases[] = {
        {"music off", "no", false},
        {"never saved", std::nullopt, true},
        {"music on", "yes", true},
    };
    for (const Case& testCase : cases) {
        // A fresh install each time: the settings of the case before are saved in the home.
        foundation::Home::removeApplicationDataForTesting();
        // The saved data is removed before the reset, so settings read afterwards cannot come from
        // the case before.
        resetDevice();
        cocos2d::CCUserDefault* settings = cocos2d::CCUserDefault::sharedUserDefault();
        if (testCase.musicSetting) {
            settings->setStringForKey("AUDIOMGR_ISBGMUSICKEY", *testCase.musicSetting);
        }
        // The sound-effects setting is read but has no say.
        settings->setStringForKey("AUDIOMGR_ISSOUNDKEY", "no");
        AppDelegate application;
        // Cleared only now, so that lines left by writing the settings or making the delegate stay
        // out of the comparison.
        foundation::Trace::clear();

        application.applicationWillEnterForeground();

        // With "no" the trace has four lines. Otherwise it has five, with the music resumed in
        // third place, after the director and before the flush and the effects.
        std::vector<std::string> expected = {"Director.startAnimation", "Director.resume"};
        if (testCase.musicResumes) {
            expected.push_back("Audio.resumeBackgroundMusic");
        }
        expected.insert(expected.end(), {"UserDefault.flush", "Audio.resumeAllEffects"});
        EXPECT_EQ(engineTrace(), expected) << testCase.name;
        EXPECT_EQ(cocos2d::CCNotificationCenter::sharedNotificationCenter()->postedNames(),
                  std::vector<std::string>{"APP_ENTER_FOREGROUND"})
            << testCase.name;
    }
}

TEST_F(AppDelegateTest, ShutdownTellsTheScriptsThenEndsTheAudioOnce) {
    writeBundle(kRecordingMainScript);
    AppDelegate application;
    application.applicationDidFinishLaunching();
    foundation::Trace::clear();

    // Shutdown is called twice to show that the second call does nothing. The flush line is
    // written by the script's socketDisconnect, so its place before "Audio.end" proves that the
    // scripts are told while the audio is still up.
    application.shutdown();
    application.shutdown();

    EXPECT_EQ(script_globals::read("disconnectCalls"), Value(1));
    EXPECT_EQ(engineTrace(), (std::vector<std::string>{"UserDefault.flush", "Audio.end"}));
}

TEST_F(AppDelegateTest, ShutdownGoesOnWithoutTheScriptsGlobalAndIsTheDestructorsFallback) {
    writeBundle("mainRan = true");
    {
        // Shutdown is never called here: the end of this block runs the destructor, which has to
        // do it. The script defines no socketDisconnect, and the audio must be ended all the same.
        AppDelegate application;
        application.applicationDidFinishLaunching();
        foundation::Trace::clear();
    }
    EXPECT_EQ(engineTrace(), std::vector<std::string>{"Audio.end"});
}

TEST_F(AppDelegateTest, ShutdownWithoutStartUpDoesNothing) {
    {
        AppDelegate application;
        // Neither this call nor the destructor right after it may act without a launch. The
        // missing script engine shows that shutting down does not create one either.
        application.shutdown();
    }
    EXPECT_TRUE(foundation::Trace::entries().empty());
    EXPECT_EQ(cocos2d::CCScriptEngineManager::sharedManager()->getScriptEngine(), nullptr);
}

TEST_F(AppDelegateTest, ShutdownAfterTheScriptEngineWentCallsNoScript) {
    writeBundle(kRecordingMainScript);
    AppDelegate application;
    application.applicationDidFinishLaunching();
    // Takes the script engine away after the launch. Had socketDisconnect still been called it
    // would have left a flush line, so a trace with "Audio.end" alone shows that no script ran.
    cocos2d::CCScriptEngineManager::purgeSharedManager();
    foundation::Trace::clear();

    application.shutdown();

    EXPECT_EQ(engineTrace(), std::vector<std::string>{"Audio.end"});
}

}  // namespace
