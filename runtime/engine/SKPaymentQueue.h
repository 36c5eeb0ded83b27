#pragma once

#include <string>
#include <vector>

#include "SKPaymentTransaction.h"

namespace services {

// The device's payment queue. It takes payments and later reports each one's result to its
// observers on the main thread; the result comes from the store, which tests (and the runner's
// control commands) play with completePayment, failPayment and restorePayment. Observers are not
// owned and must remove themselves before they die.
class SKPaymentQueue {
public:
    static SKPaymentQueue& defaultQueue();
    // Whether the user may pay (parental controls off); settable for tests.
    static bool canMakePayments();
    static void setCanMakePayments(bool allowed);

    void addTransactionObserver(SKPaymentTransactionObserver* observer);
    void removeTransactionObserver(SKPaymentTransactionObserver* observer);
    bool hasTransactionObserver(SKPaymentTransactionObserver* observer) const;

    // Queues a payment: observers see it purchasing at once, its result comes later.
    void addPayment(const std::string& productIdentifier, int quantity = 1);
    // A transaction the app is done with leaves the queue for good.
    void finishTransaction(const std::string& transactionIdentifier);

    // The store's answers. Each settles the oldest unsettled payment of the product, or, when
    // none is queued, one from an earlier run of the app, as the device delivers those at start.
    // Returns the transaction identifier reported.
    std::string completePayment(const std::string& productIdentifier);
    std::string failPayment(const std::string& productIdentifier, int errorCode,
                            const std::string& description);
    std::string restorePayment(const std::string& productIdentifier);

    // Whether a payment the app queued for the product waits for the store's answer.
    bool hasQueuedPayment(const std::string& productIdentifier) const;

    // What the app asked of the queue.
    const std::vector<std::string>& queuedPayments() const { return m_queuedPayments; }
    const std::vector<std::string>& finishedTransactions() const { return m_finishedTransactions; }
    // Transactions reported and not finished yet.
    const std::vector<SKPaymentTransaction>& transactions() const { return m_transactions; }

    void resetForTesting();

private:
    SKPaymentQueue() = default;
    std::string settle(const std::string& productIdentifier, SKPaymentTransactionState state, int errorCode,
                       const std::string& description);
    SKPaymentTransaction& newTransaction(const std::string& productIdentifier, int quantity);
    // By value: an observer that finishes the transaction while it is told erases it from the list.
    void report(SKPaymentTransaction transaction);

    std::vector<SKPaymentTransactionObserver*> m_observers;
    std::vector<SKPaymentTransaction> m_transactions;
    std::vector<std::string> m_queuedPayments;
    std::vector<std::string> m_finishedTransactions;
    unsigned long long m_nextTransaction = 1;
    bool m_canMakePayments = true;
};

}  // namespace services
