/*
 * Tests the static Url helpers with tables of inputs: validity, extraction of scheme and host, and
 * percent encoding. The functions work on plain strings, so each row stands alone and a failure
 * prints its text.
 */
#include <gtest/gtest.h>
#include <string>

#include "runtime/foundation/Url.h"

namespace foundation {
namespace {

TEST(UrlTest, ValidityFollowsUrlWithString) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The scheme must start with a letter, "%" needs two hex digits after it, and only one "#" may
    // appear. Characters outside ASCII have to be encoded beforehand.
    const Case cases[] = {
        {"http://example.com/a?b=1&c=%20#top", true},
        {"wx1234567890://pay/?returnKey=&ret=0", true},
        {"safepay://", true},
        {"mailto:someone@example.com", true},
        {"tel:+86-10-1234", true},
        {"", false},
        {"example.com/path", false},
        {"1http://example.com", false},
        {"http://exa mple.com", false},
        {"http://example.com/\"quoted\"", false},
        {"http://example.com/{x}", false},
        {"http://example.com/a|b", false},
        {"http://example.com/%zz", false},
        {"http://example.com/%4", false},
        {"http://example.com/#a#b", false},
        {"http://例子.com", false},
        {"http://example.com/\n", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Url::isValid(c.text), c.valid) << '"' << c.text << '"';
    }
}

TEST(UrlTest, SchemeAndHost) {
    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
    };
    // User, password and port are cut from the host, as are the brackets around an IPv6 address.
    // Letter case is kept, and a missing part gives an empty string.
    const Case cases[] = {
        {"http://example.com/a", "http", "example.com"},
        {"HTTPS://user:pw@Example.com:8080/a", "HTTPS", "Example.com"},
        {"alipay123://safepay/?x=1", "alipay123", "safepay"},
        {"http://[::1]:80/", "http", "::1"},
        {"mailto:a@b", "mailto", ""},
        {"no scheme", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Url::scheme(c.text), c.scheme) << c.text;
        EXPECT_EQ(Url::host(c.text), c.host) << c.text;
    }
}

TEST(UrlTest, PercentEncodingRoundTrips) {
    const std::string text = "a b&c=d/中~";
    // "~" is unreserved and stays as it is, while "中" becomes its three UTF-8 bytes, E4 B8 AD.
    EXPECT_EQ(Url::percentEncode(text), "a%20b%26c%3Dd%2F%E4%B8%AD~");
    EXPECT_EQ(Url::percentDecode(Url::percentEncode(text)), text);
    // A cut-off or non-hex escape makes the whole decode fail; it is not copied through literally.
    EXPECT_FALSE(Url::percentDecode("100%"));
    EXPECT_FALSE(Url::percentDecode("%g0"));
}

}  // namespace
}  // namespace foundation
