/*
 * Implements a variant-based value with lenient conversions between its types. The text scanners
 * and the clamping helper at the top do the work behind int64Value(), doubleValue() and
 * boolValue(), so unusable input ends as a default or a limit instead of an error. Containers are
 * held by shared_ptr, but copying a value clones them, so two values do not share one container.
 * Const lookups fall back to shared empty containers and a shared null, which lets reads be
 * chained without checks.
 */
#include "runtime/foundation/Value.h"

#include <locale.h>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace foundation {

namespace {

// Spelled out instead of calling isspace(), whose answer depends on the locale and which is
// undefined for negative char values.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view skipLeadingSpace(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && isSpace(text[start])) {
        ++start;
    }
    return text.substr(start);
}

// NSString's longLongValue: optional space and sign, then the leading digits; stops at the
// first other character; clamps on overflow instead of wrapping.
std::int64_t leadingInteger(std::string_view text) {
    text = skipLeadingSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Accumulated as a negative number: its range holds the minimum exactly.
    constexpr std::int64_t minimum = std::numeric_limits<std::int64_t>::min();
    // "-42" goes 0, -4, -42 and is returned as it is; "42" takes the same steps and is negated at
    // the end.
    std::int64_t accumulated = 0;
    bool overflowed = false;
    for (char c : text) {
        if (!isDigit(c)) {
            break;
        }
        const int digit = c - '0';
        // Tests before multiplying, since signed overflow is undefined. At -922337203685477580 a
        // next digit 8 still fits and gives exactly the minimum; for a 9 the bound is
        // -922337203685477579, so the scan stops as overflowed.
        if (accumulated < (minimum + digit) / 10) {
            overflowed = true;
            break;
        }
        accumulated = accumulated * 10 - digit;
    }
    if (overflowed) {
        return negative ? minimum : std::numeric_limits<std::int64_t>::max();
    }
    if (negative) {
        return accumulated;
    }
    // The minimum has no positive counterpart, so "9223372036854775808" clamps to the maximum here
    // instead of being negated.
    return accumulated == minimum ? std::numeric_limits<std::int64_t>::max() : -accumulated;
}

// NSString's doubleValue: the longest leading decimal number ("2.5e1", "-.5", "3."), 0 when
// there is none. Scanned by hand so that neither the locale nor "inf"/"0x" forms take part.
double leadingDouble(std::string_view text) {
    text = skipLeadingSpace(text);
    std::size_t end = 0;
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) {
        ++end;
    }
    const std::size_t mantissaStart = end;
    while (end < text.size() && isDigit(text[end])) {
        ++end;
    }
    // Counts digits on both sides of the point, so "-.5" and "3." are numbers while "." and "+"
    // alone give 0.
    std::size_t digits = end - mantissaStart;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fractionStart = ++end;
        while (end < text.size() && isDigit(text[end])) {
            ++end;
        }
        digits += end - fractionStart;
    }
    if (digits == 0) {
        return 0.0;
    }
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        // The exponent is scanned with its own index and accepted only if it has a digit: "2e+"
        // keeps end before the "e" and reads 2, while "2.5e1" reads 25.
        std::size_t exponentEnd = end + 1;
        if (exponentEnd < text.size() && (text[exponentEnd] == '+' || text[exponentEnd] == '-')) {
            ++exponentEnd;
        }
        const std::size_t exponentDigitsStart = exponentEnd;
        while (exponentEnd < text.size() && isDigit(text[exponentEnd])) {
            ++exponentEnd;
        }
        if (exponentEnd > exponentDigitsStart) {
            end = exponentEnd;
        }
    }
    // Parsed in the C locale: a locale set for the user interface must not turn "2.5" into 2.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    // Only the scanned part is handed on, copied because strtod_l needs a terminating zero that a
    // string_view does not promise.
    const std::string number(text.substr(0, end));
    return strtod_l(number.c_str(), nullptr, cLocale);
}

// NSString's boolValue: after space, an optional sign and leading zeros, "Y", "y", "T", "t" or
// a digit 1-9 reads true; anything else false.
bool leadingBool(std::string_view text) {
    text = skipLeadingSpace(text);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        text.remove_prefix(1);
    }
    // "007" is cut to "7" and reads true; "0" becomes empty and reads false; "0.5" stops at the
    // point and reads false.
    while (!text.empty() && text.front() == '0') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
    }
    const char c = text.front();
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

