/*
 * Owns one Lua state and carries all traffic between native code and scripts. Setting it up opens
 * the libraries and bindings, redirects print and installs a module loader; script files, required
 * modules and archive entries are then compiled through one function that decrypts signed chunks.
 * Native callers push arguments, and the calls into scripts meet in one protected call that logs
 * errors and restores the stack height. Native code that Lua calls finds its way back to the owner
 * through a pointer in the Lua registry.
 */
#include "CCLuaStack.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

extern "C" {
#include "lauxlib.h"
#include "lualib.h"
}

#include "CCLuaObjcBridge.h"
#include "LuaCocos2d.h"
#include "LuaInterrupt.h"
#include "XXTEA.h"
#include "cocos2d.h"
#include "runtime/foundation/RecentRecord.h"
#include "toluafix.h"
#include "unzip.h"

namespace cocos2d {
namespace {

// Registry key under which init stores the owner's address and stackOf looks it up.
constexpr const char* kStackRegistryKey = "cocos2d.CCLuaStack";

// Debian's Lua 5.1 module folders (lua-cjson, lua-socket, lua-filesystem, lua-zlib). They are the
// interpreter's defaults too, but a LUA_PATH or LUA_CPATH in the environment replaces those.
constexpr const char* kDebianScriptFolders = "/usr/share/lua/5.1/?.lua;/usr/share/lua/5.1/?/init.lua";
#if defined(__aarch64__)
constexpr const char* kDebianModuleFolders = "/usr/lib/aarch64-linux-gnu/lua/5.1/?.so;/usr/lib/lua/5.1/?.so";
#else
constexpr const char* kDebianModuleFolders = "/usr/lib/x86_64-linux-gnu/lua/5.1/?.so;/usr/lib/lua/5.1/?.so";
#endif

std::optional<std::vector<char>> readFile(const std::string& path) {
    std::error_code error;
    // An empty path, a folder and a missing file all end here; the error_code form reports a
    // failed lookup as false instead of throwing.
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The full path of a resource, or "" when the engine's file utilities find none (they hand an
// unknown name back unchanged, which must not be read relative to the process's folder).
std::string resolvedPath(const std::string& name) {
    const CCFileUtils* files = CCFileUtils::sharedFileUtils();
    std::string path = files->fullPathForFilename(name.c_str());
    return files->isAbsolutePath(path) ? path : std::string();
}

// Empty entries are dropped: "a;;b" gives "a" and "b". The end is capped at the path's size, so
// the last entry needs no closing ";".
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find(';', start), path.size());
        if (end > start) {
            entries.push_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return entries;
}

// Appends the entries of folders (";"-separated templates) to package.path or package.cpath,
// each unless the field holds it already.
void appendPackagePath(lua_State* L, const char* field, const std::string& folders) {
    lua_getglobal(L, "package");
    lua_getfield(L, -1, field);
    // Copied before the pop, because Lua may free the string once it is off the stack.
    std::string path = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    const std::vector<std::string> present = splitPath(path);
    for (const std::string& entry : splitPath(folders)) {
        if (std::find(present.begin(), present.end(), entry) == present.end()) {
            path += path.empty() ? entry : ";" + entry;
        }
    }
    lua_pushstring(L, path.c_str());
    lua_setfield(L, -2, field);
    lua_pop(L, 1);
}

// Scripts' print goes to the engine log, one line per call, values separated by tabs as the
// interpreter's own print separates them. The pieces are joined on the Lua stack: tostring may
// raise, and no native string may be alive when it does.
int printToLog(lua_State* L) {
    const int count = lua_gettop(L);
    // With three values the stack grows by at most 7: tostring, two finished pieces with two tabs,
    // and the last call's function and argument. The formula reserves 8.
    luaL_checkstack(L, 2 * count + 2, "too many values to print");
    lua_getglobal(L, "tostring");
    const int tostringIndex = count + 1;
    for (int i = 1; i <= count; ++i) {
        if (i > 1) {
            lua_pushliteral(L, "\t");
        }
        lua_pushvalue(L, tostringIndex);
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        if (!lua_isstring(L, -1)) {
            return luaL_error(L, "'tostring' must return a string to 'print'");
        }
    }
    // Three values make five pieces, tabs included. With no values lua_concat pushes an empty
    // string, so a bare print still logs a line.
    lua_concat(L, count == 0 ? 0 : 2 * count - 1);
    // The text goes in as an argument, never as the format, so a percent sign in it is printed as
    // it stands.
    CCLog("%s", lua_tostring(L, -1));
    return 0;
}

// The error handler of every call: a script that defines __G__TRACKBACK__ reports its errors
// itself (its result, when it is text, is logged); otherwise the message with a traceback is.
int traceback(lua_State* L) {
    lua_getglobal(L, "__G__TRACKBACK__");
    if (lua_isfunction(L, -1)) {
        // Index 1 holds the error value Lua gave this handler. What is returned here takes its
        // place as the result of the failed lua_pcall.
        lua_pushvalue(L, 1);
        if (lua_pcall(L, 1, 1, 0) != 0) {
            return 1;  // the handler's own error is what gets logged
        }
        return 1;
    }
    lua_pop(L, 1);
    // error() with a table or nil must still leave a line on the log.
    if (!lua_isstring(L, 1)) {
        lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
        lua_replace(L, 1);
    }
    lua_getglobal(L, "debug");
    // A script may have removed or replaced the debug table; the plain message is then returned,
    // since an error raised here would hide the first one.
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_pushvalue(L, 1);
        return 1;
    }
    lua_getfield(L, -1, "traceback");
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 2);
        lua_pushvalue(L, 1);
        return 1;
    }
    lua_pushvalue(L, 1);
    // Level 2 starts the trace at the code that failed, leaving out debug.traceback and this
    // handler.
    lua_pushinteger(L, 2);
    lua_call(L, 2, 1);
    return 1;
}

