/*
 * Makes upper-case random UUID strings with libuuid, unless a replacement generator is set in the
 * mutex-guarded shared state.
 */
#include "runtime/foundation/Uuid.h"

#include <uuid/uuid.h>
#include <mutex>

namespace foundation {

namespace {

struct GeneratorState {
    std::mutex mutex;
    std::function<std::string()> generator;
};

GeneratorState& state() {
    static GeneratorState generatorState;
    return generatorState;
}

}  // namespace

std::string Uuid::generateUpper() {
    std::function<std::string()> generator;
    {
        GeneratorState& generatorState = state();
        std::lock_guard lock(generatorState.mutex);
        // Copied under the lock but called after it is released, so a generator may itself call
        // setGeneratorForTesting() without deadlock.
        generator = generatorState.generator;
    }
    if (generator) {
        return generator();
    }
    uuid_t uuid;
    uuid_generate_random(uuid);
    // 32 hex digits, 4 hyphens and the terminating zero.
    char text[37];
    uuid_unparse_upper(uuid, text);
    return std::string(text, 36);
}

void Uuid::setGeneratorForTesting(std::function<std::string()> generator) {
    GeneratorState& generatorState = state();
    std::lock_guard lock(generatorState.mutex);
    generatorState.generator = std::move(generator);
}

}  // namespace foundation
