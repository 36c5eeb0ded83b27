/*
 * Wraps one payment transaction in a reference-counted record and renders it for scripts. create()
 * copies the queue's data into the record, so it outlives the report it came from;
 * getTransactionState maps the service's state to the engine's enum, and convertToLuaTable uses
 * that value to name the state and to decide on the error fields.
 */
#include "CCStorePaymentTransaction.h"

namespace cocos2d::extra {

CCStorePaymentTransaction* CCStorePaymentTransaction::create(
    const services::SKPaymentTransaction& transaction) {
    auto* record = new CCStorePaymentTransaction(transaction);
    // The caller gets no reference of its own; whoever needs the record later has to retain it, as
    // CCStore::keepTransaction does.
    record->autorelease();
    return record;
}

CCStorePaymentTransactionState CCStorePaymentTransaction::getTransactionState() const {
    switch (m_transaction.transactionState) {
        case services::SKPaymentTransactionState::Purchasing:
            return CCStorePaymentTransactionStatePurchasing;
        case services::SKPaymentTransactionState::Purchased:
            return CCStorePaymentTransactionStatePurchased;
        case services::SKPaymentTransactionState::Failed:
            return CCStorePaymentTransactionStateFailed;
        case services::SKPaymentTransactionState::Restored:
            return CCStorePaymentTransactionStateRestored;
    }
    // Reached just for a value outside the four enumerators.
    return CCStorePaymentTransactionStateNull;
}

CCLuaValueDict CCStorePaymentTransaction::convertToLuaTable() const {
    // Indexed by the enum's value, so the order must follow CCStorePaymentTransactionState: Failed
    // is 3 and picks "failed".
    static const char* const stateNames[] = {"unknown", "purchasing", "purchased", "failed", "restored"};
    CCLuaValueDict table;
    table["transactionIdentifier"] = CCLuaValue::stringValue(m_transaction.transactionIdentifier);
    table["productIdentifier"] = CCLuaValue::stringValue(m_transaction.productIdentifier);
    table["quantity"] = CCLuaValue::intValue(m_transaction.quantity);
    table["state"] = CCLuaValue::stringValue(stateNames[getTransactionState()]);
    // Seconds since 1970 do not fit a float; the script gets whole seconds.
    table["dateTime"] = CCLuaValue::intValue(static_cast<int>(m_transaction.transactionDate));
    if (!m_transaction.transactionReceipt.empty()) {
        table["receipt"] = CCLuaValue::stringValue(m_transaction.transactionReceipt);
    }
    if (getTransactionState() == CCStorePaymentTransactionStateFailed) {
        table["errorCode"] = CCLuaValue::intValue(m_transaction.errorCode);
        table["errorString"] = CCLuaValue::stringValue(m_transaction.errorDescription);
    }
    return table;
}

}  // namespace cocos2d::extra
