#pragma once

#include <string>
#include <vector>

#include "CCApplication.h"

namespace cocos2d {
class CCLuaEngine;
}

// The engine application: turns the running engine into the game's script host. The process has
// one, created before main runs; the application delegate starts it, and from the start-up script
// on the game is driven by scripts.
class AppDelegate : public cocos2d::CCApplication {
public:
    AppDelegate();
    // Shuts down when main did not; see shutdown().
    ~AppDelegate() override;

    // Sets up the director and the Lua host, opens the native modules, loads the framework archive
    // and runs "scripts/main.lua". Script failures are the host's to log: always returns true.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Tells the scripts the game is closing ("socketDisconnect") and ends the audio engine. main
    // calls it before the process exits, while the engine still exists; it does nothing when
    // start-up never ran, when the script engine is gone, or the second time.
    void shutdown();

    // The native modules start-up opened, in order.
    const std::vector<std::string>& openedModules() const { return openedModules_; }

private:
    cocos2d::CCLuaEngine* startedEngine_ = nullptr;
    bool shutDown_ = false;
    std::vector<std::string> openedModules_;
};
