/*
 * Checks the list of saved accounts, which is kept as encrypted records in the user defaults under
 * "users" and read back as dictionaries, newest first. Saving puts an account at the front, while
 * updating changes a password in place. Reading the list also deals with an older list under
 * "userList", which is taken over or dropped. Tests that need other keys install changed settings
 * before the first call that uses them.
 */
#include "platform_sdk/Class/Model/QUser.h"

#include <gtest/gtest.h>

#include "platform_sdk/Class/Model/QAESHelper.h"
#include "runtime/foundation/UserDefaults.h"
#include "tests/platform_sdk/PlatformFixture.h"

namespace {

using QUserTest = PlatformFixture;

foundation::Value account(const char* userId, const char* name, const char* password) {
    return foundation::Dictionary{{"userid", userId}, {"username", name}, {"password", password}};
}

foundation::Array accounts(std::initializer_list<foundation::Value> list) {
    return foundation::Array(list);
}

TEST_F(QUserTest, NewestFirstAndOneRecordPerName) {
    // With nothing stored, the raw list is absent while the decoded list is an empty array, so
    // callers of the two must test for different things.
    EXPECT_EQ(QUser::getUserList(), std::nullopt);
    EXPECT_EQ(QUser::getNewUserList(), foundation::Array{});
    QUser::saveUser(std::string("1"), "alice", "a1");
    QUser::saveUser(std::string("2"), "bob", "b1");
    EXPECT_EQ(QUser::getNewUserList(), accounts({account("2", "bob", "b1"), account("1", "alice", "a1")}));
    // Saving a known name replaces its record and moves it to the front: bob, alice becomes alice,
    // bob.
    QUser::saveUser(std::string("1"), "alice", "a2");
    EXPECT_EQ(QUser::getNewUserList(), accounts({account("1", "alice", "a2"), account("2", "bob", "b1")}));

    QUser::updateLoginUser("bob", "b2");
    QUser::updateLoginUser("carol", "c1");
    EXPECT_EQ(QUser::getNewUserList(), accounts({account("1", "alice", "a2"), account("2", "bob", "b2")}))
        << "updated in place; an unknown name stores nothing";

    QUser::saveUser(std::nullopt, "dave", "d1");
    EXPECT_EQ(QUser::getNewUserList()[0], account("(null)", "dave", "d1")) << "the peer's text for a nil uid";

    // The record format the login screen of earlier versions reads.
    const auto records = *QUser::getUserList();
    // Dave now sits at index 0, so alice is at 1. A record is the id, name and password joined by
    // bars and then encrypted as one text.
    EXPECT_EQ(records[1], foundation::Value(*QAESHelper::AES128Encrypt("1|alice|a2", "test-account-key",
                                                                       "test-account-iv!")));
}

TEST_F(QUserTest, PasswordsKeepBarsAndCharactersBeyondAscii) {
    // The stored text is 7|erin|p|a|ss, so only the first two bars may separate fields and the
    // rest belongs to the password.
    QUser::saveUser(std::string("7"), "erin", "p|a|ss");
    QUser::saveUser(std::string("8"), "frank", "pässwörd");
    EXPECT_EQ(QUser::getNewUserList(),
              accounts({account("8", "frank", "pässwörd"), account("7", "erin", "p|a|ss")}));
    QUser::updateLoginUser("erin", "new|pass");
    EXPECT_EQ(QUser::getNewUserList()[1], account("7", "erin", "new|pass"));
}

TEST_F(QUserTest, RecordsThatDoNotDecryptAreSkippedAndNeverMatched) {
    // The three records fail in different ways: text that is no valid ciphertext, a record that
    // decrypts but has no separators, and a value that is not text at all.
    foundation::UserDefaults::standard().setObject(
        foundation::Array{
            foundation::Value("zz"),
            foundation::Value(*QAESHelper::AES128Encrypt("no bars", "test-account-key", "test-account-iv!")),
            foundation::Value(42)},
        "users");
    EXPECT_EQ(QUser::getNewUserList(), foundation::Array{});
    QUser::saveUser(std::string("1"), "alice", "a1");
    // Three bad records plus the new one make four; decoding then returns just the new one.
    EXPECT_EQ(QUser::getUserList()->size(), 4u) << "bad records are kept, not matched";
    EXPECT_EQ(QUser::getNewUserList(), accounts({account("1", "alice", "a1")}));
}

TEST_F(QUserTest, WithoutASavedAccountKeyNothingIsSaved) {
    QelPlatformSettings settings = testSettings();
    settings.savedAccountKey.clear();
    QelPlatformSettings::install(settings);
    // With the key empty, saving must not fall back to storing plain text; the list stays absent.
    QUser::saveUser(std::string("1"), "alice", "a1");
    EXPECT_EQ(QUser::getUserList(), std::nullopt);
}

TEST_F(QUserTest, LegacyListMigratesOnceWhenNameAndPasswordArePresent) {
    struct Case {
        const char* name;
        const char* password;  // Base64 3DES under the test legacy key
        bool migrated;
    };
    // The id and name are the same in each case, so the password alone decides whether the account
    // is taken over.
    const Case cases[] = {
        {"full", "MDnVN/XIISQ3pxHHwYC5xpqVh/1af6N+", true},
        {"empty password", "AIdu8DLKDFU=", false},
        {"undecryptable password", "bm90IDNERVM=", false},
    };
    for (const auto& c : cases) {
        // Without this removal, the account migrated by the first case would still be listed in
        // the later ones.
        foundation::UserDefaults::standard().removeObject("users");
        foundation::UserDefaults::standard().setObject(
            foundation::Array{foundation::Dictionary{{"userid", "0FJJGOgW08I="},
                                                     {"username", "cBb7c9yQtHI/30cn5kF7+Q=="},
                                                     {"password", c.password}}},
            "userList");
        const auto list = QUser::getNewUserList();
        // The old list is gone even when its account was not usable, so it is not tried again at
        // the next read.
        EXPECT_TRUE(foundation::UserDefaults::standard().objectForKey("userList").isNull()) << c.name;
        if (c.migrated) {
            EXPECT_EQ(list, accounts({account("1001", "demo_user", "secret|with|bars")})) << c.name;
        } else {
            EXPECT_EQ(list, foundation::Array{}) << c.name;
        }
    }
}

TEST_F(QUserTest, WithoutTheLegacyKeyTheLegacyListIsDroppedUnread) {
    QelPlatformSettings settings = testSettings();
    settings.legacyAccountKey.clear();
    settings.legacyAccountIv.clear();
    QelPlatformSettings::install(settings);
    foundation::UserDefaults::standard().setObject(
        foundation::Array{foundation::Dictionary{{"userid", "0FJJGOgW08I="},
                                                 {"username", "cBb7c9yQtHI/30cn5kF7+Q=="},
                                                 {"password", "MDnVN/XIISQ3pxHHwYC5xpqVh/1af6N+"}}},
        "userList");
    // This entry migrates when the legacy key is set, so the missing key alone makes the result
    // absent. Asking for the raw list is enough to trigger the removal.
    EXPECT_EQ(QUser::getUserList(), std::nullopt);
    EXPECT_TRUE(foundation::UserDefaults::standard().objectForKey("userList").isNull());
}

}  // namespace
