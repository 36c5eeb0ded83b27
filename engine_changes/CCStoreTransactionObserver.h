#pragma once

namespace cocos2d::extra {

class CCStorePaymentTransaction;

// A native party told of every settled transaction, before the script listener.
class CCStoreTransactionObserver {
public:
    virtual ~CCStoreTransactionObserver() = default;
    virtual void transactionCompleted(CCStorePaymentTransaction* transaction) = 0;
    virtual void transactionFailed(CCStorePaymentTransaction* transaction) = 0;
    virtual void transactionRestored(CCStorePaymentTransaction* transaction) = 0;
};

}  // namespace cocos2d::extra
