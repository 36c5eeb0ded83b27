#pragma once

struct lua_State;

namespace cocos2d {

// Lets a stop request reach a script that never gives the main loop back (a frame handler stuck
// in an endless loop). A request sets a Lua hook on the host's state that raises an error at the
// script's next instruction, and in every script that starts while the request stands, so that
// even a loop around pcall ends; a coroutine that is running then is reached within a thousand of
// its instructions; the stop path clears it before the orderly stop runs the
// application's own scripts. Lua allows lua_sethook from a signal handler, which is where most
// requests come from.
class LuaInterrupt {
public:
    // The state whose scripts a request interrupts: the host's stack gives its own when it opens
    // it and takes it back before closing it. Main thread.
    static void watch(lua_State* state);
    static void unwatch(lua_State* state);

    // Async-signal-safe. Does nothing once the stop path has cleared the interrupt.
    static void request();
    // Main thread: scripts run normally again, and later requests are ignored; for the orderly
    // stop, which must run the scripts' own stop calls.
    static void clearForOrderlyStop();
    // Whether a script was interrupted since the last reset.
    static bool interruptedAScript();
    // Takes requests again and forgets what was interrupted (a new run in the same process).
    static void reset();

    static constexpr const char* kErrorText = "interrupted: the application is stopping";
};

}  // namespace cocos2d
