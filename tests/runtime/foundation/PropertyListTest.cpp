/*
 * Covers PropertyList in both directions: values written to XML and parsed back, a hand-written
 * Info.plist, malformed input, and files on disk. Parsing and reading return an optional, so bad
 * input shows up as an empty result and not as an exception. Most checks compare whole Value
 * trees, with separate ones where a type has no exact counterpart, as with dates, data and null.
 */
#include <gtest/gtest.h>
#include <string>

#include "runtime/foundation/PropertyList.h"
#include "tests/runtime/foundation/TemporaryHome.h"

namespace foundation {
namespace {

TEST(PropertyListTest, WriteThenParseGivesTheSameValue) {
    // 5000000000 does not fit in 32 bits, so the count is lost if an integer is narrowed on either
    // side.
    Dictionary nested{{"count", Value(5000000000LL)}, {"ratio", Value(0.25)}, {"negative", Value(-3)}};
    // Each entry is a case that XML can damage: markup needs escaping, and the text already
    // contains "&amp;", which must not be unescaped twice. Outer spaces must not be trimmed, and
    // empty strings, arrays and dictionaries must keep their types.
    const Value original(Dictionary{
        {"PlatformClassName", Value("SDKAbstract")},
        {"markup", Value("<b>&amp; \"quoted\"</b>")},
        {"spaced", Value("  padded  ")},
        {"empty", Value("")},
        {"flags", Value(Array{Value(true), Value(false)})},
        {"nested", Value(nested)},
        {"emptyList", Value(Array{})},
        {"emptyDictionary", Value(Dictionary{})},
        {"chinese", Value("提示")},
    });
    const std::string text = PropertyList::write(original);
    EXPECT_NE(text.find("<!DOCTYPE plist"), std::string::npos);
    const std::optional<Value> parsed = PropertyList::parse(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, original);
    // The first and last keys are checked on their own, so the order of the entries is covered
    // whatever the equality above takes into account.
    std::vector<std::string> keys;
    for (const auto& [key, value] : parsed->dictionary()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys.front(), "PlatformClassName");
    EXPECT_EQ(keys.back(), "chinese");
}

TEST(PropertyListTest, ReadsAnInfoPlistAsXcodeWritesIt) {
    const std::string info = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>CFBundleIdentifier</key>
	<string>com.example.game</string>
	<key>CFBundleVersion</key>
	<integer>12</integer>
	<key>PlatformClassName</key>
	<string>PlatformQelPlay</string>
	<key>UIStatusBarHidden</key>
	<true/>
	<key>BuildDate</key>
	<date>2014-05-01T10:00:00Z</date>
	<key>Icon</key>
	<data>
	aGVs
	bG8=
	</data>
	<key>Scale</key>
	<real>2.5</real>
</dict>
</plist>
)";
    const std::optional<Value> parsed = PropertyList::parse(info);
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)["CFBundleIdentifier"].stringValue(), "com.example.game");
    EXPECT_TRUE((*parsed)["CFBundleVersion"].isInteger());
    EXPECT_EQ((*parsed)["PlatformClassName"].stringValue(), "PlatformQelPlay");
    EXPECT_TRUE((*parsed)["UIStatusBarHidden"].boolValue());
    // Value is given no date type here: a date arrives as the text of its element.
    EXPECT_EQ((*parsed)["BuildDate"].stringValue(), "2014-05-01T10:00:00Z");
    // Data stays in base64 and is not decoded. Only the line breaks and tabs are removed, which
    // joins "aGVs" and "bG8=".
    EXPECT_EQ((*parsed)["Icon"].stringValue(), "aGVsbG8=");
    EXPECT_DOUBLE_EQ((*parsed)["Scale"].doubleValue(), 2.5);
    EXPECT_EQ(parsed->size(), 7u);
}

TEST(PropertyListTest, NullHasNoPlaceInAPropertyList) {
    // A null in a dictionary is left out together with its key. In an array it is written as an
    // empty string, because dropping it would move the 3 from index 2 to index 1.
    const Value withNulls(Dictionary{{"gone", Value()}, {"list", Value(Array{Value(1), Value(), Value(3)})}});
    const std::optional<Value> parsed = PropertyList::parse(PropertyList::write(withNulls));
    ASSERT_TRUE(parsed);
    EXPECT_FALSE(parsed->dictionary().contains("gone"));
    EXPECT_EQ((*parsed)["list"][1].stringValue(), "");
    EXPECT_EQ((*parsed)["list"][2].intValue(), 3);
}

TEST(PropertyListTest, RejectsMalformedLists) {
    struct Case {
        const char* name;
        const char* text;
    };
    // One bad part spoils the whole list: nothing is skipped or guessed, so "12x" is not read as
    // 12, and an unknown element fails the dictionary around it. A plist element with no value
    // inside is refused as well.
    const Case cases[] = {
        {"not XML", "PlatformClassName=SDKAbstract"},
        {"key without value", "<plist><dict><key>a</key></dict></plist>"},
        {"value without key", "<plist><dict><string>a</string></dict></plist>"},
        {"integer with letters", "<plist><integer>12x</integer></plist>"},
        {"unknown element", "<plist><dict><key>a</key><color>red</color></dict></plist>"},
        {"empty plist", "<plist version=\"1.0\"></plist>"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(PropertyList::parse(c.text)) << c.name;
    }
}

TEST(PropertyListTest, FilesRoundTrip) {
    testing::TemporaryHome home;
    // TemporaryHome creates the scratch folder but not "nested", so writeFile has to create the
    // missing parent folder itself.
    const std::string path = home.scratchPath() + "/nested/settings.plist";
    const Value settings(Dictionary{{"AUDIOMGR_ISBGMUSICKEY", Value("no")}});
    ASSERT_TRUE(PropertyList::writeFile(path, settings));
    const std::optional<Value> read = PropertyList::readFile(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, settings);
    // A missing file gives an empty optional, just as unparsable text does.
    EXPECT_FALSE(PropertyList::readFile(home.scratchPath() + "/missing.plist"));
}

}  // namespace
}  // namespace foundation
