#include "runtime/foundation/Log.h"

#include <cstdarg>
#include <deque>
#include <mutex>

namespace foundation {

namespace {

// Enough for any test or a crash report's tail, bounded so that a long run does not grow.
constexpr std::size_t keptLineLimit = 10000;

struct LogStore {
    std::mutex mutex;
    std::deque<std::string> lines;
    std::FILE* output = stdout;
};

LogStore& store() {
    // Lives for the whole process: singletons destroyed at exit may still call it.
    static LogStore* logStore = new LogStore();
    return *logStore;
}

}  // namespace

void Log::line(std::string_view text) {
    LogStore& log = store();
    std::lock_guard lock(log.mutex);
    if (log.output) {
        std::fwrite(text.data(), 1, text.size(), log.output);
        std::fputc('\n', log.output);
        // Flushed per line: the lines before a crash are the ones that matter.
        std::fflush(log.output);
    }
    log.lines.emplace_back(text);
    if (log.lines.size() > keptLineLimit) {
        log.lines.pop_front();
    }
}

void Log::format(const char* fmt, ...) {
    std::va_list arguments;
    va_start(arguments, fmt);
    std::va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, fmt, measuring);
    va_end(measuring);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), fmt, arguments);
        text.resize(static_cast<std::size_t>(length));
    }
    va_end(arguments);
    line(text);
}

void Log::setOutput(std::FILE* output) {
    LogStore& log = store();
    std::lock_guard lock(log.mutex);
    log.output = output;
}

std::vector<std::string> Log::lines() {
    LogStore& log = store();
    std::lock_guard lock(log.mutex);
    return std::vector<std::string>(log.lines.begin(), log.lines.end());
}

bool Log::contains(std::string_view fragment) {
    LogStore& log = store();
    std::lock_guard lock(log.mutex);
    for (const std::string& kept : log.lines) {
        if (kept.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void Log::clear() {
    LogStore& log = store();
    std::lock_guard lock(log.mutex);
    log.lines.clear();
}

}  // namespace foundation
