#pragma once

#include <mutex>
#include <string>

namespace foundation {

// UIPasteboard's general pasteboard: what the application last copied, readable by tests.
class Pasteboard {
public:
    static Pasteboard& general();

    void setString(std::string text);
    // "" when nothing was copied.
    std::string string() const;
    // Rises by one with every change, as UIPasteboard's changeCount does.
    int changeCount() const;

    void resetForTesting();

private:
    mutable std::mutex mutex_;
    std::string text_;
    int changeCount_ = 0;
};

}  // namespace foundation
