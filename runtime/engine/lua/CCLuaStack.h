#pragma once

#include <string>
#include <vector>

extern "C" {
#include "lua.h"
}

#include "CCLuaValue.h"
#include "CCObject.h"

namespace cocos2d {

// The engine's Lua state and the calls native code makes into it. Everything runs on the main
// thread. Errors in scripts are written to the engine log (CCLog) and reported by return values;
// nothing here throws.
class CCLuaStack : public CCObject {
public:
    // A new stack with its state opened (see init), autoreleased.
    static CCLuaStack* create();

    CCLuaStack();
    ~CCLuaStack() override;

    // Opens a new state with the standard libraries, toluafix, the engine's bindings, the
    // CCLuaObjcBridge table, the loader that reads (and decrypts) scripts through the engine's
    // file utilities, and Debian's module folders in package.path and package.cpath so that
    // "cjson", "socket", "lfs" and "zlib" load through require.
    bool init();

    lua_State* getLuaState() { return m_state; }

    // Appends ";<path>/?.lua" to package.path: folders are searched in the order they were added.
    void addSearchPath(const char* path);
    // Every addSearchPath argument, in call order.
    const std::vector<std::string>& searchPathCalls() const { return m_searchPathCalls; }

    // Puts a loader into package.loaders right after the preload loader.
    void addLuaLoader(lua_CFunction func);

    // The object is dying: clear its script reference and invalidate its userdata.
    void removeScriptObjectByCCObject(CCObject* object);
    // Releases a handler id (toluafix_ref_function).
    void removeScriptHandler(int handler);
    // A new handler id for the function the given one names; the given id stays registered.
    // Returns 0 when it names no function.
    int reallocateScriptHandler(int handler);

    // Runs script text; 0 when it ran, non-zero when it failed to compile or raised an error.
    int executeString(const char* codes);
    // Resolves the name through CCFileUtils::fullPathForFilename, reads the file (decrypting it
    // when it carries the sign) and runs it; 0 when it ran, non-zero when the file is missing,
    // does not compile or raises an error.
    int executeScriptFile(const char* filename);
    // Calls a global function with no arguments and returns its result (see executeFunction).
    // A missing global is logged and gives 0.
    int executeGlobalFunction(const char* functionName);

    // Empties the stack. Inside a call from a script it leaves the stack alone: emptying it
    // there would take the arguments of the binding that called native code.
    void clean();

    void pushInt(int intValue);
    void pushFloat(float floatValue);
    void pushBoolean(bool boolValue);
    // A null string pushes nil.
    void pushString(const char* stringValue);
    void pushString(const char* stringValue, int length);
    void pushNil();
    // Through toluafix_pushusertype_ccobject; a null object pushes nil.
    void pushCCObject(CCObject* objectValue, const char* typeName);
    void pushCCLuaValue(const CCLuaValue& value);
    void pushCCLuaValueDict(const CCLuaValueDict& dict);
    void pushCCLuaValueArray(const CCLuaValueArray& array);

    // Pushes the function a handler id names and returns true; pushes nothing and returns false
    // when the id names no function.
    bool pushFunctionByHandler(int handler);

    // Calls the function that sits below its numArgs arguments; they are all taken from the
    // stack. Errors go through a traceback handler (the script's __G__TRACKBACK__ when it defines
    // one) to the log. Returns the function's first result as an int (a boolean as 0 or 1), and
    // 0 when it returned something else, raised an error, or was not a function.
    int executeFunction(int numArgs);
    // The same for the function a handler id names. An unknown id drops the arguments and calls
    // nothing.
    int executeFunctionByHandler(int handler, int numArgs);

    // Scripts and archive entries that start with sign are decrypted with key (zero-padded to
    // 16 bytes) before they are compiled. An empty key or sign switches decryption off.
    void setXXTEAKeyAndSign(const char* key, int keyLen, const char* sign, int signLen);
    void cleanupXXTEAKeyAndSign();
    const std::string& xxteaKey() const { return m_xxteaKey; }
    const std::string& xxteaSign() const { return m_xxteaSign; }

    // Compiles a chunk (decrypted first when it carries the sign) and pushes the function.
    // Returns 0 on success; otherwise the Lua load status (or LUA_ERRSYNTAX for a chunk that
    // does not decrypt), with nothing pushed and the reason logged.
    int luaLoadBuffer(lua_State* L, const char* chunk, int chunkSize, const char* chunkName);

    // What one archive may inflate to. The framework archive is found through the search paths
    // an asset update puts first, so its sizes are outside input: they are counted as the
    // entries inflate, never taken from the archive's headers.
    struct ArchiveLimits {
        std::size_t entryCount = 8192;
        std::size_t entryBytes = 16 * 1024 * 1024;
        std::size_t totalBytes = 64 * 1024 * 1024;
    };
    void setArchiveLimits(const ArchiveLimits& limits) { m_archiveLimits = limits; }

    // Opens a zip archive (resolved through CCFileUtils) and makes every file in it a preloaded
    // module: "a/b/c.lua" becomes package.preload["a.b.c"]. Returns 1 when every entry loaded,
    // 0 when the archive could not be read or an entry failed (the others stay loaded). An
    // entry past the limits is logged and left out; entries past the entry count are not read.
    int loadChunksFromZIP(const char* zipFilePath);
    // Every loadChunksFromZIP argument, in call order.
    const std::vector<std::string>& loadedZipPaths() const { return m_loadedZipPaths; }

    // The stack that owns a state (the loader and the bridge find it through the registry).
    static CCLuaStack* stackOf(lua_State* L);

private:
    // executeFunction with the pcall status: 0 when the function ran.
    int callFunction(int numArgs, int* result);
    bool isSigned(const char* chunk, int chunkSize) const;

    lua_State* m_state = nullptr;
    int m_callFromLua = 0;
    std::string m_xxteaKey;
    std::string m_xxteaSign;
    std::vector<std::string> m_searchPathCalls;
    std::vector<std::string> m_loadedZipPaths;
    ArchiveLimits m_archiveLimits;
};

}  // namespace cocos2d
