/*
 * Checks the two calculations behind a payment order, with no screen or server involved.
 * fenFromYuan turns a float amount into whole fen or nothing, and orderText joins the payer, the
 * amount, the game's fields and the time with "|" and ends with a signature. The two don't depend
 * on each other here: orderText is given its fen directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform_sdk/Class/View/Pay/QPaymentOrder.h"

namespace {

// The values are matched to the members of Fields by position, so reordering those members would
// silently move them; the last one is the secret.
QPaymentOrder::Fields sampleFields() {
    return QPaymentOrder::Fields{"u1001",   "s1", "双线一区", "r77", "cb-9", "https://game.example/notify",
                                 "secret-k"};
}

TEST(PaymentOrderTest, FenTruncateTheSinglePrecisionProductAndRefuseWhatTheOrderCannotCarry) {
    struct Case {
        const char* name;
        float yuan;
        std::optional<int> fen;
    };
    // The product is taken in single precision and then cut. 0.999 gives 99.9 and so 99. 0.01F
    // lies slightly below 0.01, but its float product with 100 rounds to 1; in double precision it
    // would be cut to 0. Results under 1, infinity and NaN give nothing, as does 21474836, whose
    // product rounds to 2^31, one more than an int holds.
    const std::vector<Case> cases{
        {"whole yuan", 200.0F, 20000},
        {"half yuan", 12.5F, 1250},
        {"truncated, not rounded", 0.999F, 99},
        {"one fen", 0.01F, 1},
        {"below one fen", 0.001F, std::nullopt},
        {"zero", 0.0F, std::nullopt},
        {"negative", -5.0F, std::nullopt},
        {"2^24 yuan", 16777216.0F, 1677721600},
        {"product rounds up to 2^31", 21474836.0F, std::nullopt},
        {"past 32 bits", 21474837.0F, std::nullopt},
        {"infinite", std::numeric_limits<float>::infinity(), std::nullopt},
        {"not a number", std::nanf(""), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QPaymentOrder::fenFromYuan(c.yuan), c.fen) << c.name;
    }
}

// The expected signatures are literal digests, so a change in the signed fields or their order
// shows up here. 1250 and 99 fen share one signature, and so does the order with card fields,
// while clearing the callback changes it.
TEST(PaymentOrderTest, OrderSignsThePayerGameAndTimeButNotTheAmount) {
    struct Case {
        const char* name;
        QPaymentOrder::Fields fields;
        int fen;
        std::vector<std::string> extra;
        std::optional<std::string> order;
    };
    QPaymentOrder::Fields withoutCallback = sampleFields();
    withoutCallback.callbackInfo.clear();
    QPaymentOrder::Fields withSeparator = sampleFields();
    // With this name the joined text would have one field too many and shift those after it, so no
    // order is made.
    withSeparator.areaName = "a|b";
    const std::vector<Case> cases{
        {"online payment",
         sampleFields(),
         1250,
         {},
         "u1001|1250|s1|双线一区|r77|cb-9|https://game.example/"
         "notify|1700000000|c02851df6c4d0401fcf219397122adfd"},
        {"other amount, same sign",
         sampleFields(),
         99,
         {},
         "u1001|99|s1|双线一区|r77|cb-9|https://game.example/"
         "notify|1700000000|c02851df6c4d0401fcf219397122adfd"},
        {"empty callback leaves adjacent separators",
         withoutCallback,
         100,
         {},
         "u1001|100|s1|双线一区|r77||https://game.example/"
         "notify|1700000000|899ebb39c9886f863243db68efafd960"},
        {"card fields between callback and notify address, unsigned",
         sampleFields(),
         5000,
         {"1234", "9876", "SZX", "50"},
         "u1001|5000|s1|双线一区|r77|cb-9|1234|9876|SZX|50|https://game.example/notify|1700000000|"
         "c02851df6c4d0401fcf219397122adfd"},
        {"separator in a field", withSeparator, 100, {}, std::nullopt},
        {"separator in a card field", sampleFields(), 100, {"12|34"}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QPaymentOrder::orderText(c.fields, c.fen, "1700000000", c.extra), c.order) << c.name;
    }
}

}  // namespace
