/*
 * Pins down how Value, a variant of null, boolean, number, text, array and dictionary, behaves
 * when it is read, copied, changed and compared. Reads never demand the right type: a table of
 * cases runs each value through five typed reads, and wrong types or missing keys give zero,
 * false, empty text or null. The later tests cover copying and moving, conversion into containers,
 * the order of dictionary keys and equality.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/foundation/Value.h"

namespace foundation {
namespace {

TEST(ValueTest, LenientReadsFollowFoundation) {
    struct Case {
        const char* name;
        Value value;
        int intValue;
        std::int64_t int64Value;
        double doubleValue;
        bool boolValue;
        std::string stringValue;
    };
    constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
    constexpr int intMax = std::numeric_limits<int>::max();
    // Integer reads of text stop at the first character that is not a digit, while double reads
    // take in the fraction and exponent: "2.5e1" gives 2 as an integer but 25.0 as a double.
    // Numbers out of range clamp to the nearest limit, so 5000000000 reads as the largest int yet
    // stays exact as int64. Text such as "yes" is true as a boolean although its number is 0.
    const Case cases[] = {
        {"text with trailing letters", Value("12abc"), 12, 12, 12.0, true, "12abc"},
        {"space, sign, trailing letter", Value("  -7x"), -7, -7, -7.0, true, "  -7x"},
        {"decimal text truncates", Value("3.9"), 3, 3, 3.9, true, "3.9"},
        {"exponent text", Value("2.5e1"), 2, 2, 25.0, true, "2.5e1"},
        {"lone exponent mark is not part of the number", Value("4e"), 4, 4, 4.0, true, "4e"},
        {"no leading number", Value("abc"), 0, 0, 0.0, false, "abc"},
        {"empty text", Value(""), 0, 0, 0.0, false, ""},
        {"yes", Value("yes"), 0, 0, 0.0, true, "yes"},
        {"True", Value("True"), 0, 0, 0.0, true, "True"},
        {"no", Value("no"), 0, 0, 0.0, false, "no"},
        {"leading zeros", Value("0001"), 1, 1, 1.0, true, "0001"},
        {"negative zero", Value("-0"), 0, 0, -0.0, false, "-0"},
        {"beyond int64 clamps", Value("9223372036854775808"), intMax, int64Max, 9223372036854775808.0, true,
         "9223372036854775808"},
        {"below int64 clamps", Value("-9223372036854775809"), std::numeric_limits<int>::min(), int64Min,
         -9223372036854775809.0, true, "-9223372036854775809"},
        {"int64 text exact", Value("5000000000"), intMax, 5000000000, 5e9, true, "5000000000"},
        {"double truncates", Value(3.9), 3, 3, 3.9, true, "3.9"},
        {"negative double truncates toward zero", Value(-3.9), -3, -3, -3.9, true, "-3.9"},
        {"half", Value(0.5), 0, 0, 0.5, true, "0.5"},
        {"whole double", Value(3.0), 3, 3, 3.0, true, "3"},
        {"huge double clamps", Value(1e20), intMax, int64Max, 1e20, true, "1e+20"},
        {"true", Value(true), 1, 1, 1.0, true, "1"},
        {"false", Value(false), 0, 0, 0.0, false, "0"},
        {"null", Value(), 0, 0, 0.0, false, ""},
        {"int64 beyond 32 bits", Value(5000000000LL), intMax, 5000000000, 5e9, true, "5000000000"},
        {"int64 minimum", Value(static_cast<long long>(int64Min)), std::numeric_limits<int>::min(), int64Min,
         -9223372036854775808.0, true, "-9223372036854775808"},
        {"array", Value(Array{Value(1)}), 0, 0, 0.0, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.intValue(), c.intValue) << c.name;
        EXPECT_EQ(c.value.int64Value(), c.int64Value) << c.name;
        // The comparison allows a few units of rounding and treats -0.0 as equal to 0.0, so the
        // "-0" row does not check the sign.
        EXPECT_DOUBLE_EQ(c.value.doubleValue(), c.doubleValue) << c.name;
        EXPECT_EQ(c.value.boolValue(), c.boolValue) << c.name;
        EXPECT_EQ(c.value.stringValue(), c.stringValue) << c.name;
    }
}

// Casting NaN, an infinity or an out-of-range double to an integer is undefined in C++, so the
// reads must sort these out before they cast: NaN becomes 0 and infinities become the limits.
TEST(ValueTest, NonFiniteDoublesReadWithoutUndefinedConversions) {
    const Value notANumber(std::nan(""));
    EXPECT_EQ(notANumber.intValue(), 0);
    EXPECT_EQ(notANumber.int64Value(), 0);
    const Value infinity(std::numeric_limits<double>::infinity());
    EXPECT_EQ(infinity.int64Value(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Value(-std::numeric_limits<double>::infinity()).intValue(), std::numeric_limits<int>::min());
    // Text too large for a double overflows to infinity and does not read as 0.
    EXPECT_DOUBLE_EQ(Value("1e999").doubleValue(), std::numeric_limits<double>::infinity());
}

TEST(ValueTest, MissingKeysAndWrongTypesReadAsNull) {
    const Value dictionary(Dictionary{{"name", Value("x")}, {"list", Value(Array{Value(1), Value(2)})}});
    EXPECT_TRUE(dictionary["missing"].isNull());
    EXPECT_EQ(dictionary["missing"].stringValue(), "");
    // "name" holds text, and a key looked up in text gives null, so chained lookups need no type
    // check at each step.
    EXPECT_TRUE(dictionary["name"]["deeper"].isNull());
    EXPECT_EQ(dictionary["list"][1].intValue(), 2);
    // The list has two items, so the valid indexes are 0 and 1; one past the end and a negative
    // index both give null.
    EXPECT_TRUE(dictionary["list"][2].isNull());
    EXPECT_TRUE(dictionary["list"][-1].isNull());
    // An empty script table arrives as an array: reading keys on it must be harmless.
    const Value emptyTable{Array{}};
    EXPECT_TRUE(emptyTable["luaCallbackFunction"].isNull());
    EXPECT_EQ(emptyTable["luaCallbackFunction"].intValue(), 0);
    EXPECT_TRUE(Value(7)[0].isNull());
    // Size counts the items of a container; text has none, so this is 0 and not its length of 4.
    EXPECT_EQ(Value("text").size(), 0u);
}

TEST(ValueTest, CopiesAreIndependent) {
    Value original(Dictionary{{"list", Value(Array{Value(1)})}});
    Value copy = original;
    copy.mutableDictionary().set("added", Value(true));
    // Had the copy shared its dictionary with the original, "added" would show up here as a
    // boolean.
    EXPECT_FALSE(original["added"].isBool());

    // Storing a value into its own container copies what it was, without making a cycle.
    Value tree(Dictionary{{"a", Value(1)}});
    // The argument is the very value being changed, so its old content must be copied before the
    // new key goes in. The result is {a: 1, self: {a: 1}}, and the inner dictionary has no "self".
    tree.mutableDictionary().set("self", tree);
    EXPECT_EQ(tree["self"]["a"].intValue(), 1);
    EXPECT_TRUE(tree["self"]["self"].isNull());

    Value moved = std::move(copy);
    EXPECT_TRUE(moved["added"].boolValue());
    EXPECT_TRUE(copy.isNull());  // NOLINT(bugprone-use-after-move): moved-from reads as null
    EXPECT_TRUE(copy["list"].isNull());
}

// Asking for mutable access to another type discards the old content: "text" becomes an empty
// array before the push, and that array is dropped in turn when a dictionary is asked for.
TEST(ValueTest, MutableAccessTurnsOtherTypesIntoContainers) {
    Value value("text");
    value.mutableArray().push_back(Value(1));
    EXPECT_TRUE(value.isArray());
    EXPECT_EQ(value.size(), 1u);
    value.mutableDictionary().set("k", Value("v"));
    EXPECT_TRUE(value.isDictionary());
    EXPECT_EQ(value["k"].stringValue(), "v");
}

TEST(ValueTest, DictionaryKeepsInsertionOrderAndReplacesInPlace) {
    // The repeated key keeps its first position but takes the later value, so "first" stays in
    // front and reads 3.
    Dictionary dictionary{{"first", Value(1)}, {"second", Value(2)}, {"first", Value(3)}};
    dictionary.set("third", Value(4));
    dictionary.set("second", Value("two"));
    std::vector<std::string> keys;
    for (const auto& [key, value] : dictionary) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(dictionary["first"].intValue(), 3);
    EXPECT_EQ(dictionary["second"].stringValue(), "two");
    EXPECT_TRUE(dictionary.remove("first"));
    // The result tells whether a key was removed, so a second removal of the same key answers
    // false.
    EXPECT_FALSE(dictionary.remove("first"));
    EXPECT_EQ(dictionary.size(), 2u);
    EXPECT_EQ(dictionary.begin()->first, "second");
}

// Key order does not matter between dictionaries, but item order does between arrays. Numbers are
// not converted for the comparison: integer 1 differs from double 1.0, from true and from the text
// "1", even where their typed reads agree.
TEST(ValueTest, EqualityIsByTypeAndContent) {
    const Value forward(Dictionary{{"a", Value(1)}, {"b", Value(2)}});
    const Value backward(Dictionary{{"b", Value(2)}, {"a", Value(1)}});
    EXPECT_EQ(forward, backward);
    EXPECT_FALSE(Value(1) == Value(1.0));
    EXPECT_FALSE(Value(1) == Value(true));
    EXPECT_FALSE(Value("1") == Value(1));
    EXPECT_EQ(Value(Array{Value(1), Value("x")}), Value(Array{Value(1), Value("x")}));
    EXPECT_FALSE(Value(Array{Value(1), Value("x")}) == Value(Array{Value("x"), Value(1)}));
    EXPECT_EQ(Value(), Value(nullptr));
}

}  // namespace
}  // namespace foundation
