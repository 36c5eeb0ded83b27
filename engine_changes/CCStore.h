#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CCObject.h"
#include "CCStorePaymentTransaction.h"
#include "CCStoreTransactionObserver.h"
#include "SKPaymentQueue.h"
#include "SKProductsRequest.h"

namespace cocos2d::extra {

// The engine's in-app purchase facade over the device's payment queue, one for the process.
//
// Settled transactions go, in order, into the store's map (retained, under their identifier,
// until finishTransaction), to the native observer, and to the script listener as
// {transaction = {...}}. A completed purchase is also handed over, between the observer and the
// listener, to whoever the application named with setCompletedPurchaseHandOver (the channel
// adapter), with its product identifier; failed and restored ones are not.
//
// Script handler ids given to the store are the store's: a listener replaced, a products request
// ignored, answered or cancelled, and the store's purge release theirs.
class CCStore : public CCObject,
                private services::SKPaymentTransactionObserver,
                private services::SKProductsRequestDelegate {
public:
    using CompletedPurchaseHandOver = std::function<void(const std::string& productIdentifier)>;

    static CCStore* sharedStore();
    // Releases the store; a store busy telling its listener lives until that call returns.
    static void purgeSharedStore();
    // The store if one exists, without creating one: script values of a purged store are checked
    // against it.
    static CCStore* existingStore();

    // Process-wide, kept across purges; an empty function hands nothing over.
    static void setCompletedPurchaseHandOver(CompletedPurchaseHandOver handOver);

    // Both start observing the payment queue. The observer is not owned.
    void postInitWithTransactionObserver(CCStoreTransactionObserver* observer);
    void postInitWithTransactionListenerLua(int listener);
    int getTransactionListener() const { return m_transactionListener; }

    bool canMakePurchases() const;

    // One request at a time: while one is pending a new one is ignored and its handler released
    // uncalled. The callback is called once, with {products = {...}, invalidProductsId = {...}}
    // or {errorCode = n, errorString = s}, then released.
    void loadProductsLua(const std::vector<std::string>& productIdentifiers, int callback);
    // The pending request answers nothing; its callback is released uncalled.
    void cancelLoadProducts();
    bool isLoadingProducts() const { return m_productsRequest != nullptr; }
    bool isProductLoaded(const char* productIdentifier) const;

    // False, buying nothing, for a product no products request has loaded; true once queued.
    bool purchase(const char* productIdentifier);

    // The transaction leaves the store's map and the payment queue; unknown identifiers are
    // ignored.
    void finishTransaction(CCStorePaymentTransaction* transaction);
    void finishTransactionLua(const char* transactionIdentifier);

    // Called for each transaction the payment queue settles.
    void transactionCompleted(CCStorePaymentTransaction* transaction);
    void transactionFailed(CCStorePaymentTransaction* transaction);
    void transactionRestored(CCStorePaymentTransaction* transaction);

    // Transactions kept until finished, by identifier; null when none.
    CCStorePaymentTransaction* getTransaction(const std::string& transactionIdentifier) const;
    size_t getTransactionCount() const { return m_transactions.size(); }

private:
    CCStore() = default;
    ~CCStore() override;

    void paymentQueueUpdatedTransactions(const services::SKPaymentTransaction& transaction) override;
    void productsRequestDidReceiveResponse(const services::SKProductsResponse& response) override;
    void requestDidFailWithError(int errorCode, const std::string& description) override;

    void startObservingPaymentQueue();
    // Retains transaction in the map; an entry it replaces is released.
    void keepTransaction(CCStorePaymentTransaction* transaction);
    void passTransactionToListener(CCStorePaymentTransaction* transaction);
    void finishProductsRequest(const CCLuaValueDict& result);
    static void callScript(int handler, const CCLuaValueDict& table);
    static void releaseHandler(int& handler);

    CCStoreTransactionObserver* m_observer = nullptr;
    int m_transactionListener = 0;
    int m_productsCallback = 0;
    std::unique_ptr<services::SKProductsRequest> m_productsRequest;
    std::map<std::string, services::SKProduct> m_loadedProducts;
    std::map<std::string, CCStorePaymentTransaction*> m_transactions;
};

}  // namespace cocos2d::extra
