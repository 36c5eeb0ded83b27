#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace foundation {

class Value;

// A dictionary that keeps its keys in insertion order, as scripts and JSON writers expect.
class Dictionary {
public:
    using Entry = std::pair<std::string, Value>;

    Dictionary() = default;
    Dictionary(std::initializer_list<Entry> entries);

    // The value under key, or a shared null value when there is none.
    const Value& operator[](std::string_view key) const;
    const Value* find(std::string_view key) const;
    bool contains(std::string_view key) const;
    // Replaces the value of an existing key in place, otherwise appends.
    void set(std::string key, Value value);
    bool remove(std::string_view key);

    std::size_t size() const;
    bool empty() const;
    std::vector<Entry>::const_iterator begin() const;
    std::vector<Entry>::const_iterator end() const;

    bool operator==(const Dictionary& other) const;

private:
    std::vector<Entry> entries_;
};

using Array = std::vector<Value>;

// The one value model of the device: what Foundation's property-list objects hold
// (NSNull, NSNumber, NSString, NSArray, NSDictionary). Reads are lenient the way Foundation's
// are: a number read as text is formatted, text read as a number takes its leading number,
// a missing key or a key read on a non-dictionary is null.
class Value {
public:
    enum class Type { Null, Bool, Integer, Double, String, Array, Dictionary };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b);
    Value(int i);
    Value(long i);
    Value(long long i);
    Value(unsigned i);
    Value(double d);
    Value(float f);
    Value(const char* s);
    Value(std::string s);
    Value(std::string_view s);
    Value(Array a);
    Value(Dictionary d);

    // Copies are deep, as a property list's copy is: changing a copy never shows in the original,
    // and a value stored into its own container does not make a cycle. A moved-from value is null.
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type type() const;
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInteger() const { return type() == Type::Integer; }
    bool isDouble() const { return type() == Type::Double; }
    bool isNumber() const { return isBool() || isInteger() || isDouble(); }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isDictionary() const { return type() == Type::Dictionary; }

    // Lenient reads (Foundation's intValue, longLongValue, doubleValue, floatValue, boolValue,
    // description): "12abc" reads 12, "  3.5" reads 3.5, "yes"/"true"/non-zero read true,
    // null reads 0, false or "".
    // Numbers read as integers truncate toward zero; out-of-range values clamp to the integer
    // type's limits (NSString's intValue rule, applied to numbers too, so no read is undefined).
    // stringValue: integers in decimal, doubles in their shortest round-trip form ("0.5", "3",
    // "1e+20"), booleans "1"/"0", null "", arrays and dictionaries "" (they have no text form).
    int intValue() const;
    std::int64_t int64Value() const;
    double doubleValue() const;
    float floatValue() const;
    bool boolValue() const;
    std::string stringValue() const;

    // The value under key on a dictionary; null for a missing key or on any other type.
    const Value& operator[](std::string_view key) const;
    const Value& operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    // The element at index on an array; null when out of range or on any other type.
    const Value& operator[](std::size_t index) const;
    const Value& operator[](int index) const;

    // Empty containers when the value is of another type.
    const Array& array() const;
    const Dictionary& dictionary() const;
    // Mutable access; turns a non-container into an empty container of that kind first.
    Array& mutableArray();
    Dictionary& mutableDictionary();

    // Elements of an array, entries of a dictionary, 0 otherwise.
    std::size_t size() const;

    // Same type and same contents; a dictionary equals another with the same entries in any
    // order, as NSDictionary's isEqual: does. 1 and 1.0 are different values here, so that a
    // round trip that turns an integer into a real is seen.
    bool operator==(const Value& other) const;

    static const Value& null();

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, std::shared_ptr<Array>,
                 std::shared_ptr<Dictionary>>
        storage_;
};

}  // namespace foundation
