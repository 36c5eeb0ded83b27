/*
 * Gives each test folders of its own and puts the engine's shared state back before and after the
 * test body. SetUp installs the clock, points the bundle and the home at new folders and only then
 * resets the engine; TearDown goes the other way round, with the engine reset first and the clock
 * and folders removed after it. Both share resetEngine, where the order of the steps follows who
 * may still call or hold whom.
 */
#include "tests/runtime/engine/core/EngineFixture.h"

#include <fstream>
#include <random>

#include "CCAnimationCache.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCFileUtils.h"
#include "CCNotificationCenter.h"
#include "CCPoolManager.h"
#include "CCScriptSupport.h"
#include "CCUserDefault.h"
#include "GraphicsReset.h"
#include "SimpleAudioEngine.h"
#include "ZipUtils.h"
#include "runtime/foundation/Bundle.h"
#include "runtime/foundation/Home.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/RunLoop.h"
#include "runtime/foundation/Trace.h"
#include "runtime/uikit/UIScreen.h"

void EngineFixture::SetUp() {
    // The clock is a member of the fixture, so the installed pointer is good only while the
    // fixture lives; TearDown puts null in its place.
    foundation::Clock::install(&clock_);
    std::random_device random;
    // The random suffix keeps test processes that run at the same time out of each other's
    // folders.
    root_ = std::filesystem::temp_directory_path() / ("engine-test-" + std::to_string(random()));
    bundlePath_ = root_ / "Game.app";
    homePath_ = root_ / "home";
    std::filesystem::create_directories(bundlePath_);
    std::filesystem::create_directories(homePath_);
    foundation::Bundle::main().setMainBundlePath(bundlePath_.string());
    foundation::Home::setPath(homePath_.string());
    foundation::Log::setOutput(nullptr);
    resetEngine();
}

void EngineFixture::TearDown() {
    resetEngine();
    foundation::Clock::install(nullptr);
    std::error_code error;
    // With an error_code the removal does not throw, so a folder that cannot be deleted does not
    // fail the test.
    std::filesystem::remove_all(root_, error);
}

void EngineFixture::resetEngine() {
    // Scenes leave first: their exit events may still reach the script engine and the centre.
    cocos2d::CCDirector::sharedDirector()->resetForTesting();
    cocos2d::CCScriptEngineManager::sharedManager()->removeScriptEngine();
    cocos2d::CCNotificationCenter::sharedNotificationCenter()->resetForTesting();
    cocos2d::CCEGLView::sharedOpenGLView()->resetForTesting();
    cocos2d::CCFileUtils::sharedFileUtils()->purgeForTesting();
    cocos2d::CCUserDefault::resetForTesting();
    cocos2d::ZipUtils::resetForTesting();
    // Animations hold sprite frames, which hold textures: they go before the graphics caches.
    cocos2d::CCAnimationCache::purgeSharedAnimationCache();
    cocos2d::resetGraphicsForTesting();
    CocosDenshion::SimpleAudioEngine::end();
    cocos2d::CCPoolManager::sharedPoolManager()->finalize();
    uikit::UIScreen::mainScreen().resetForTesting();
    foundation::RunLoop::main().resetForTesting();
    foundation::Trace::clear();
    // Comes last, so that lines logged by the resets above do not turn up in the next test.
    foundation::Log::clear();
}

std::filesystem::path EngineFixture::writeFile(const std::filesystem::path& path, std::string_view contents) {
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // caller gets the path. Binary mode keeps the bytes as given.
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}
