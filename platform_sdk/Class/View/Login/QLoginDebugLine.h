#pragma once

#include <string>

// The SDK's "qelplay--" lines, written only when the game asked for debugging at init.
void qelDebugLine(const std::string& line);
