#include "runtime/foundation/Trace.h"

#include <mutex>

#include "runtime/foundation/RecentRecord.h"

namespace foundation {

namespace {

// Order tests read tens of lines; a long run records without end.
constexpr std::size_t kKeptEntries = 4096;

struct TraceStore {
    std::mutex mutex;
    std::vector<std::string> entries;
};

TraceStore& store() {
    // Lives for the whole process: singletons destroyed at exit may still call it.
    static TraceStore* traceStore = new TraceStore();
    return *traceStore;
}

}  // namespace

void Trace::record(std::string line) {
    TraceStore& trace = store();
    std::lock_guard lock(trace.mutex);
    rememberRecent(trace.entries, std::move(line), kKeptEntries);
}

std::vector<std::string> Trace::entries() {
    TraceStore& trace = store();
    std::lock_guard lock(trace.mutex);
    // The copy is made while the lock is still held, so the caller can walk it while other threads
    // record.
    return trace.entries;
}

std::vector<std::string> Trace::entriesWithPrefix(std::string_view prefix) {
    TraceStore& trace = store();
    std::lock_guard lock(trace.mutex);
    std::vector<std::string> matching;
    for (const std::string& entry : trace.entries) {
        // substr shortens the count for entries shorter than prefix, so those simply fail to
        // match. An empty prefix matches every entry.
        if (std::string_view(entry).substr(0, prefix.size()) == prefix) {
            matching.push_back(entry);
        }
    }
    return matching;
}

void Trace::clear() {
    TraceStore& trace = store();
    std::lock_guard lock(trace.mutex);
    trace.entries.clear();
}

}  // namespace foundation
