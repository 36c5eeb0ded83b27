/*
 * Plays the store's side of purchases and product lookups against the process-wide payment queue
 * and the static request state. A payment enters the queue, the test settles it as bought, failed
 * or restored, and observers hear of each change synchronously. A settled transaction stays listed
 * until someone finishes it. Product requests instead report to a delegate, which gets an answer
 * only while the request is pending.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SKPaymentQueue.h"
#include "SKProductsRequest.h"

using services::SKPaymentQueue;
using services::SKPaymentTransaction;
using services::SKPaymentTransactionState;
using services::SKProductsRequest;

namespace {

// Records what it is told and can, on demand, change the queue from inside the callback, which is
// where code that walks a list of observers or transactions is easily upset.
struct RecordingObserver : services::SKPaymentTransactionObserver {
    void paymentQueueUpdatedTransactions(const SKPaymentTransaction& transaction) override {
        seen.push_back(transaction);
        // A purchasing transaction has no outcome yet, so only settled ones are finished.
        if (finishWhenTold && transaction.transactionState != SKPaymentTransactionState::Purchasing) {
            SKPaymentQueue::defaultQueue().finishTransaction(transaction.transactionIdentifier);
        }
        if (leaveWhenTold) {
            SKPaymentQueue::defaultQueue().removeTransactionObserver(leaveWhenTold);
        }
    }
    // Copies, so that the records stay readable after the queue has dropped the transaction.
    std::vector<SKPaymentTransaction> seen;
    bool finishWhenTold = false;
    services::SKPaymentTransactionObserver* leaveWhenTold = nullptr;
};

// Flattens every kind of answer into one list of strings, so a single comparison covers content,
// order and the absence of further answers. Within one response the products come before the
// invalid identifiers.
struct RecordingDelegate : services::SKProductsRequestDelegate {
    void productsRequestDidReceiveResponse(const services::SKProductsResponse& response) override {
        for (const auto& product : response.products) {
            answers.push_back("product " + product.productIdentifier);
        }
        for (const auto& identifier : response.invalidProductIdentifiers) {
            answers.push_back("invalid " + identifier);
        }
    }
    void requestDidFailWithError(int errorCode, const std::string& description) override {
        answers.push_back("failed " + std::to_string(errorCode) + " " + description);
    }
    std::vector<std::string> answers;
};

class PaymentQueue : public ::testing::Test {
protected:
    // The queue and the request state outlive each test, so both are reset before and after it to
    // keep payments and requests from leaking into the next.
    void SetUp() override {
        queue().resetForTesting();
        SKProductsRequest::resetForTesting();
    }
    void TearDown() override {
        queue().resetForTesting();
        SKProductsRequest::resetForTesting();
    }
    static SKPaymentQueue& queue() { return SKPaymentQueue::defaultQueue(); }
};

TEST_F(PaymentQueue, TheStoreSettlesTheOldestQueuedPaymentOfTheProduct) {
    RecordingObserver observer;
    queue().addTransactionObserver(&observer);
    // With one registration, two payments and one settlement make three reports. Had the second
    // call counted, there would be six.
    queue().addTransactionObserver(&observer);
    queue().addPayment("gem.6");
    queue().addPayment("gem.6");
    const std::string settled = queue().completePayment("gem.6");
    ASSERT_EQ(observer.seen.size(), 3u) << "an observer added twice is told once";
    // The first report belongs to the first payment, so equal identifiers show that the older of
    // two like payments was settled.
    EXPECT_EQ(settled, observer.seen[0].transactionIdentifier);
    EXPECT_EQ(observer.seen[2].transactionState, SKPaymentTransactionState::Purchased);
    EXPECT_FALSE(observer.seen[2].transactionReceipt.empty());
    EXPECT_EQ(queue().transactions().size(), 2u);

    // A purchase from an earlier run, with no payment queued in this one.
    const std::string earlier = queue().failPayment("vip.month", 2, "cancelled");
    EXPECT_EQ(observer.seen.back().transactionIdentifier, earlier);
    EXPECT_EQ(observer.seen.back().errorCode, 2);
    EXPECT_EQ(observer.seen.back().errorDescription, "cancelled");
    // The two gem payments are still listed because nobody finished them, and the failure without
    // a payment adds a third transaction of its own.
    EXPECT_EQ(queue().transactions().size(), 3u);
}

TEST_F(PaymentQueue, ObserversMayFinishAndLeaveWhileTheyAreTold) {
    RecordingObserver finishing;
    finishing.finishWhenTold = true;
    RecordingObserver leaving;
    RecordingObserver later;
    leaving.leaveWhenTold = &later;
    // Registration order matters. The first observer finishes the transaction while the second has
    // yet to hear of it, and the second removes the third before its turn comes.
    queue().addTransactionObserver(&finishing);
    queue().addTransactionObserver(&leaving);
    queue().addTransactionObserver(&later);
    const std::string id = queue().restorePayment("vip.month");
    EXPECT_EQ(queue().finishedTransactions(), std::vector<std::string>{id});
    EXPECT_TRUE(queue().transactions().empty());
    EXPECT_EQ(leaving.seen.size(), 1u);
    EXPECT_EQ(leaving.seen[0].transactionState, SKPaymentTransactionState::Restored);
    EXPECT_TRUE(later.seen.empty()) << "an observer removed during the report is not told";
    queue().finishTransaction(id);
    EXPECT_EQ(queue().finishedTransactions().size(), 1u) << "a finished transaction is finished once";
}

TEST_F(PaymentQueue, AProductsRequestAnswersOnceUnlessCancelled) {
    SKProductsRequest::setCatalogue({{"gem.6", "Gems", "Six gems", "zh_CN", 6}});
    RecordingDelegate delegate;
    {
        SKProductsRequest request({"gem.6", "gem.bad"});
        request.setDelegate(&delegate);
        request.start();
        EXPECT_TRUE(SKProductsRequest::respondFromCatalogue());
        // The first answer used up the pending request, so there is nothing left to fail.
        EXPECT_FALSE(SKProductsRequest::fail(1, "again"));
    }
    EXPECT_EQ(delegate.answers, (std::vector<std::string>{"product gem.6", "invalid gem.bad"}));
    {
        SKProductsRequest request({"gem.6"});
        request.setDelegate(&delegate);
        request.start();
        request.cancel();
        EXPECT_FALSE(SKProductsRequest::respondFromCatalogue());
        // Starting again after the cancel makes the request pending once more, and it is the end
        // of the scope that withdraws it. The delegate's list therefore stays at the two answers
        // from before.
        request.start();
    }
    EXPECT_FALSE(SKProductsRequest::hasPendingRequest()) << "a destroyed request answers nothing";
    EXPECT_EQ(delegate.answers.size(), 2u);
}

}  // namespace
