/*
 * Turns an exception that ends the process into a crash log on disk. The installed terminate hook
 * takes the current exception, derives a readable type name and reason from it, captures the call
 * stack, and writes all three as one text before aborting. The stack is captured inside the hook,
 * so its first frames belong to the handler itself.
 */
#include "extensions/ios/ExceptionHandler/NdUncaughtExceptionHandler.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <typeinfo>

#include "CCFileUtils.h"
#include "runtime/foundation/FileManager.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/Trace.h"

namespace {

constexpr int kMaxStackFrames = 128;

// The demangler allocates its result with malloc, so it is copied into a string and freed here. A
// name it cannot decode comes back unchanged.
std::string demangled(const char* name) {
    int status = 0;
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    if (status != 0 || readable == nullptr) {
        std::free(readable);
        return name;
    }
    std::string result = readable;
    std::free(readable);
    return result;
}

std::vector<std::string> callStackSymbols() {
    void* frames[kMaxStackFrames];
    const int count = backtrace(frames, kMaxStackFrames);
    std::vector<std::string> symbols;
    // The pointer array and the texts it points to are one malloc block: copy the texts first,
    // then free only the array.
    char** names = backtrace_symbols(frames, count);
    if (names == nullptr) {
        return symbols;
    }
    for (int i = 0; i < count; ++i) {
        symbols.emplace_back(names[i]);
    }
    std::free(names);
    return symbols;
}

struct ExceptionDescription {
    std::string name;
    std::string reason;
};

// The exception's type, readable, and the text of a standard exception (other thrown values have
// no reason).
ExceptionDescription describe(std::exception_ptr exception) {
    ExceptionDescription description;
    try {
        std::rethrow_exception(exception);
    } catch (...) {
        // The type is known only while the exception is being handled, hence the rethrow above. A
        // thrown int 42 gives the name "int" and an empty reason.
        const std::type_info* type = abi::__cxa_current_exception_type();
        description.name = type != nullptr ? demangled(type->name()) : "unknown exception";
        // Rethrows the same exception to reach what(). The inner catch-all keeps other types from
        // escaping and terminating again inside the terminate handler.
        try {
            throw;
        } catch (const std::exception& error) {
            description.reason = error.what();
        } catch (...) {
        }
    }
    return description;
}

[[noreturn]] void terminateWithCrashLog() {
    UncaughtExceptionHandler(std::current_exception());
    std::abort();
}

}  // namespace

void NdUncaughtExceptionHandler::setDefaultHandler() {
    std::set_terminate(&terminateWithCrashLog);
    foundation::Trace::record("NdUncaughtExceptionHandler.setDefaultHandler");
}

bool NdUncaughtExceptionHandler::writeCrashLog(const std::string& writablePath, const std::string& name,
                                               const std::string& reason,
                                               const std::vector<std::string>& callStackSymbols) {
    // The folder is made by the write when missing.
    const std::string file = writablePath + "errorLog/vnh_log.txt";
    // An old log is emptied first, so that a failed write never leaves the previous crash behind.
    foundation::FileManager::writeAtomically(file, "");

    std::string text = "name:" + name + "\n reasion:" + reason + " callStackSymbols:";
    // Line feeds go only between symbols: three symbols get two, and an empty list leaves the text
    // ending at its label.
    for (std::size_t i = 0; i < callStackSymbols.size(); ++i) {
        if (i > 0) {
            text += '\n';
        }
        text += callStackSymbols[i];
    }
    if (!foundation::FileManager::writeAtomically(file, text)) {
        return false;
    }
    foundation::Log::line("文件写入成功");
    return true;
}

void UncaughtExceptionHandler(std::exception_ptr exception) {
    // These texts stay only for a null exception; otherwise describe replaces both.
    ExceptionDescription description{"std::terminate", "terminate called without an active exception"};
    if (exception) {
        description = describe(exception);
    }
    NdUncaughtExceptionHandler::writeCrashLog(cocos2d::CCFileUtils::sharedFileUtils()->getWritablePath(),
                                              description.name, description.reason, callStackSymbols());
}
