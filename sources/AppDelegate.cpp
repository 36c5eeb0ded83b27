#include "sources/AppDelegate.h"

#include "BuildSettings.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCFileUtils.h"
#include "CCLuaEngine.h"
#include "CCLuaStack.h"
#include "CCNotificationCenter.h"
#include "CCScriptSupport.h"
#include "CCUserDefault.h"
#include "SimpleAudioEngine.h"
#include "ZipUtils.h"
#include "extensions/src/native_calls/ObjcCalls.h"
#include "extensions/src/upload/CommonHttp.h"
#include "sources/NativeModuleTable.h"
#include "sources/StartupScriptPaths.h"

extern "C" {
#include <lua.h>
}

using cocos2d::CCDirector;
using cocos2d::CCLuaEngine;
using cocos2d::CCNotificationCenter;
using cocos2d::CCScriptEngineManager;
using CocosDenshion::SimpleAudioEngine;

namespace {

constexpr double kAnimationInterval = 1.0 / 60;
constexpr char kFrameworkArchive[] = "res/framework_precompiled.zip";
constexpr char kStartupScript[] = "scripts/main.lua";
constexpr char kStartupFileGlobal[] = "__LUA_STARTUP_FILE__";
constexpr char kMusicSettingKey[] = "AUDIOMGR_ISBGMUSICKEY";
constexpr char kSoundSettingKey[] = "AUDIOMGR_ISSOUNDKEY";

}  // namespace

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() {
    shutdown();
}

bool AppDelegate::applicationDidFinishLaunching() {
    // libcurl's process set-up is not thread-safe: it runs here, before the avatar worker starts.
    CommonHttp::initializeTransport();
    CommonHttp::setAmrToWavConverter(&ObjcCalls::amrToWav);

    CCDirector* director = CCDirector::sharedDirector();
    director->setOpenGLView(cocos2d::CCEGLView::sharedOpenGLView());
    director->setProjection(cocos2d::kCCDirectorProjection2D);
    director->setAnimationInterval(kAnimationInterval);

    CCLuaEngine* engine = CCLuaEngine::defaultEngine();
    CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
    startedEngine_ = engine;

    cocos2d::CCLuaStack* stack = engine->getLuaStack();
    stack->setXXTEAKeyAndSign(build_settings::kScriptKey, sizeof(build_settings::kScriptKey) - 1,
                              build_settings::kScriptSign, sizeof(build_settings::kScriptSign) - 1);

    lua_State* state = stack->getLuaState();
    openedModules_ = NativeModuleTable::open(state);

    const unsigned* textureKey = build_settings::kTextureKey;
    cocos2d::ZipUtils::ccSetPvrEncryptionKey(textureKey[0], textureKey[1], textureKey[2], textureKey[3]);

    // A missing or broken archive is the host's to log; the start-up script may still run.
    stack->loadChunksFromZIP(kFrameworkArchive);

    const StartupScriptPaths paths = StartupScriptPaths::fromResolvedPath(
        cocos2d::CCFileUtils::sharedFileUtils()->fullPathForFilename(kStartupScript));
    for (const std::string& folder : paths.searchPaths) {
        stack->addSearchPath(folder.c_str());
    }
    // Set through the Lua API rather than as script text, so that no path can break or extend
    // the statement.
    lua_pushstring(state, paths.scriptPath.c_str());
    lua_setglobal(state, kStartupFileGlobal);

    stack->executeScriptFile(paths.scriptPath.c_str());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    CCDirector* director = CCDirector::sharedDirector();
    director->stopAnimation();
    director->pause();
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    audio->pauseBackgroundMusic();
    audio->pauseAllEffects();
    CCNotificationCenter::sharedNotificationCenter()->postNotification("APP_ENTER_BACKGROUND");
}

void AppDelegate::applicationWillEnterForeground() {
    CCDirector* director = CCDirector::sharedDirector();
    director->startAnimation();
    director->resume();

    cocos2d::CCUserDefault* settings = cocos2d::CCUserDefault::sharedUserDefault();
    const std::string music = settings->getStringForKey(kMusicSettingKey);
    // Read as the game's audio manager writes it; the effects resume whatever it says.
    [[maybe_unused]] const std::string sound = settings->getStringForKey(kSoundSettingKey);

    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    if (music != "no") {
        audio->resumeBackgroundMusic();
    }
    settings->flush();
    audio->resumeAllEffects();
    CCNotificationCenter::sharedNotificationCenter()->postNotification("APP_ENTER_FOREGROUND");
}

void AppDelegate::shutdown() {
    if (startedEngine_ == nullptr || shutDown_) {
        return;
    }
    shutDown_ = true;
    // Only the engine this start-up installed, and only while it is still the script engine: at
    // process exit the host may be gone already.
    if (CCScriptEngineManager::sharedManager()->getScriptEngine() == startedEngine_) {
        startedEngine_->getLuaStack()->executeGlobalFunction("socketDisconnect");
    }
    SimpleAudioEngine::end();
}
