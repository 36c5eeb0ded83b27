/*
 * Writes a property list of products, opens the store with it and records what product requests
 * are told. Answers turns each response into lines of text, so a test compares one vector for
 * products and refusals together. The requests and the run loop keep state for the whole process,
 * which the fixture resets before and after each test. An answer arrives only when the main run
 * loop is run, so every test starts its requests first and runs the loop afterwards.
 */
#include "StoreProductList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SKProductsRequest.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/RunLoop.h"

using services::SKProductsRequest;
using services::SKProductsResponse;

namespace {

struct Answers : services::SKProductsRequestDelegate {
    void productsRequestDidReceiveResponse(const SKProductsResponse& response) override {
        for (const auto& product : response.products) {
            // std::to_string writes six decimals, so a price of 6.5 is recorded as 6.500000.
            record.push_back(product.productIdentifier + " '" + product.localizedTitle + "' '" +
                             product.localizedDescription + "' " + std::to_string(product.price) + " " +
                             product.priceLocale);
        }
        for (const auto& identifier : response.invalidProductIdentifiers) {
            record.push_back("invalid " + identifier);
        }
    }
    void requestDidFailWithError(int, const std::string&) override { record.push_back("failed"); }
    std::vector<std::string> record;
};

class StoreProductList : public ::testing::Test {
protected:
    void SetUp() override {
        SKProductsRequest::resetForTesting();
        foundation::RunLoop::main().resetForTesting();
        foundation::Log::clear();
        // A folder of its own: the tests of this suite run at the same time.
        std::string pattern = (std::filesystem::temp_directory_path() / "store-product-list-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern must be writable and holds the
        // real folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        path = (folder / "StoreProducts.plist").string();
    }
    void TearDown() override {
        SKProductsRequest::resetForTesting();
        foundation::RunLoop::main().resetForTesting();
        std::filesystem::remove_all(folder);
    }
    // The entries go in as raw XML without escaping. The temporary stream closes at the end of the
    // statement, so the file is complete before a store opens it.
    void writeList(const std::string& entries) {
        std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">"
                            << entries << "</plist>\n";
    }
    // The delegate is a local object, so the loop has to deliver the answer before this returns.
    // It is declared before the request and therefore outlives it.
    std::vector<std::string> ask(std::vector<std::string> identifiers) {
        Answers answers;
        SKProductsRequest request(std::move(identifiers));
        request.setDelegate(&answers);
        request.start();
        EXPECT_TRUE(answers.record.empty()) << "the store answers later, not inside start";
        foundation::RunLoop::main().runDue();
        return answers.record;
    }

    std::filesystem::path folder;
    std::string path;
};

TEST_F(StoreProductList, TheStoreAnswersFromTheBundlesListAndCallsTheRestInvalid) {
    writeList(
        "<array>"
        "<dict><key>productIdentifier</key><string>gem.6</string><key>localizedTitle</key><string>6 "
        "Gems</string>"
        "<key>localizedDescription</key><string>A handful</string><key>price</key><real>6.5</real>"
        "<key>priceLocale</key><string>zh_CN@currency=CNY</string></dict>"
        "<dict><key>localizedTitle</key><string>no "
        "identifier</string><key>price</key><integer>1</integer></dict>"
        "<dict><key>productIdentifier</key><string>gem.free</string></dict>"
        "</array>");
    // Products are counted from 0 in the log: product 1 lacks an identifier and product 2,
    // gem.free, lacks a price. A dropped product is then as unknown to the store as gem.30, which
    // the list never had, and the refusals keep the order of the request.
    services::openStoreWithProductList(path);
    EXPECT_EQ(ask({"gem.6", "gem.free", "gem.30"}),
              (std::vector<std::string>{"gem.6 '6 Gems' 'A handful' 6.500000 zh_CN@currency=CNY",
                                        "invalid gem.free", "invalid gem.30"}));
    EXPECT_TRUE(foundation::Log::contains("store: product 1 of " + path + " has no identifier or price"));
    EXPECT_TRUE(foundation::Log::contains("store: product 2 of " + path + " has no identifier or price"));
}

TEST_F(StoreProductList, WithoutAReadableListTheStoreSellsNothing) {
    // Nothing has written the list yet, so the store opens on a path without a file.
    services::openStoreWithProductList(path);
    EXPECT_EQ(ask({"gem.6"}), std::vector<std::string>{"invalid gem.6"}) << "no file";
    // This is a well-formed property list whose top level is a dictionary, so it is refused for
    // its shape and not for its syntax.
    writeList("<dict><key>gem.6</key><string>6 Gems</string></dict>");
    services::openStoreWithProductList(path);
    EXPECT_EQ(ask({"gem.6"}), std::vector<std::string>{"invalid gem.6"}) << "not an array";
    EXPECT_TRUE(
        foundation::Log::contains("store: the product list " + path + " is not an array of products"));
}

TEST_F(StoreProductList, AnOpenStoreAnswersOnlyTheRequestStillWaiting) {
    // No list exists here, so "invalid c" is the whole answer, and it is enough to show which
    // request was served.
    services::openStoreWithProductList(path);
    Answers cancelled;
    Answers replaced;
    Answers newest;
    SKProductsRequest first({"a"});
    first.setDelegate(&cancelled);
    first.start();
    first.cancel();
    SKProductsRequest second({"b"});
    second.setDelegate(&replaced);
    second.start();
    // The second request is neither cancelled nor answered when the third starts, so both are
    // waiting until the loop runs.
    SKProductsRequest third({"c"});
    third.setDelegate(&newest);
    third.start();
    foundation::RunLoop::main().runDue();
    EXPECT_TRUE(cancelled.record.empty());
    EXPECT_TRUE(replaced.record.empty()) << "the store answers the newest request, as the tests' answers do";
    EXPECT_EQ(newest.record, std::vector<std::string>{"invalid c"});
}

}  // namespace
