#pragma once

#include <string>

namespace services {

enum class SKPaymentTransactionState { Purchasing, Purchased, Failed, Restored };

// A product the store answered a products request with.
struct SKProduct {
    std::string productIdentifier;
    std::string localizedTitle;
    std::string localizedDescription;
    std::string priceLocale;
    double price = 0;
};

// One payment's progress as the payment queue reports it to its observers.
struct SKPaymentTransaction {
    std::string transactionIdentifier;
    std::string productIdentifier;
    int quantity = 1;
    SKPaymentTransactionState transactionState = SKPaymentTransactionState::Purchasing;
    // Seconds since 1970 on the device clock.
    double transactionDate = 0;
    // The receipt the store signed; empty unless purchased or restored.
    std::string transactionReceipt;
    // Failed transactions only.
    int errorCode = 0;
    std::string errorDescription;
};

class SKPaymentTransactionObserver {
public:
    virtual ~SKPaymentTransactionObserver() = default;
    virtual void paymentQueueUpdatedTransactions(const SKPaymentTransaction& transaction) = 0;
};

}  // namespace services
