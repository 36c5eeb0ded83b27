#pragma once

// Installs the handler that writes the crash log when an uncaught exception ends the process.
class NdUncaughtExceptionHandler {
public:
    static void setDefaultHandler();
};
