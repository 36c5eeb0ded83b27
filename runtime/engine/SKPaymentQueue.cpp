/*
 * Keeps one process-wide list of payment transactions and tells the observers when one is queued
 * or settled. addPayment appends an entry and reports it; completePayment, failPayment and
 * restorePayment go through settle, which updates a waiting entry, or makes one, and reports it.
 * Settled entries stay listed until finishTransaction removes them, so the product and the state
 * together decide whether a payment still waits.
 */
#include "SKPaymentQueue.h"

#include <algorithm>

#include "runtime/foundation/Clock.h"
#include "runtime/foundation/RecentRecord.h"
#include "runtime/foundation/Trace.h"

namespace services {

namespace {

// A payment the app queued that the store has not answered yet.
bool isWaitingPaymentFor(const SKPaymentTransaction& transaction, const std::string& productIdentifier) {
    // A product bought twice can have one Purchased entry not yet finished and one Purchasing;
    // only the second matches.
    return transaction.productIdentifier == productIdentifier &&
           transaction.transactionState == SKPaymentTransactionState::Purchasing;
}

}  // namespace

SKPaymentQueue& SKPaymentQueue::defaultQueue() {
    static SKPaymentQueue queue;
    return queue;
}

bool SKPaymentQueue::canMakePayments() {
    return defaultQueue().m_canMakePayments;
}

void SKPaymentQueue::setCanMakePayments(bool allowed) {
    defaultQueue().m_canMakePayments = allowed;
}

void SKPaymentQueue::addTransactionObserver(SKPaymentTransactionObserver* observer) {
    // Null and repeated observers are ignored, so an observer is told once a report and one
    // removal is enough.
    if (observer != nullptr && !hasTransactionObserver(observer)) {
        m_observers.push_back(observer);
    }
}

void SKPaymentQueue::removeTransactionObserver(SKPaymentTransactionObserver* observer) {
    std::erase(m_observers, observer);
}

bool SKPaymentQueue::hasTransactionObserver(SKPaymentTransactionObserver* observer) const {
    return std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end();
}

void SKPaymentQueue::addPayment(const std::string& productIdentifier, int quantity) {
    // This record of requests is not trimmed when a payment settles; hasQueuedPayment reads
    // m_transactions instead.
    foundation::rememberRecent(m_queuedPayments, productIdentifier);
    foundation::Trace::record("SKPaymentQueue.addPayment:" + productIdentifier);
    report(newTransaction(productIdentifier, quantity));
}

void SKPaymentQueue::finishTransaction(const std::string& transactionIdentifier) {
    const auto found = std::find_if(
        m_transactions.begin(), m_transactions.end(),
        [&](const SKPaymentTransaction& t) { return t.transactionIdentifier == transactionIdentifier; });
    // An unknown or already finished identifier leaves no record and no trace.
    if (found == m_transactions.end()) {
        return;
    }
    m_transactions.erase(found);
    foundation::rememberRecent(m_finishedTransactions, transactionIdentifier);
    foundation::Trace::record("SKPaymentQueue.finishTransaction:" + transactionIdentifier);
}

bool SKPaymentQueue::hasQueuedPayment(const std::string& productIdentifier) const {
    return std::any_of(m_transactions.begin(), m_transactions.end(), [&](const SKPaymentTransaction& t) {
        return isWaitingPaymentFor(t, productIdentifier);
    });
}

std::string SKPaymentQueue::completePayment(const std::string& productIdentifier) {
    return settle(productIdentifier, SKPaymentTransactionState::Purchased, 0, std::string());
}

std::string SKPaymentQueue::failPayment(const std::string& productIdentifier, int errorCode,
                                        const std::string& description) {
    return settle(productIdentifier, SKPaymentTransactionState::Failed, errorCode, description);
}

std::string SKPaymentQueue::restorePayment(const std::string& productIdentifier) {
    return settle(productIdentifier, SKPaymentTransactionState::Restored, 0, std::string());
}

std::string SKPaymentQueue::settle(const std::string& productIdentifier, SKPaymentTransactionState state,
                                   int errorCode, const std::string& description) {
    // New entries go to the back, so the first match is the oldest waiting payment.
    auto pending = std::find_if(
        m_transactions.begin(), m_transactions.end(),
        [&](const SKPaymentTransaction& t) { return isWaitingPaymentFor(t, productIdentifier); });
    // With nothing waiting, an entry of quantity 1 is made without a report, so observers first
    // see it already settled.
    SKPaymentTransaction* transaction =
        pending != m_transactions.end() ? &*pending : &newTransaction(productIdentifier, 1);
    transaction->transactionState = state;
    transaction->transactionDate = foundation::Clock::current().secondsSince1970();
    if (state == SKPaymentTransactionState::Failed) {
        transaction->errorCode = errorCode;
        transaction->errorDescription = description;
    } else {
        transaction->transactionReceipt =
            "receipt:" + transaction->transactionIdentifier + ":" + productIdentifier;
    }
    // Copied before reporting: an observer may finish this transaction or add a payment, and
    // either can leave the pointer dangling.
    const std::string identifier = transaction->transactionIdentifier;
    report(*transaction);
    return identifier;
}

SKPaymentTransaction& SKPaymentQueue::newTransaction(const std::string& productIdentifier, int quantity) {
    SKPaymentTransaction transaction;
    // The first identifier after a reset is "1000000000000001", the next ends in 2; the counter is
    // not reused when transactions finish.
    transaction.transactionIdentifier = std::to_string(1000000000000000ULL + m_nextTransaction++);
    transaction.productIdentifier = productIdentifier;
    transaction.quantity = quantity;
    transaction.transactionDate = foundation::Clock::current().secondsSince1970();
    m_transactions.push_back(transaction);
    // The reference holds only until m_transactions next grows or loses an entry, so callers use
    // it at once.
    return m_transactions.back();
}

void SKPaymentQueue::report(SKPaymentTransaction transaction) {
    // Observers may add or remove observers while they are told.
    const std::vector<SKPaymentTransactionObserver*> observers = m_observers;
    for (SKPaymentTransactionObserver* observer : observers) {
        // Checked against the live list, since an observer told earlier in this loop may have
        // removed this one, which may no longer exist. Observers added meanwhile wait for the next
        // report.
        if (hasTransactionObserver(observer)) {
            observer->paymentQueueUpdatedTransactions(transaction);
        }
    }
}

void SKPaymentQueue::resetForTesting() {
    m_observers.clear();
    m_transactions.clear();
    m_queuedPayments.clear();
    m_finishedTransactions.clear();
    // Identifiers repeat after this, which is why the transactions and finished records are
    // emptied too.
    m_nextTransaction = 1;
    m_canMakePayments = true;
}

}  // namespace services
