#include "runtime/foundation/Pasteboard.h"

namespace foundation {

Pasteboard& Pasteboard::general() {
    // Lives for the whole process: singletons destroyed at exit may still call it.
    static Pasteboard* generalPasteboard = new Pasteboard();
    return *generalPasteboard;
}

void Pasteboard::setString(std::string text) {
    std::lock_guard lock(mutex_);
    text_ = std::move(text);
    ++changeCount_;
}

std::string Pasteboard::string() const {
    std::lock_guard lock(mutex_);
    return text_;
}

int Pasteboard::changeCount() const {
    std::lock_guard lock(mutex_);
    return changeCount_;
}

void Pasteboard::resetForTesting() {
    std::lock_guard lock(mutex_);
    text_.clear();
    changeCount_ = 0;
}

}  // namespace foundation
