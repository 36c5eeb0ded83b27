#include "extensions/src/upload/CommonHttpProtocol.h"

#include <gtest/gtest.h>

#include "extensions/src/upload/CommonHttp.h"
#include "extensions/src/upload/CommonHttpSettings.h"
#include "runtime/foundation/Clock.h"
#include "tests/support/ScopedSeam.h"

namespace {

// The development tables are the reversed alphabets; the avatar server's vectors below were
// computed with them.
TEST(CommonHttpProtocol, DataParameterIsScrambledBase64) {
    struct Case {
        const char* query;
        const char* data;
    };
    // The query is Base64-encoded first, then its letters are substituted; digits, "+", "/" and
    // "=" stay as they are. For "a", Base64 gives "YQ==", and the reversed alphabet maps Y to B
    // and Q to J, hence "BJ==". The last case encodes to "+/8=", which has no letters and so comes
    // out unchanged.
    const Case cases[] = {
        {"server_id=1&id=12", "x2EbwnEbC2opKGVnzDJ9NGR="},
        {"server_id=0&id=7", "x2EbwnEbC2opKGZnzDJ9Md=="},
        {"server_id=3&id=12&file_name=diy_12_1400000000",
         "x2EbwnEbC2opKGNnzDJ9NGRnAnohAE9fBD1oKDIkvE8cNo8cMWZdNWZdNWZd"},
        {"", ""},
        {"a", "BJ=="},
        {"ab", "BDR="},
        {"abc", "BDQq"},
        {"\xfb\xff", "+/8="},
    };
    const CommonHttpSettings settings = CommonHttpSettings::buildDefaults();
    for (const Case& c : cases) {
        EXPECT_EQ(CommonHttpProtocol::dataParameter(c.query, settings), c.data) << c.query;
    }
}

TEST(CommonHttpProtocol, OnlyTablesHoldingEveryLetterOnceAreInstalled) {
    struct Case {
        const char* name;
        const char* upper;
        const char* lower;
        bool valid;
    };
    // The two tables are judged together: their 52 characters must be the 52 letters, each once.
    // That is why swapping the cases is valid, while an "a" ending the upper table fails, since
    // the lower table already holds one.
    const Case cases[] = {
        {"reversed", "ZYXWVUTSRQPONMLKJIHGFEDCBA", "zyxwvutsrqponmlkjihgfedcba", true},
        {"letters swapped between the cases", "abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
         true},
        {"a letter twice", "AACDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", false},
        {"a letter in both tables", "ABCDEFGHIJKLMNOPQRSTUVWXYa", "abcdefghijklmnopqrstuvwxyz", false},
        {"too short", "ABC", "abcdefghijklmnopqrstuvwxyz", false},
        {"a digit", "ABCDEFGHIJKLMNOPQRSTUVWXY1", "abcdefghijklmnopqrstuvwxyz", false},
    };
    for (const Case& c : cases) {
        CommonHttpSettings settings = CommonHttpSettings::buildDefaults();
        settings.upperCaseSubstitution = c.upper;
        settings.lowerCaseSubstitution = c.lower;
        EXPECT_EQ(CommonHttpSettings::install(settings), c.valid) << c.name;
        // A refused install must leave the earlier settings in force, which are the defaults here
        // because the end of each pass restores them.
        EXPECT_EQ(CommonHttpSettings::current().upperCaseSubstitution,
                  c.valid ? c.upper : CommonHttpSettings::buildDefaults().upperCaseSubstitution)
            << c.name;
        CommonHttpSettings::install(CommonHttpSettings::buildDefaults());
    }
    EXPECT_EQ(CommonHttpSettings::buildDefaults().defaultAvatarServerUrl(), "http://127.0.0.1:8090/storage");
}

TEST(CommonHttpProtocol, ReplyFileNameIsTheFirstFileNameHeader) {
    struct Case {
        const char* name;
        const char* headers;
        std::optional<std::string> fileName;
    };
    // The match is exact: "file_name" in lower case, a colon and one blank. The text may hold the
    // headers of several replies in a row, as after a redirect, and then the earliest name counts.
    // An empty name is returned as "", distinct from the nullopt of a missing header.
    const Case cases[] = {
        {"one reply", "HTTP/1.1 200 OK\r\nfile_name: diy_12_5\r\nContent-Length: 3\r\n\r\n", "diy_12_5"},
        {"last line without its end", "HTTP/1.1 200 OK\r\nfile_name: diy_12_5", "diy_12_5"},
        {"bare line feed", "HTTP/1.1 200 OK\nfile_name: diy_12_5\nX: y\n", "diy_12_5"},
        {"redirect first wins",
         "HTTP/1.1 302 Found\r\nfile_name: first\r\n\r\nHTTP/1.1 200 OK\r\nfile_name: second\r\n\r\n",
         "first"},
        {"no header", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n", std::nullopt},
        {"other case", "HTTP/1.1 200 OK\r\nFile_Name: diy_12_5\r\n\r\n", std::nullopt},
        {"no blank after the colon", "HTTP/1.1 200 OK\r\nfile_name:diy_12_5\r\n\r\n", std::nullopt},
        {"empty name", "HTTP/1.1 200 OK\r\nfile_name: \r\n\r\n", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommonHttpProtocol::replyFileName(c.headers), c.fileName) << c.name;
    }
}

TEST(CommonHttpProtocol, SafeNamesAndEscapes) {
    struct Case {
        const char* name;
        bool safe;
        const char* escaped;
    };
    // Being safe and needing escapes are separate questions. The name ".." has nothing to escape
    // and is still refused, while "a b&c=d#e?f+g%" is accepted as a file name but needs escapes in
    // a query.
    const Case cases[] = {
        {"diy_12_1400000000", true, "diy_12_1400000000"},
        {"v-1.amr~", true, "v-1.amr~"},
        {"", false, ""},
        {"../escape", false, "..%2Fescape"},
        {"..", false, ".."},
        {"sub/name", false, "sub%2Fname"},
        {"back\\slash", false, "back%5Cslash"},
        {"tab\tname", false, "tab%09name"},
        {"a b&c=d#e?f+g%", true, "a%20b%26c%3Dd%23e%3Ff%2Bg%25"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommonHttpProtocol::isSafeFileName(c.name), c.safe) << c.name;
        EXPECT_EQ(CommonHttpProtocol::percentEncoded(c.name), c.escaped) << c.name;
    }
}

TEST(CommonHttpProtocol, CacheBustingParameterCarriesTheSecondsOfTheClock) {
    foundation::ManualClock clock(1'700'000'000.75);
    testsupport::ScopedClock installed(&clock);
    EXPECT_EQ(CommonHttp::updateUrl("http://h/storage/delete_avatar"),
              "http://h/storage/delete_avatar?vnhdt=1700000000");
    EXPECT_EQ(CommonHttp::updateUrl("http://h/d?data=x="), "http://h/d?data=x=&vnhdt=1700000000");
}

}  // namespace
