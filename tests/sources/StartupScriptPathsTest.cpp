/*
 * Checks how the resolved path of a script is turned into a script path with forward slashes and a
 * list of folders to search.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sources/StartupScriptPaths.h"

namespace {

TEST(StartupScriptPathsTest, TheScriptsFolderAndItsParentBecomeSearchPaths) {
    struct Case {
        const char* name;
        const char* resolvedPath;
        const char* expectedScriptPath;
        std::vector<std::string> expectedSearchPaths;
    };
    const Case cases[] = {
        {"in the bundle",
         "/opt/Duskmere.app/scripts/main.lua",
         "/opt/Duskmere.app/scripts/main.lua",
         {"/opt/Duskmere.app/scripts", "/opt/Duskmere.app"}},
        {"backslashes",
         "C:\\games\\Duskmere\\scripts\\main.lua",
         "C:/games/Duskmere/scripts/main.lua",
         {"C:/games/Duskmere/scripts", "C:/games/Duskmere"}},
        {"mixed separators",
         "/opt\\Duskmere.app/scripts\\main.lua",
         "/opt/Duskmere.app/scripts/main.lua",
         {"/opt/Duskmere.app/scripts", "/opt/Duskmere.app"}},
        // Not found: the file utilities answer the name unchanged.
        {"missing file", "scripts/main.lua", "scripts/main.lua", {"scripts"}},
        {"no separator", "main.lua", "main.lua", {}},
        {"at the root", "/main.lua", "/main.lua", {}},
        {"one folder below the root", "/scripts/main.lua", "/scripts/main.lua", {"/scripts"}},
    };
    for (const Case& testCase : cases) {
        const StartupScriptPaths paths = StartupScriptPaths::fromResolvedPath(testCase.resolvedPath);
        EXPECT_EQ(paths.scriptPath, testCase.expectedScriptPath) << testCase.name;
        EXPECT_EQ(paths.searchPaths, testCase.expectedSearchPaths) << testCase.name;
    }
}

}  // namespace