// Finds a required module in package.path (so folders added with addSearchPath come first in
// the order they were added), then through the engine's search paths, and compiles it through
// luaLoadBuffer so that signed scripts are decrypted.
int scriptLoader(lua_State* L) {
    bool failed = false;
    {
        const char* moduleName = luaL_checkstring(L, 1);
        std::string relative = moduleName;
        for (char& c : relative) {
            if (c == '.') {
                c = '/';
            }
        }
        lua_getglobal(L, "package");
        lua_getfield(L, -1, "path");
        const std::string templates = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
        lua_pop(L, 2);

        std::vector<std::string> candidates;
        for (std::string candidate : splitPath(templates)) {
            // For module "a.b" the template "lua/?/init.lua" becomes "lua/a/b/init.lua". The
            // search goes on behind the inserted name, so a "?" within the name itself is not
            // replaced again, which could loop forever.
            for (std::size_t at = candidate.find('?'); at != std::string::npos;
                 at = candidate.find('?', at + relative.size())) {
                candidate.replace(at, 1, relative);
            }
            candidates.push_back(std::move(candidate));
        }
        // May add an empty path when nothing was found; readFile refuses it and the loop moves on.
        candidates.push_back(resolvedPath(relative + ".lua"));

        for (const std::string& path : candidates) {
            std::optional<std::vector<char>> chunk = readFile(path);
            if (!chunk) {
                continue;
            }
            // The leading "@" tells Lua that the chunk's name is a file name, so messages and
            // tracebacks show it as path and line.
            const std::string chunkName = "@" + path;
            CCLuaStack* stack = CCLuaStack::stackOf(L);
            const int status =
                stack != nullptr
                    ? stack->luaLoadBuffer(L, chunk->data(), int(chunk->size()), chunkName.c_str())
                    : luaL_loadbuffer(L, chunk->data(), chunk->size(), chunkName.c_str());
            if (status == 0) {
                return 1;
            }
            // luaLoadBuffer has logged and popped its own message by now, but luaL_loadbuffer
            // leaves one on the stack.
            if (stack == nullptr) {
                lua_pop(L, 1);
            }
            lua_pushfstring(L, "error loading module '%s' from file '%s'", moduleName, path.c_str());
            failed = true;
            break;
        }
        if (!failed) {
            // A returned string means "not found here": require adds it to its list of failed
            // places and asks the next loader. A file that exists but doesn't compile raises an
            // error instead, which ends the search.
            lua_pushfstring(L, "\n\tno script file for '%s' in package.path or the search paths", moduleName);
        }
    }
    // Raised outside the block: no string may be alive when the error jumps out.
    if (failed) {
        return lua_error(L);
    }
    return 1;
}

}  // namespace

