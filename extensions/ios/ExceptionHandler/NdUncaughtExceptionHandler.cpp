#include "extensions/ios/ExceptionHandler/NdUncaughtExceptionHandler.h"

#include "runtime/foundation/Trace.h"

void NdUncaughtExceptionHandler::setDefaultHandler() {
    // The crash-log writer is not installed yet; the launch still marks the moment it would be.
    foundation::Trace::record("NdUncaughtExceptionHandler.setDefaultHandler");
}
