#pragma once

#include <exception>
#include <string>
#include <vector>

// Writes the crash log when an uncaught exception ends the process: its name, reason and call
// stack go to "errorLog/vnh_log.txt" under the engine's writable path, where the scripts find and
// upload it on the next run. Each crash replaces the previous log.
class NdUncaughtExceptionHandler {
public:
    // Installs the handler for exceptions nothing caught (the terminate path). After writing the
    // log the handler ends the process with abort: a terminate handler may not return.
    static void setDefaultHandler();

    // Writes the log under the writable path (which ends in "/"), creating the folder when it is
    // missing; the text is "name:<name>\n reasion:<reason> callStackSymbols:<symbols joined by
    // line feeds>", without a trailing line feed. Whether the whole text was written.
    static bool writeCrashLog(const std::string& writablePath, const std::string& name,
                              const std::string& reason, const std::vector<std::string>& callStackSymbols);
};

// The crash handler: writes the log for the exception under the engine's writable path. A null
// exception (terminate called without one) is logged under the name "std::terminate".
void UncaughtExceptionHandler(std::exception_ptr exception);