// The stack comes back autoreleased, so a caller that keeps it must retain it.
CCLuaStack* CCLuaStack::create() {
    auto* stack = new CCLuaStack();
    stack->init();
    stack->autorelease();
    return stack;
}

CCLuaStack::CCLuaStack() = default;

CCLuaStack::~CCLuaStack() {
    if (m_state != nullptr) {
        // Must come before lua_close, while the pointer still names a live state.
        LuaInterrupt::unwatch(m_state);
        lua_close(m_state);
        m_state = nullptr;
    }
}

// A second call changes nothing and returns true. The libraries have to be opened first: print is
// replaced after the standard one is in place, and the path and loader steps need the package
// table.
bool CCLuaStack::init() {
    if (m_state != nullptr) {
        return true;
    }
    m_state = luaL_newstate();
    if (m_state == nullptr) {
        CCLog("[LUA ERROR] cannot create a Lua state");
        return false;
    }
    luaL_openlibs(m_state);
    LuaInterrupt::watch(m_state);
    lua_pushstring(m_state, kStackRegistryKey);
    // Lua neither owns nor frees a light userdata. The pointer can't outlive its target's use, as
    // the destructor closes the state.
    lua_pushlightuserdata(m_state, this);
    lua_rawset(m_state, LUA_REGISTRYINDEX);

    lua_register(m_state, "print", printToLog);
    toluafix_open(m_state);
    tolua_Cocos2d_open(m_state);
    CCLuaObjcBridge::luaopen_luaoc(m_state);

    appendPackagePath(m_state, "path", kDebianScriptFolders);
    appendPackagePath(m_state, "cpath", kDebianModuleFolders);
    addLuaLoader(scriptLoader);
    lua_settop(m_state, 0);
    return true;
}

