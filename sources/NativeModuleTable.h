#pragma once

#include <span>
#include <string>
#include <vector>

struct lua_State;

// One native script module the start-up opens: its entry function's name and the function, or
// null while the module is not part of the build yet.
struct NativeModule {
    const char* entryName;
    int (*entry)(lua_State*);
};

// The native script modules, opened before the first script runs, in their fixed order.
class NativeModuleTable {
public:
    static std::span<const NativeModule> modules();

    // Opens the modules of table that exist, in order, each by calling its entry function with
    // state; a module that raises an error is logged and the others still open. Returns the
    // names of the modules it opened, in order.
    static std::vector<std::string> open(lua_State* state, std::span<const NativeModule> table = modules());
};
