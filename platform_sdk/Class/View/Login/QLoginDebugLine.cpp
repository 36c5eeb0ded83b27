/*
 * Reads the debug flag at each call, so a change affects the next line.
 */
#include "platform_sdk/Class/View/Login/QLoginDebugLine.h"

#include "platform_sdk/Class/Model/QGameData.h"
#include "runtime/foundation/Log.h"

void qelDebugLine(const std::string& line) {
    if (QGameData::shareInstance().debug) {
        foundation::Log::line(line);
    }
}