// Converts a double to a signed integer type, with limits checked first because casting an
// out-of-range double is undefined. NaN gives 0, -3.7 gives -3, and 3e9 read as a 32-bit int gives
// 2147483647. The negated minimum serves as the upper bound because the 64-bit maximum itself has
// no exact double.
template <class Integer>
Integer clampedFromDouble(double d) {
    if (std::isnan(d)) {
        return 0;
    }
    constexpr double lowest = static_cast<double>(std::numeric_limits<Integer>::min());
    // 2^63 (or 2^31) exactly: the first double above the type's maximum.
    constexpr double beyondHighest = -lowest;
    if (d <= lowest) {
        return std::numeric_limits<Integer>::min();
    }
    if (d >= beyondHighest) {
        return std::numeric_limits<Integer>::max();
    }
    return static_cast<Integer>(d);
}

// NaN and infinities are handled first, to give fixed spellings. to_chars without a precision
// writes the shortest digits that read back to the same double, whatever the locale, so 0.1 gives
// "0.1".
std::string shortestText(double d) {
    if (std::isnan(d)) {
        return "nan";
    }
    if (std::isinf(d)) {
        return d < 0 ? "-inf" : "inf";
    }
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, d);
    if (error != std::errc()) {
        return "0";
    }
    return std::string(buffer, end);
}

// A shared instance, so that array() can return a reference even when the value holds no array.
const Array& emptyArray() {
    static const Array empty;
    return empty;
}

const Dictionary& emptyDictionary() {
    static const Dictionary empty;
    return empty;
}

}  // namespace

Value::Value(bool b) : storage_(b) {}
Value::Value(int i) : storage_(static_cast<std::int64_t>(i)) {}
Value::Value(long i) : storage_(static_cast<std::int64_t>(i)) {}
Value::Value(long long i) : storage_(static_cast<std::int64_t>(i)) {}
Value::Value(unsigned i) : storage_(static_cast<std::int64_t>(i)) {}
Value::Value(double d) : storage_(d) {}
Value::Value(float f) : storage_(static_cast<double>(f)) {}
// A null pointer becomes an empty string, since building a std::string from null is undefined; the
// value's type is then String, not Null.
Value::Value(const char* s) : storage_(std::string(s ? s : "")) {}
Value::Value(std::string s) : storage_(std::move(s)) {}
Value::Value(std::string_view s) : storage_(std::string(s)) {}
Value::Value(Array a) : storage_(std::make_shared<Array>(std::move(a))) {}
Value::Value(Dictionary d) : storage_(std::make_shared<Dictionary>(std::move(d))) {}

// storage_ starts as null, then the assignment does the deep copy, so the cloning rule lives in
// one place.
Value::Value(const Value& other) {
    *this = other;
}

Value::Value(Value&& other) noexcept : storage_(std::move(other.storage_)) {
    // Moving from a variant leaves its old alternative in place, here perhaps an empty pointer
    // still typed as an array; the reset makes the source read as null.
    other.storage_ = std::monostate{};
}

Value& Value::operator=(const Value& other) {
    if (this == &other) {
        return *this;
    }
    // The copy is made before anything of this value is released: other may live inside it.
    if (const auto* array = std::get_if<std::shared_ptr<Array>>(&other.storage_)) {
        // Copying the vector copies each element through Value's copy constructor, which repeats
        // this step for nested containers. Copying only the shared_ptr would let a change in one
        // value show in the other.
        auto copy = std::make_shared<Array>(*array ? **array : Array{});
        storage_ = std::move(copy);
    } else if (const auto* dictionary = std::get_if<std::shared_ptr<Dictionary>>(&other.storage_)) {
        auto copy = std::make_shared<Dictionary>(*dictionary ? **dictionary : Dictionary{});
        storage_ = std::move(copy);
    } else {
        auto copy = other.storage_;
        storage_ = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        // Taken into a local first, because other may be an element of this value's own container,
        // as in v = std::move(v.mutableArray()[0]). Replacing storage_ then destroys the old
        // container, and other with it, after its content is out.
        auto taken = std::move(other.storage_);
        other.storage_ = std::monostate{};
        storage_ = std::move(taken);
    }
    return *this;
}

Value::~Value() = default;

Value::Type Value::type() const {
    // The numbers are positions in storage_'s list of alternatives; reordering that list means
    // changing these cases too, or the std::get calls that rely on type() will throw.
    switch (storage_.index()) {
        case 1:
            return Type::Bool;
        case 2:
            return Type::Integer;
        case 3:
            return Type::Double;
        case 4:
            return Type::String;
        case 5:
            return Type::Array;
        case 6:
            return Type::Dictionary;
        default:
            return Type::Null;
    }
}

std::int64_t Value::int64Value() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(storage_) ? 1 : 0;
        case Type::Integer:
            return std::get<std::int64_t>(storage_);
        case Type::Double:
            return clampedFromDouble<std::int64_t>(std::get<double>(storage_));
        case Type::String:
            return leadingInteger(std::get<std::string>(storage_));
        default:
            return 0;
    }
}

