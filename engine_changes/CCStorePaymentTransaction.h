#pragma once

#include <string>

#include "CCLuaValue.h"
#include "CCObject.h"
#include "SKPaymentTransaction.h"

namespace cocos2d::extra {

enum CCStorePaymentTransactionState {
    CCStorePaymentTransactionStateNull = 0,
    CCStorePaymentTransactionStatePurchasing,
    CCStorePaymentTransactionStatePurchased,
    CCStorePaymentTransactionStateFailed,
    CCStorePaymentTransactionStateRestored,
};

// The store's record of one transaction the payment queue reported, as the store hands it to its
// observer and, as a table, to the script listener.
class CCStorePaymentTransaction : public CCObject {
public:
    // Autoreleased.
    static CCStorePaymentTransaction* create(const services::SKPaymentTransaction& transaction);

    const std::string& getTransactionIdentifier() const { return m_transaction.transactionIdentifier; }
    const std::string& getProductIdentifier() const { return m_transaction.productIdentifier; }
    int getQuantity() const { return m_transaction.quantity; }
    CCStorePaymentTransactionState getTransactionState() const;
    double getDateTime() const { return m_transaction.transactionDate; }
    const std::string& getReceiptData() const { return m_transaction.transactionReceipt; }
    int getErrorCode() const { return m_transaction.errorCode; }
    const std::string& getErrorDescription() const { return m_transaction.errorDescription; }

    // The script's view: transactionIdentifier, productIdentifier, quantity, state ("purchasing",
    // "purchased", "failed" or "restored"), dateTime and, when there is one, receipt; a failed
    // transaction adds errorCode and errorString.
    CCLuaValueDict convertToLuaTable() const;

private:
    explicit CCStorePaymentTransaction(const services::SKPaymentTransaction& transaction)
        : m_transaction(transaction) {}

    services::SKPaymentTransaction m_transaction;
};

}  // namespace cocos2d::extra
