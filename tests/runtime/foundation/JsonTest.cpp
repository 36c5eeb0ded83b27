/*
 * Parses literal JSON with Json::parse, inspects the resulting Value, and compares Json::serialize
 * output byte for byte with expected text. Between them the tests fix the number rules, key order,
 * what counts as one complete value, and how unrepresentable data is written. No state is shared,
 * so the tests can run in any order.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "runtime/foundation/Json.h"

namespace foundation {
namespace {

TEST(JsonTest, RoundTripKeepsIntegersAndKeyOrder) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the id comes back exact only if
    // integers never pass through floating point. The min and max values are the two ends of
    // int64.
    const std::string text = R"({"zeta":1,"alpha":[1,2.5,"x",true,null,{"id":9007199254740993}],)"
                             R"("min":-9223372036854775808,"max":9223372036854775807,"text":"\u4e2d\"q\""})";
    const std::optional<Value> parsed = Json::parse(text);
    ASSERT_TRUE(parsed);
    EXPECT_TRUE((*parsed)["zeta"].isInteger());
    EXPECT_TRUE((*parsed)["alpha"][1].isDouble());
    EXPECT_EQ((*parsed)["alpha"][5]["id"].int64Value(), 9007199254740993);
    EXPECT_EQ((*parsed)["min"].int64Value(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ((*parsed)["text"].stringValue(), "中\"q\"");
    EXPECT_EQ(Json::serialize(*parsed),
              R"({"zeta":1,"alpha":[1,2.5,"x",true,null,{"id":9007199254740993}],)"
              R"("min":-9223372036854775808,"max":9223372036854775807,"text":"中\"q\""})");
}

TEST(JsonTest, BeyondInt64BecomesReal) {
    // This is 2^64 - 1, above the int64 maximum of 9223372036854775807, so the parser falls back
    // to a double instead of failing or wrapping.
    const std::optional<Value> parsed = Json::parse("18446744073709551615");
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->isDouble());
}

TEST(JsonTest, RejectsWhatIsNotOneCompleteValue) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"unclosed object", "{"},
        {"trailing comma", "[1,]"},
        {"trailing text", R"({"a":1} x)"},
        {"single quotes", "{'a':1}"},
        {"nested too deep",
         std::string(Json::maximumDepth + 1, '[') + std::string(Json::maximumDepth + 1, ']')},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Json::parse(c.text)) << c.name;
    }
    // The limit is inclusive: exactly maximumDepth brackets parse, while the table's case with one
    // more is refused.
    const std::string deepButAllowed =
        std::string(Json::maximumDepth, '[') + std::string(Json::maximumDepth, ']');
    EXPECT_TRUE(Json::parse(deepButAllowed));
    // Brackets inside strings do not count as nesting.
    EXPECT_TRUE(Json::parse("\"" + std::string(2000, '[') + "\""));
}

TEST(JsonTest, SerializeNeverFails) {
    Dictionary entries;
    entries.set("nan", Value(std::nan("")));
    // The byte 0xFF cannot occur in UTF-8, so it is written as EF BF BD, the encoding of U+FFFD.
    // NaN has no JSON form and becomes null.
    entries.set("bytes", Value(std::string("ok\xff")));
    entries.set("empty", Value(Array{}));
    EXPECT_EQ(Json::serialize(Value(entries)), "{\"nan\":null,\"bytes\":\"ok\xEF\xBF\xBD\",\"empty\":[]}");
}

}  // namespace
}  // namespace foundation