int Value::intValue() const {
    if (isDouble()) {
        return clampedFromDouble<int>(std::get<double>(storage_));
    }
    // Text and integers are read at 64 bits and then clamped, so "3000000000" gives 2147483647
    // rather than a wrapped negative number.
    const std::int64_t wide = int64Value();
    if (wide < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    if (wide > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(wide);
}

double Value::doubleValue() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(storage_) ? 1.0 : 0.0;
        case Type::Integer:
            // Integers beyond 2^53 in size may be rounded, as a double has 53 bits of precision.
            return static_cast<double>(std::get<std::int64_t>(storage_));
        case Type::Double:
            return std::get<double>(storage_);
        case Type::String:
            return leadingDouble(std::get<std::string>(storage_));
        default:
            return 0.0;
    }
}

float Value::floatValue() const {
    return static_cast<float>(doubleValue());
}

bool Value::boolValue() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(storage_);
        case Type::Integer:
            return std::get<std::int64_t>(storage_) != 0;
        case Type::Double:
            // NaN compares unequal to zero and so reads true, although int64Value() gives 0 for
            // it.
            return std::get<double>(storage_) != 0.0;
        case Type::String:
            return leadingBool(std::get<std::string>(storage_));
        default:
            return false;
    }
}

std::string Value::stringValue() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(storage_) ? "1" : "0";
        case Type::Integer:
            return std::to_string(std::get<std::int64_t>(storage_));
        case Type::Double:
            return shortestText(std::get<double>(storage_));
        case Type::String:
            return std::get<std::string>(storage_);
        default:
            return std::string();
    }
}

// On a value that is not a dictionary the lookup runs on the shared empty one and yields null, so
// v["a"]["b"] works even when "a" is missing. The reference points into the container and must not
// be kept across changes to it.
const Value& Value::operator[](std::string_view key) const {
    return dictionary()[key];
}

const Value& Value::operator[](std::size_t index) const {
    const Array& elements = array();
    return index < elements.size() ? elements[index] : null();
}

// Takes int directly because a literal 0 would otherwise fit both an index and a null const char*.
// Negative indexes give null.
const Value& Value::operator[](int index) const {
    return index < 0 ? null() : (*this)[static_cast<std::size_t>(index)];
}

const Array& Value::array() const {
    const auto* array = std::get_if<std::shared_ptr<Array>>(&storage_);
    return array && *array ? **array : emptyArray();
}

const Dictionary& Value::dictionary() const {
    const auto* dictionary = std::get_if<std::shared_ptr<Dictionary>>(&storage_);
    return dictionary && *dictionary ? **dictionary : emptyDictionary();
}

// Any content of another type is discarded: calling this on a string leaves an empty array. The
// reference lasts until the value is assigned to or changes type.
Array& Value::mutableArray() {
    auto* array = std::get_if<std::shared_ptr<Array>>(&storage_);
    if (!array || !*array) {
        storage_ = std::make_shared<Array>();
        // The pointer is fetched again, since the assignment replaced what storage_ holds.
        array = std::get_if<std::shared_ptr<Array>>(&storage_);
    }
    return **array;
}

Dictionary& Value::mutableDictionary() {
    auto* dictionary = std::get_if<std::shared_ptr<Dictionary>>(&storage_);
    if (!dictionary || !*dictionary) {
        storage_ = std::make_shared<Dictionary>();
        dictionary = std::get_if<std::shared_ptr<Dictionary>>(&storage_);
    }
    return **dictionary;
}

std::size_t Value::size() const {
    if (isArray()) {
        return array().size();
    }
    if (isDictionary()) {
        return dictionary().size();
    }
    return 0;
}

bool Value::operator==(const Value& other) const {
    // Types must match before contents are compared, which also makes the std::get calls below
    // valid.
    if (type() != other.type()) {
        return false;
    }
    switch (type()) {
        case Type::Null:
            return true;
        case Type::Bool:
            return std::get<bool>(storage_) == std::get<bool>(other.storage_);
        case Type::Integer:
            return std::get<std::int64_t>(storage_) == std::get<std::int64_t>(other.storage_);
        case Type::Double:
            // Ordinary double comparison: NaN is not equal to itself, and 0.0 equals -0.0.
            return std::get<double>(storage_) == std::get<double>(other.storage_);
        case Type::String:
            return std::get<std::string>(storage_) == std::get<std::string>(other.storage_);
        case Type::Array:
            // Compares the elements; comparing the stored pointers would call equal copies
            // different.
            return array() == other.array();
        case Type::Dictionary:
            return dictionary() == other.dictionary();
    }
    return false;
}

// One constant for failed lookups, so they can return a reference that never dangles during normal
// running.
const Value& Value::null() {
    static const Value nullValue;
    return nullValue;
}

}  // namespace foundation
