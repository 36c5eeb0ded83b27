#pragma once

#include <optional>
#include <string>

// The text of a global of the engine's script state, as the managers read "HEAD_URL" and
// "VOICE_URL" when they are created: a string, or a number as its text. Nothing for any other
// value, or when no Lua engine runs. Main thread only.
std::optional<std::string> scriptGlobalText(const char* name);