// Also works from a coroutine, since all threads of a state share one registry. Gives null for a
// state in which init stored no pointer, because lua_touserdata returns null for nil.
CCLuaStack* CCLuaStack::stackOf(lua_State* L) {
    lua_pushstring(L, kStackRegistryKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto* stack = static_cast<CCLuaStack*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return stack;
}

void CCLuaStack::addSearchPath(const char* path) {
    if (path == nullptr) {
        return;
    }
    foundation::rememberRecent(m_searchPathCalls, path);
    // "scripts" is added as "scripts/?.lua", behind the entries already there, so earlier folders
    // win when two hold the same module.
    appendPackagePath(m_state, "path", std::string(path) + "/?.lua");
}

void CCLuaStack::addLuaLoader(lua_CFunction func) {
    if (func == nullptr) {
        return;
    }
    lua_getglobal(m_state, "package");
    lua_getfield(m_state, -1, "loaders");  // package loaders
    if (!lua_istable(m_state, -1)) {
        lua_pop(m_state, 2);
        return;
    }
    // Shift every loader after the preload loader up by one, then put func in second place.
    for (int i = int(lua_objlen(m_state, -1)); i >= 2; --i) {
        lua_rawgeti(m_state, -1, i);
        lua_rawseti(m_state, -2, i + 1);
    }
    lua_pushcfunction(m_state, func);
    lua_rawseti(m_state, -2, 2);
    lua_pop(m_state, 2);
}

void CCLuaStack::removeScriptObjectByCCObject(CCObject* object) {
    if (object == nullptr || object->m_nLuaID == 0) {
        return;
    }
    toluafix_remove_ccobject_by_refid(m_state, object->m_nLuaID);
    // Marks the object as having no script side, which makes a second call return early.
    object->m_nLuaID = 0;
}

void CCLuaStack::removeScriptHandler(int handler) {
    if (handler != 0) {
        toluafix_remove_function_by_refid(m_state, handler);
    }
}

// Registers the handler's function once more under another id and returns that, or 0 when the
// handler names no function. The old id is not removed, so each of the two needs its own removal.
int CCLuaStack::reallocateScriptHandler(int handler) {
    if (!pushFunctionByHandler(handler)) {
        return 0;
    }
    const int newHandler = toluafix_ref_function(m_state, lua_gettop(m_state), 0);
    lua_pop(m_state, 1);
    return newHandler;
}

// Returns 0 when the code compiled and ran, 1 otherwise. Whatever the script itself returns is
// dropped.
int CCLuaStack::executeString(const char* codes) {
    if (codes == nullptr) {
        return 1;
    }
    if (luaL_loadstring(m_state, codes) != 0) {
        CCLog("[LUA ERROR] %s", lua_tostring(m_state, -1));
        lua_pop(m_state, 1);
        return 1;
    }
    int result = 0;
    return callFunction(0, &result) == 0 ? 0 : 1;
}

int CCLuaStack::executeScriptFile(const char* filename) {
    if (filename == nullptr || *filename == '\0') {
        CCLog("[LUA ERROR] no script file name given");
        return 1;
    }
    const std::string path = resolvedPath(filename);
    int status = 0;
    {
        std::optional<std::vector<char>> chunk = readFile(path);
        if (!chunk) {
            CCLog("[LUA ERROR] cannot open script file %s", filename);
            return 1;
        }
        // The chunk is compiled inside this block and run after it, so the file's bytes are freed
        // before the script starts.
        const std::string chunkName = "@" + path;
        status = luaLoadBuffer(m_state, chunk->data(), int(chunk->size()), chunkName.c_str());
    }
    if (status != 0) {
        return 1;
    }
    int result = 0;
    return callFunction(0, &result) == 0 ? 0 : 1;
}

// Returns the function's result as an integer. A missing function and a failed call give 0 as
// well, so a caller can't tell them from a function that returned 0.
int CCLuaStack::executeGlobalFunction(const char* functionName) {
    if (functionName == nullptr) {
        return 0;
    }
    lua_getglobal(m_state, functionName);
    if (!lua_isfunction(m_state, -1)) {
        CCLog("[LUA ERROR] name '%s' does not represent a Lua function", functionName);
        lua_pop(m_state, 1);
        return 0;
    }
    return executeFunction(0);
}

void CCLuaStack::clean() {
    // While a script call is running, the stack holds values that call still needs, so it is only
    // emptied when callFunction's counter stands at 0.
    if (m_callFromLua == 0) {
        lua_settop(m_state, 0);
    }
}

void CCLuaStack::pushInt(int intValue) {
    lua_pushinteger(m_state, intValue);
}

void CCLuaStack::pushFloat(float floatValue) {
    lua_pushnumber(m_state, floatValue);
}

void CCLuaStack::pushBoolean(bool boolValue) {
    lua_pushboolean(m_state, boolValue ? 1 : 0);
}

void CCLuaStack::pushString(const char* stringValue) {
    if (stringValue == nullptr) {
        lua_pushnil(m_state);
    } else {
        lua_pushstring(m_state, stringValue);
    }
}

void CCLuaStack::pushString(const char* stringValue, int length) {
    if (stringValue == nullptr || length < 0) {
        lua_pushnil(m_state);
    } else {
        // The explicit length keeps zero bytes inside the string, where the other overload stops
        // at the first one.
        lua_pushlstring(m_state, stringValue, std::size_t(length));
    }
}

void CCLuaStack::pushNil() {
    lua_pushnil(m_state);
}

void CCLuaStack::pushCCObject(CCObject* objectValue, const char* typeName) {
    if (objectValue == nullptr) {
        // A null object still pushes one value, so the argument count the caller passes on stays
        // right.
        lua_pushnil(m_state);
        return;
    }
    toluafix_pushusertype_ccobject(m_state, int(objectValue->m_uID), &objectValue->m_nLuaID, objectValue,
                                   typeName);
}

// Each case pushes exactly one value; the dictionary and array loops rely on that when they store
// with fixed stack offsets.
void CCLuaStack::pushCCLuaValue(const CCLuaValue& value) {
    switch (value.getType()) {
        case CCLuaValueTypeInt:
            pushInt(value.intValue());
            break;
        case CCLuaValueTypeFloat:
            pushFloat(value.floatValue());
            break;
        case CCLuaValueTypeBoolean:
            pushBoolean(value.booleanValue());
            break;
        case CCLuaValueTypeString:
            pushString(value.stringValue().c_str(), int(value.stringValue().size()));
            break;
        case CCLuaValueTypeDict:
            pushCCLuaValueDict(value.dictValue());
            break;
        case CCLuaValueTypeArray:
            pushCCLuaValueArray(value.arrayValue());
            break;
        case CCLuaValueTypeCCObject:
            pushCCObject(value.ccobjectValue(), value.getObjectTypename().c_str());
            break;
    }
}

void CCLuaStack::pushCCLuaValueDict(const CCLuaValueDict& dict) {
    // Room for the table, a key and a value. Nested tables reserve their own slots when they are
    // pushed in turn.
    lua_checkstack(m_state, 3);
    lua_newtable(m_state);
    for (const auto& [key, value] : dict) {
        lua_pushlstring(m_state, key.data(), key.size());
        pushCCLuaValue(value);
        lua_rawset(m_state, -3);
    }
}

void CCLuaStack::pushCCLuaValueArray(const CCLuaValueArray& array) {
    lua_checkstack(m_state, 2);
    lua_newtable(m_state);
    // Lua arrays start at 1, so the first element is stored there.
    int index = 1;
    for (const CCLuaValue& value : array) {
        pushCCLuaValue(value);
        lua_rawseti(m_state, -2, index++);
    }
}

// On true the function is on top of the stack; on false the stack is as it was before.
bool CCLuaStack::pushFunctionByHandler(int handler) {
    toluafix_get_function_by_refid(m_state, handler);
    if (!lua_isfunction(m_state, -1)) {
        lua_pop(m_state, 1);
        return false;
    }
    return true;
}

int CCLuaStack::executeFunction(int numArgs) {
    int result = 0;
    callFunction(numArgs, &result);
    return result;
}

// Calls the function that lies below its numArgs arguments, removes all of them whatever happens,
// and returns the lua_pcall status. The result is 0 unless the script returned a boolean or
// something Lua accepts as a number.
int CCLuaStack::callFunction(int numArgs, int* result) {
    *result = 0;
    // With 5 values on the stack and 2 arguments the function is at 3. The error handler is then
    // inserted at 3, which moves the function to 4, and the final lua_settop leaves the 2 values
    // that were there before.
    const int functionIndex = lua_gettop(m_state) - numArgs;
    if (numArgs < 0 || functionIndex < 1 || !lua_isfunction(m_state, functionIndex)) {
        CCLog("[LUA ERROR] value at stack [%d] is not a function", -(numArgs + 1));
        // Drops the wrong value and its arguments too, so a refused call leaves the same height as
        // one that ran.
        lua_settop(m_state, std::max(functionIndex - 1, 0));
        return LUA_ERRRUN;
    }
    lua_pushcfunction(m_state, traceback);
    lua_insert(m_state, functionIndex);  // traceback function args

    // A counter rather than a flag, because a script may call native code that calls a script
    // again. lua_pcall returns even when the script fails, so the decrement is reached.
    ++m_callFromLua;
    const int status = lua_pcall(m_state, numArgs, 1, functionIndex);
    --m_callFromLua;

    if (status != 0) {
        // A runtime error without text logs nothing here: it comes from a __G__TRACKBACK__ that
        // reported the error itself and returned no message.
        if (lua_isstring(m_state, -1)) {
            CCLog("[LUA ERROR] %s", lua_tostring(m_state, -1));
        } else if (status != LUA_ERRRUN) {
            CCLog("[LUA ERROR] error %d while running a script function", status);
        }
    } else if (lua_isboolean(m_state, -1)) {
        *result = lua_toboolean(m_state, -1);
    } else if (lua_isnumber(m_state, -1)) {
        *result = int(lua_tointeger(m_state, -1));
    }
    lua_settop(m_state, functionIndex - 1);
    return status;
}

int CCLuaStack::executeFunctionByHandler(int handler, int numArgs) {
    // A caller that pushed fewer arguments than it counts must not take values that are not its.
    numArgs = std::clamp(numArgs, 0, lua_gettop(m_state));
    if (!pushFunctionByHandler(handler)) {
        // The arguments were pushed for a handler that doesn't exist, so they are removed as a
        // call would have done.
        lua_pop(m_state, numArgs);
        return 0;
    }
    if (numArgs > 0) {
        // The function was pushed last but must lie below its arguments: a, b, f becomes f, a, b.
        lua_insert(m_state, -(numArgs + 1));
    }
    return executeFunction(numArgs);
}

void CCLuaStack::setXXTEAKeyAndSign(const char* key, int keyLen, const char* sign, int signLen) {
    // The old pair goes first, so a call with a null or empty part leaves no key at all, and later
    // chunks are loaded as they are.
    cleanupXXTEAKeyAndSign();
    if (key != nullptr && keyLen > 0 && sign != nullptr && signLen > 0) {
        m_xxteaKey.assign(key, std::size_t(keyLen));
        m_xxteaSign.assign(sign, std::size_t(signLen));
    }
}

void CCLuaStack::cleanupXXTEAKeyAndSign() {
    m_xxteaKey.clear();
    m_xxteaSign.clear();
}

bool CCLuaStack::isSigned(const char* chunk, int chunkSize) const {
    // An empty signature would match every chunk, so it counts as unsigned. The size is compared
    // before memcmp reads that many bytes.
    return !m_xxteaSign.empty() && chunkSize >= int(m_xxteaSign.size()) &&
           std::memcmp(chunk, m_xxteaSign.data(), m_xxteaSign.size()) == 0;
}

// Compiles a chunk without running it. On success the function is on top of L; on failure the
// message has been logged and nothing is left on the stack, which callers count on. L can be a
// coroutine of the state, so the work is done on it and not on m_state.
int CCLuaStack::luaLoadBuffer(lua_State* L, const char* chunk, int chunkSize, const char* chunkName) {
    if (chunk == nullptr || chunkSize < 0) {
        CCLog("[LUA ERROR] no chunk to load for %s", chunkName != nullptr ? chunkName : "?");
        return LUA_ERRSYNTAX;
    }
    int status = 0;
    if (!m_xxteaKey.empty() && isSigned(chunk, chunkSize)) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(chunk);
        // Only what follows the signature is encrypted: a chunk of 104 bytes with a signature of 4
        // leaves 100 to decrypt.
        const std::span<const unsigned char> cipher(bytes + m_xxteaSign.size(),
                                                    chunkSize - m_xxteaSign.size());
        const std::span<const unsigned char> key(reinterpret_cast<const unsigned char*>(m_xxteaKey.data()),
                                                 m_xxteaKey.size());
        std::optional<std::vector<unsigned char>> plain = xxtea::decrypt(cipher, key);
        if (!plain) {
            CCLog("[LUA ERROR] cannot decrypt %s: wrong key or damaged data",
                  chunkName != nullptr ? chunkName : "?");
            return LUA_ERRSYNTAX;
        }
        status = luaL_loadbuffer(L, reinterpret_cast<const char*>(plain->data()), plain->size(), chunkName);
    } else {
        status = luaL_loadbuffer(L, chunk, std::size_t(chunkSize), chunkName);
    }
    if (status != 0) {
        CCLog("[LUA ERROR] %s", lua_tostring(L, -1));
        lua_pop(L, 1);
    }
    return status;
}

