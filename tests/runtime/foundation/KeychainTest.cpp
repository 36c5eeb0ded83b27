#include <gtest/gtest.h>
#include <sys/stat.h>
#include <string>

#include "runtime/foundation/Base64.h"
#include "runtime/foundation/FileManager.h"
#include "runtime/foundation/Home.h"
#include "runtime/foundation/Keychain.h"
#include "runtime/foundation/KeychainItem.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/UserDefaults.h"
#include "tests/runtime/foundation/TemporaryHome.h"
#include "tests/support/disk/RefusedRenames.h"

namespace foundation {
namespace {

// The mask keeps only the nine permission bits and drops the file type. If stat fails, the
// expectation records it without ending the test, and the zeroed struct makes the result 0.
mode_t permissionsOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 0777;
}

// What a user's deleting and reinstalling the application leaves: a new process, an empty
// home, the same keychain.
void reinstall() {
    Home::removeApplicationDataForTesting();
    UserDefaults::standard().resetForTesting();
    Keychain::shared().resetForTesting();
}

TEST(KeychainTest, ItemsSurviveReinstallingTheApplication) {
    testing::TemporaryHome home;
    std::string binary;
    // All 256 byte values, including NUL and bytes that are not valid UTF-8, so the store has to
    // keep a secret as raw binary and not as C text.
    for (int byte = 0; byte < 256; ++byte) {
        binary += static_cast<char>(byte);
    }
    ASSERT_TRUE(
        Keychain::shared().write("com.zarn.app.usernamepassword", "com.zarn.app.usernamepassword", binary));
    KeychainItem deviceIdentifier("deviceIdentifier");
    ASSERT_TRUE(deviceIdentifier.setObjectForKey("0C5B2D6A-7E1F-4A3B-9C8D-112233445566", kSecAttrAccount));
    UserDefaults::standard().setObject(Value("yes"), "activated");
    // The default is saved before the reinstall, so its absence afterwards comes from the deleted
    // home and not from never having been written.
    ASSERT_TRUE(UserDefaults::standard().synchronize());

    reinstall();

    EXPECT_FALSE(FileManager::fileExists(home.path() + "/Library"));
    EXPECT_TRUE(UserDefaults::standard().objectForKey("activated").isNull());
    EXPECT_EQ(Keychain::shared().read("com.zarn.app.usernamepassword", "com.zarn.app.usernamepassword"),
              binary);
    EXPECT_EQ(KeychainItem("deviceIdentifier").objectForKey(kSecAttrAccount),
              "0C5B2D6A-7E1F-4A3B-9C8D-112233445566");
}

TEST(KeychainTest, StoreLivesBesideTheHomeAndIsPrivate) {
    testing::TemporaryHome home;
    ASSERT_TRUE(Keychain::shared().write("service", "account", "secret"));
    const std::string store = Home::keychainPath();
    // The suffix is appended to the home's own name, which makes the store's folder a sibling of
    // the home. Deleting what is inside the home therefore leaves it alone.
    EXPECT_EQ(store, home.path() + ".keychain/items.json");
    EXPECT_EQ(permissionsOf(store), 0600u);
    EXPECT_EQ(permissionsOf(home.path() + ".keychain"), 0700u);
    // The secret is not in the file as plain text.
    EXPECT_EQ(FileManager::contentsAtPath(store)->find("secret"), std::string::npos);
}

TEST(KeychainTest, RefusedWritesChangeNothing) {
    testing::TemporaryHome home;
    ASSERT_TRUE(Keychain::shared().write("service", "account", "first"));
    KeychainItem item("deviceIdentifier");

    // From here both write and remove report false. The wrapper passes the same failure on, since
    // its setter goes through the shared keychain.
    Keychain::shared().setFailWritesForTesting(true);
    EXPECT_FALSE(Keychain::shared().write("service", "account", "second"));
    EXPECT_FALSE(Keychain::shared().remove("service", "account"));
    EXPECT_FALSE(item.setObjectForKey("NEW-IDENTIFIER", kSecAttrAccount));
    // The wrapper still reads what the keychain holds, not the value it failed to store.
    EXPECT_EQ(item.objectForKey(kSecAttrAccount), "");
    EXPECT_EQ(Keychain::shared().read("service", "account"), "first");

    Keychain::shared().setFailWritesForTesting(false);
    // The reads above could have been answered from memory. Forgetting that state and reading
    // again shows that the refused changes did not reach the file either.
    Keychain::shared().resetForTesting();
    EXPECT_EQ(Keychain::shared().read("service", "account"), "first");
    EXPECT_FALSE(Keychain::shared().itemWithIdentifier("deviceIdentifier", ""));
}

TEST(KeychainTest, WriteReplacesAndRemoveDeletes) {
    testing::TemporaryHome home;
    Keychain& keychain = Keychain::shared();
    EXPECT_FALSE(keychain.read("key", "key"));
    ASSERT_TRUE(keychain.write("key", "key", "one"));
    // An entry is identified by service and account together: this second write replaces "one",
    // while the next, with the same service but another account, makes a separate entry.
    ASSERT_TRUE(keychain.write("key", "key", "two"));
    ASSERT_TRUE(keychain.write("key", "other", "three"));
    EXPECT_EQ(keychain.read("key", "key"), "two");
    ASSERT_TRUE(keychain.remove("key", "key"));
    EXPECT_FALSE(keychain.read("key", "key"));
    EXPECT_EQ(keychain.read("key", "other"), "three");
    keychain.resetForTesting();
    EXPECT_EQ(keychain.read("key", "other"), "three");
}

TEST(KeychainTest, WrapperItemsAreKeptApartByIdentifier) {
    testing::TemporaryHome home;
    KeychainItem first("deviceIdentifier");
    KeychainItem second("otherItem");
    EXPECT_EQ(first.objectForKey(kSecAttrAccount), "");
    // An attribute the wrapper does not know reads the same as one that was never set, so callers
    // get an empty string in both cases.
    EXPECT_EQ(first.objectForKey("unknownAttribute"), "");
    ASSERT_TRUE(first.setObjectForKey("A", kSecAttrAccount));
    ASSERT_TRUE(second.setObjectForKey("B", kSecAttrAccount));
    ASSERT_TRUE(second.setObjectForKey("payload", kSecValueData));
    Keychain::shared().resetForTesting();
    // New wrappers are built after the reset, so they have to load their attributes from the store
    // instead of reusing those of first and second.
    EXPECT_EQ(KeychainItem("deviceIdentifier").objectForKey(kSecAttrAccount), "A");
    EXPECT_EQ(KeychainItem("otherItem").objectForKey(kSecValueData), "payload");
    KeychainItem reset("otherItem");
    ASSERT_TRUE(reset.resetKeychainItem());
    EXPECT_EQ(reset.objectForKey(kSecAttrAccount), "");
    // The wrapper that was reset is empty, and so is a new one for the same identifier, which
    // shows that the stored item was cleared and not just the object's copy.
    EXPECT_EQ(KeychainItem("otherItem").objectForKey(kSecAttrAccount), "");
}

TEST(KeychainTest, AnUnreadableStoreIsKeptAsideAndTheKeychainStartsEmpty) {
    testing::TemporaryHome home;
    const std::string store = Home::keychainPath();
    ASSERT_TRUE(FileManager::writeAtomically(store, "{not json", 0600));
    Log::clear();
    EXPECT_FALSE(Keychain::shared().read("service", "account"));
    EXPECT_EQ(FileManager::contentsAtPath(store + ".unreadable"), std::string("{not json"));
    EXPECT_TRUE(Log::contains(store + " can't be read") && Log::contains(store + ".unreadable"));
    EXPECT_TRUE(Keychain::shared().write("service", "account", "fresh"));
    Keychain::shared().resetForTesting();
    EXPECT_EQ(Keychain::shared().read("service", "account"), "fresh");
    EXPECT_EQ(FileManager::contentsAtPath(store + ".unreadable"), std::string("{not json"));
}

TEST(KeychainTest, AnUnreadableItemIsKeptAsideAndTheOthersStayReadable) {
    testing::TemporaryHome home;
    const std::string store = Home::keychainPath();
    const std::string advertisingIdentifier = "com.zarn.app.usernamepassword";
    ASSERT_TRUE(Keychain::shared().write(advertisingIdentifier, advertisingIdentifier, "archived id"));
    ASSERT_TRUE(Keychain::shared().write("damaged", "damaged", "lost bytes"));
    ASSERT_TRUE(KeychainItem("deviceIdentifier").setObjectForKey("0C5B2D6A-7E1F", kSecAttrAccount));
    std::string damaged = *FileManager::contentsAtPath(store);
    const std::string data = Base64::encode("lost bytes");
    ASSERT_NE(damaged.find(data), std::string::npos);
    damaged.replace(damaged.find(data), data.size(), "%%% not base64");
    ASSERT_TRUE(FileManager::writeAtomically(store, damaged, 0600));
    Keychain::shared().resetForTesting();
    Log::clear();

    EXPECT_EQ(Keychain::shared().read(advertisingIdentifier, advertisingIdentifier), "archived id");
    EXPECT_EQ(KeychainItem("deviceIdentifier").objectForKey(kSecAttrAccount), "0C5B2D6A-7E1F");
    EXPECT_FALSE(Keychain::shared().read("damaged", "damaged"));
    EXPECT_EQ(FileManager::contentsAtPath(store + ".unreadable"), damaged);
    EXPECT_TRUE(Log::contains(store) && Log::contains(store + ".unreadable"));
    EXPECT_EQ(FileManager::contentsAtPath(store)->find("not base64"), std::string::npos)
        << "the store is written again without the item, so that it is set aside once";

    Keychain::shared().resetForTesting();
    Log::clear();
    EXPECT_EQ(KeychainItem("deviceIdentifier").objectForKey(kSecAttrAccount), "0C5B2D6A-7E1F");
    EXPECT_EQ(Keychain::shared().read(advertisingIdentifier, advertisingIdentifier), "archived id");
    EXPECT_FALSE(Log::contains("Keychain"));
    EXPECT_FALSE(FileManager::fileExists(store + ".unreadable-2"));
}

TEST(KeychainTest, AStoreThatCantBeKeptAsideIsNotWrittenOver) {
    struct Case {
        const char* name;
        bool wholeStoreUnreadable;
    };
    const Case cases[] = {{"an unreadable store", true}, {"an unreadable item", false}};
    for (const Case& c : cases) {
        testing::TemporaryHome home;
        const std::string store = Home::keychainPath();
        std::string damaged = "{not json";
        if (!c.wholeStoreUnreadable) {
            ASSERT_TRUE(Keychain::shared().write("kept", "kept", "readable"));
            ASSERT_TRUE(Keychain::shared().write("damaged", "damaged", "lost bytes"));
            damaged = *FileManager::contentsAtPath(store);
            const std::string data = Base64::encode("lost bytes");
            damaged.replace(damaged.find(data), data.size(), "%%% not base64");
        }
        ASSERT_TRUE(FileManager::writeAtomically(store, damaged, 0600));
        Keychain::shared().resetForTesting();
        {
            testsupport::RefusedRenames held(store + ".unreadable");
            EXPECT_FALSE(Keychain::shared().read("service", "account")) << c.name;
            EXPECT_FALSE(Keychain::shared().write("service", "account", "fresh")) << c.name;
            EXPECT_EQ(FileManager::contentsAtPath(store), damaged) << c.name;
        }
        EXPECT_TRUE(Keychain::shared().write("service", "account", "fresh")) << c.name;
        EXPECT_EQ(FileManager::contentsAtPath(store + ".unreadable"), damaged) << c.name;
        Keychain::shared().resetForTesting();
        EXPECT_EQ(Keychain::shared().read("service", "account"), "fresh") << c.name;
        if (!c.wholeStoreUnreadable) {
            EXPECT_EQ(Keychain::shared().read("kept", "kept"), "readable");
        }
    }
}

}  // namespace
}  // namespace foundation
