/*
 * Stores entries in a vector in the order their keys were first added and finds them by scanning
 * from the front, so a lookup's cost grows with the size. set() keeps keys unique, and both
 * remove() and the comparison count on that.
 */
#include "runtime/foundation/Value.h"

#include <algorithm>

namespace foundation {

Dictionary::Dictionary(std::initializer_list<Entry> entries) {
    // A repeated key keeps its first place and takes the last value, as a literal's would.
    for (const Entry& entry : entries) {
        set(entry.first, entry.second);
    }
}

// A missing key answers with Value::null(); use find() or contains() to tell it from a stored
// null.
const Value& Dictionary::operator[](std::string_view key) const {
    const Value* value = find(key);
    return value ? *value : Value::null();
}

// The pointer leads into the vector, so adding or removing an entry can invalidate it.
const Value* Dictionary::find(std::string_view key) const {
    for (const Entry& entry : entries_) {
        if (entry.first == key) {
            return &entry.second;
        }
    }
    return nullptr;
}

bool Dictionary::contains(std::string_view key) const {
    return find(key) != nullptr;
}

void Dictionary::set(std::string key, Value value) {
    for (Entry& entry : entries_) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::move(key), std::move(value));
}

bool Dictionary::remove(std::string_view key) {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [key](const Entry& entry) { return entry.first == key; });
    if (found == entries_.end()) {
        return false;
    }
    // Later entries close the gap and keep their order; setting the same key again puts it at the
    // end.
    entries_.erase(found);
    return true;
}

std::size_t Dictionary::size() const {
    return entries_.size();
}

bool Dictionary::empty() const {
    return entries_.empty();
}

std::vector<Dictionary::Entry>::const_iterator Dictionary::begin() const {
    return entries_.begin();
}

std::vector<Dictionary::Entry>::const_iterator Dictionary::end() const {
    return entries_.end();
}

// Order does not matter. With equal sizes and unique keys, finding each of our entries in the
// other is enough, so {a, b} equals {b, a}.
bool Dictionary::operator==(const Dictionary& other) const {
    if (size() != other.size()) {
        return false;
    }
    for (const Entry& entry : entries_) {
        const Value* theirs = other.find(entry.first);
        if (!theirs || !(*theirs == entry.second)) {
            return false;
        }
    }
    return true;
}

}  // namespace foundation