int CCLuaStack::loadChunksFromZIP(const char* zipFilePath) {
    if (zipFilePath == nullptr) {
        return 0;
    }
    foundation::rememberRecent(m_loadedZipPaths, zipFilePath);
    const std::string path = resolvedPath(zipFilePath);
    unzFile archive = path.empty() ? nullptr : unzOpen64(path.c_str());
    if (archive == nullptr) {
        CCLog("[LUA ERROR] cannot open archive %s", zipFilePath);
        return 0;
    }

    lua_getglobal(m_state, "package");
    // package and its preload table stay on the stack during the whole loop, so every way through
    // an iteration must leave preload on top again.
    lua_getfield(m_state, -1, "preload");  // package preload
    bool allLoaded = true;
    int entries = 0;
    std::size_t entriesSeen = 0;
    std::size_t bytesInflated = 0;
    int status = unzGoToFirstFile(archive);
    for (; status == UNZ_OK; status = unzGoToNextFile(archive)) {
        // Folders count as well, because the check comes before they are skipped.
        if (++entriesSeen > m_archiveLimits.entryCount) {
            CCLog("[LUA ERROR] archive %s has more than %zu entries: the rest is not loaded", zipFilePath,
                  m_archiveLimits.entryCount);
            allLoaded = false;
            status = UNZ_END_OF_LIST_OF_FILE;
            break;
        }
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
            allLoaded = false;
            break;
        }
        // The first query only fetches the length of the name; the second fills a string of that
        // size.
        std::string entryName(info.size_filename, '\0');
        unzGetCurrentFileInfo64(archive, &info, entryName.data(), uLong(entryName.size()), nullptr, 0,
                                nullptr, 0);
        if (entryName.empty() || entryName.back() == '/') {
            continue;
        }

        // Read in pieces and counted as they inflate: the sizes in the header are not trusted.
        const std::size_t entryLimit =
            std::min(m_archiveLimits.entryBytes, m_archiveLimits.totalBytes - bytesInflated);
        std::vector<char> chunk;
        bool tooLarge = false;
        bool readOk = unzOpenCurrentFile(archive) == UNZ_OK;
        if (readOk) {
            char buffer[64 * 1024];
            int read = 0;
            while ((read = unzReadCurrentFile(archive, buffer, sizeof buffer)) > 0) {
                // Compared by subtraction so that no sum can overflow. With a limit of 100000 and
                // 65536 bytes held, 34464 are left, and a piece of 40000 is refused before it is
                // stored.
                if (std::size_t(read) > entryLimit - chunk.size()) {
                    tooLarge = true;
                    break;
                }
                chunk.insert(chunk.end(), buffer, buffer + read);
            }
            // A read of 0 is the regular end and a negative one an error. An entry that is too
            // large passes as readable so that it gets its own message below.
            readOk = read == 0 || tooLarge;
            // The close stands first in the condition, so it also runs after a failed read.
            readOk = unzCloseCurrentFile(archive) == UNZ_OK && readOk;
        }
        // What a refused entry inflated counts too, so that a run of large entries can't keep
        // the inflater busy past the total.
        bytesInflated += chunk.size();
        if (tooLarge) {
            CCLog("[LUA ERROR] %s in archive %s inflates past the %zu bytes left for it: not loaded",
                  entryName.c_str(), zipFilePath, entryLimit);
            // Here the archive's total, not the entry's own limit, was the tighter bound. With 80
            // of 100 bytes spent and 50 allowed per entry, the limit was 20; the total is marked
            // as used up, so later entries with any content are refused.
            if (entryLimit < m_archiveLimits.entryBytes) {
                bytesInflated = m_archiveLimits.totalBytes;
            }
            allLoaded = false;
            continue;
        }
        if (!readOk) {
            CCLog("[LUA ERROR] cannot read %s from archive %s", entryName.c_str(), zipFilePath);
            allLoaded = false;
            continue;
        }

        std::string moduleName = entryName;
        // "game/ui/menu.lua" becomes "game.ui.menu", the name a script passes to require. An entry
        // called just ".lua" keeps its name, as nothing would be left of it.
        if (moduleName.size() > 4 && moduleName.compare(moduleName.size() - 4, 4, ".lua") == 0) {
            moduleName.resize(moduleName.size() - 4);
        }
        for (char& c : moduleName) {
            if (c == '/' || c == '\\') {
                c = '.';
            }
        }
        if (luaLoadBuffer(m_state, chunk.data(), int(chunk.size()), moduleName.c_str()) != 0) {
            allLoaded = false;
            continue;
        }
        lua_pushlstring(m_state, moduleName.data(), moduleName.size());
        // The name goes below the compiled function, the order lua_rawset expects. The module
        // doesn't run until it is required, and a later entry of the same name replaces the
        // earlier one.
        lua_insert(m_state, -2);
        lua_rawset(m_state, -3);
        ++entries;
    }
    // Any other status means the walk through the archive broke off early.
    if (status != UNZ_END_OF_LIST_OF_FILE) {
        allLoaded = false;
    }
    lua_pop(m_state, 2);
    unzClose(archive);
    if (!allLoaded) {
        CCLog("[LUA ERROR] archive %s loaded only in part (%d modules)", zipFilePath, entries);
    }
    // A result of 0 doesn't undo anything: modules stored before or after a failed entry stay in
    // package.preload.
    return allLoaded ? 1 : 0;
}

}  // namespace cocos2d
