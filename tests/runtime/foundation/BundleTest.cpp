/*
 * Points the shared main bundle at folders made in a temporary home and checks resource lookup and
 * the reading of Info.plist. The bundle object is common to the whole process, so each test sets
 * its own path before asking it anything.
 */
#include <gtest/gtest.h>
#include <string>

#include "runtime/foundation/Bundle.h"
#include "runtime/foundation/FileManager.h"
#include "runtime/foundation/PropertyList.h"
#include "tests/runtime/foundation/TemporaryHome.h"

namespace foundation {
namespace {

TEST(BundleTest, FindsResourcesAndReadsInfoPlist) {
    testing::TemporaryHome home;
    const std::string bundle = home.scratchPath() + "/Game.app";
    // Nothing has created Game.app yet, so the write has to make the missing folders itself.
    ASSERT_TRUE(PropertyList::writeFile(
        bundle + "/Info.plist", Value(Dictionary{{"PlatformClassName", Value("SDKAbstract")},
                                                 {"CFBundleIdentifier", Value("com.example.game")}})));
    ASSERT_TRUE(FileManager::writeAtomically(bundle + "/QelChannel.plist", "<plist><dict/></plist>"));
    ASSERT_TRUE(FileManager::createDirectory(bundle + "/Qel_Image.bundle"));
    // This file really exists beside the bundle, so the empty answer for "../outside" below comes
    // from refusing to leave the bundle and not from a missing file.
    ASSERT_TRUE(FileManager::writeAtomically(home.scratchPath() + "/outside.txt", "x"));

    // The trailing slash is dropped, otherwise the paths built from it would hold a double one.
    Bundle::main().setMainBundlePath(bundle + "/");
    EXPECT_EQ(Bundle::main().bundlePath(), bundle);
    EXPECT_EQ(Bundle::main().infoDictionary()["PlatformClassName"].stringValue(), "SDKAbstract");
    EXPECT_EQ(Bundle::main().bundleIdentifier(), "com.example.game");

    struct Case {
        const char* name;
        const char* type;
        std::string expected;
    };
    // A folder counts as a resource like a file does. With an empty type the name carries its own
    // extension, and an empty name finds nothing. Failure is an empty path.
    const Case cases[] = {
        {"Info", "plist", bundle + "/Info.plist"},
        {"QelChannel", "plist", bundle + "/QelChannel.plist"},
        {"Qel_Image", "bundle", bundle + "/Qel_Image.bundle"},
        {"Info.plist", "", bundle + "/Info.plist"},
        {"Missing", "plist", ""},
        {"../outside", "txt", ""},
        {"", "plist", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bundle::main().pathForResource(c.name, c.type), c.expected) << c.name << "." << c.type;
    }
}

TEST(BundleTest, MissingInfoPlistReadsAsEmptyDictionary) {
    testing::TemporaryHome home;
    Bundle::main().setMainBundlePath(home.scratchPath());
    // A missing file reads as a dictionary without entries, so callers can look up keys directly
    // and get null values.
    EXPECT_TRUE(Bundle::main().infoDictionary().isDictionary());
    EXPECT_EQ(Bundle::main().infoDictionary().size(), 0u);
    EXPECT_TRUE(Bundle::main().infoDictionary()["PlatformClassName"].isNull());

    // A new path reads its own Info.plist, not the cached one.
    ASSERT_TRUE(PropertyList::writeFile(home.scratchPath() + "/Other.app/Info.plist",
                                        Value(Dictionary{{"PlatformClassName", Value("PlatformQelPlay")}})));
    Bundle::main().setMainBundlePath(home.scratchPath() + "/Other.app");
    EXPECT_EQ(Bundle::main().infoDictionary()["PlatformClassName"].stringValue(), "PlatformQelPlay");
}

}  // namespace
}  // namespace foundation
