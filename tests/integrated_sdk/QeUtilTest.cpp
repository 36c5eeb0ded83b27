/*
 * Pins the exact strings and numbers the channel layer has to produce: digests and request
 * signatures, three kinds of escaping, the yuan to fen conversion, URLs trimmed for the log, and
 * device values. The first tests are plain input and output checks and need no fixture. The device
 * tests run on ChannelLayerFixture because they change shared state such as the advertising id,
 * the system version and the stored keychain item.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "integrated_sdk/Products/QeURLRequestManager.h"
#include "integrated_sdk/Util/QeRequestSignature.h"
#include "integrated_sdk/Util/QeUtil.h"
#include "platform_sdk/Class/Public/ZarnKeyChain.h"
#include "runtime/services/AdvertisingIdentifier.h"
#include "runtime/services/Uname.h"
#include "runtime/uikit/UIDevice.h"
#include "tests/integrated_sdk/ChannelLayerFixture.h"

namespace {

using namespace std::string_literals;

// Both cases pass the same first two arguments and differ only in the salt. The key stays the same
// while the sign changes, so the salt enters the sign and not the key.
TEST(QeRequestSignatureTest, KeyAndSignMatchThePeersVectors) {
    struct Case {
        const char* salt;
        const char* sign;
    };
    for (const Case& c : {Case{"ordersalt0001", "4faeeced592a0cb4db397d3d61c2b1c7"},
                          Case{"reqsalt000001", "be5af43c143bad98ecc5cd5b7bdd0de7"}}) {
        const QeRequestSignature signature = QeRequestSignature::make("1700000000", "abcdefghij", c.salt);
        EXPECT_EQ(signature.key, "659c6a572bbf0882c93dcc357903263c") << c.salt;
        EXPECT_EQ(signature.sign, c.sign) << c.salt;
    }
    EXPECT_EQ(QeUtil::md5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(QeUtil::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The s suffix keeps the embedded NUL, so seven characters go in but only "abc" is hashed.
    EXPECT_EQ(QeUtil::md5("abc\0def"s), QeUtil::md5("abc")) << "the digest stops at the first NUL";
}

// The functions differ in what they leave alone. makeEncodeHttpTypeParaForString keeps % and
// spaces, so earlier escapes survive. percentEscape turns % into %25, so running it over escaped
// text escapes it twice. queryValue keeps a complete %2F but escapes a lone %, and it escapes &
// and = so that a value cannot start a new parameter.
TEST(QeUtilEscapingTest, EachEscapeLayerByTable) {
    struct Case {
        const char* name;
        std::string (*escape)(std::string_view);
        std::string input;
        std::string expected;
    };
    const Case cases[] = {
        {"delimiters", QeUtil::makeEncodeHttpTypeParaForString, "a:b/c&d?e,f", "a%3Ab%2Fc%26d%3Fe%2Cf"},
        {"delimiters in a row", QeUtil::makeEncodeHttpTypeParaForString, "://", "%3A%2F%2F"},
        {"earlier escapes stay", QeUtil::makeEncodeHttpTypeParaForString, "%3A x", "%3A x"},
        {"plain", QeUtil::percentEscape, "Duskmere-1.0_(a)", "Duskmere-1.0_(a)"},
        {"non-ASCII", QeUtil::percentEscape, "张三", "%E5%BC%A0%E4%B8%89"},
        {"space percent hash quote", QeUtil::percentEscape, "a b%c#\"", "a%20b%25c%23%22"},
        {"delimiters stay", QeUtil::percentEscape, "http://h:1/p?a=b&c+d,e;f@g$",
         "http://h:1/p?a=b&c+d,e;f@g$"},
        {"plain value unchanged", QeUtil::queryValue, "iPhone 5s-9.3_x%2F", "iPhone 5s-9.3_x%2F"},
        {"injected parameter", QeUtil::queryValue, "x&user_id=9", "x%26user_id%3D9"},
        {"plus question hash", QeUtil::queryValue, "a+b?c#d", "a%2Bb%3Fc%23d"},
        {"stray percent", QeUtil::queryValue, "100%", "100%25"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.escape(c.input), c.expected) << c.name;
    }
}

// Rounding matters because 0.29f is slightly below 0.29: times 100 it is about 28.999999, which
// truncation would turn into 28. Negative, infinite and NaN amounts give no value, and so does
// 3.0e8 yuan, although its 3e10 fen would fit a long long. Zero is accepted.
TEST(QeUtilAmountTest, YuanToFenRoundsAndRefusesWhatNoOrderCarries) {
    struct Case {
        float yuan;
        std::optional<long long> fen;
    };
    const Case cases[] = {
        {6.0f, 600},
        {0.5f, 50},
        {0.29f, 29},
        {0.0f, 0},
        {-1.0f, std::nullopt},
        {std::numeric_limits<float>::infinity(), std::nullopt},
        {std::nanf(""), std::nullopt},
        {3.0e8f, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QeURLRequestManager::fenFromYuan(c.yuan), c.fen) << c.yuan;
    }
}

// utma has to go as well as idfa and imei, since it is a digest of the advertising id. The
// remaining parameters keep their order and are joined without stray separators.
TEST(QeUtilLogTest, LoggedUrlsCarryNoAdvertisingIdKeyOrSign) {
    EXPECT_EQ(
        QeURLRequestManager::loggableUrl(
            "http://h/platform_api/?ac=active&utma=u1&idfa=ID&key=k1&location=0,0&sign=s1&imei=ID&os=2"),
        "http://h/platform_api/?ac=active&location=0,0&os=2");
}

class QeUtilDeviceTest : public ChannelLayerFixture {};

// The steps depend on each other: the zero id must leave the keychain empty, or the real id set
// next would not be picked up and stored.
TEST_F(QeUtilDeviceTest, TheAdvertisingIdIsCachedOnceAndNeverAsAPlaceholder) {
    auto& identifiers = services::ASIdentifierManager::sharedManager();

    identifiers.setAdvertisingIdentifierForTesting("00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(QeUtil::deviceUniqueIdentifier(), "0");
    EXPECT_FALSE(ZarnKeyChain::load(QeUtil::deviceIdentifierItem)) << "limited tracking's zeros are not kept";

    identifiers.setAdvertisingIdentifierForTesting(advertisingId);
    EXPECT_EQ(QeUtil::deviceUniqueIdentifier(), advertisingId);
    identifiers.setAdvertisingIdentifierForTesting("AAAAAAAA-0000-0000-0000-000000000001");
    EXPECT_EQ(QeUtil::deviceUniqueIdentifier(), advertisingId) << "the stored id wins";
    EXPECT_EQ(QeUtil::utmaFromIdfa(), QeUtil::md5(advertisingId));

    // The stored id has to be cleared first, because it would win over the lookup. On 5.1.1 the
    // answer is "0" even though an identifier is still set, and utma is then a plain "0", not the
    // digest of "0".
    QeUtil::clearSaveKeychain();
    uikit::UIDevice::currentDevice().setSystemVersionForTesting("5.1.1");
    EXPECT_EQ(QeUtil::deviceUniqueIdentifier(), "0");
    EXPECT_EQ(QeUtil::utmaFromIdfa(), "0");
    EXPECT_FALSE(ZarnKeyChain::load(QeUtil::deviceIdentifierItem));
}

TEST_F(QeUtilDeviceTest, DeviceDescriptions) {
    EXPECT_EQ(QeUtil::deviceName(), "iPhone 5s");
    services::Uname::setMachineForTesting("iPhone99,1");
    EXPECT_EQ(QeUtil::deviceName(), "iPhone99,1") << "a machine the table lacks is sent as itself";
    EXPECT_EQ(QeUtil::resolutionString(), "1136*640");
    EXPECT_EQ(QeUtil::valueOfUserDefaultsForKey("firstActive"), "");
    EXPECT_EQ(QeUtil::timeString(), "1700000000");
}

}  // namespace
