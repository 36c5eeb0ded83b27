/*
 * Runs in-app purchases for native and Lua code on top of the device's payment queue. Products
 * come first: a products response fills m_loadedProducts, and purchase refuses an identifier that
 * is not in it. The queue later reports the payment to paymentQueueUpdatedTransactions, which
 * wraps it in a record and routes it by state through one of the three transaction methods. The
 * record stays in m_transactions until a finish call drops it and tells the queue. Script handlers
 * are plain ints where 0 means none.
 */
#include "CCStore.h"

#include <utility>

#include "CCCommon.h"
#include "CCLuaEngine.h"
#include "CCLuaStack.h"
#include "CCScriptSupport.h"

namespace cocos2d::extra {

namespace {

CCStore* s_sharedStore = nullptr;

CCStore::CompletedPurchaseHandOver& completedPurchaseHandOver() {
    static CCStore::CompletedPurchaseHandOver handOver;
    return handOver;
}

}  // namespace

CCStore* CCStore::sharedStore() {
    if (s_sharedStore == nullptr) {
        s_sharedStore = new CCStore();
    }
    return s_sharedStore;
}

void CCStore::purgeSharedStore() {
    // The pointer is cleared before the release, so while the destructor runs existingStore()
    // already answers null and a second purge finds nothing to release.
    if (CCStore* store = std::exchange(s_sharedStore, nullptr)) {
        store->release();
    }
}

CCStore* CCStore::existingStore() {
    return s_sharedStore;
}

void CCStore::setCompletedPurchaseHandOver(CompletedPurchaseHandOver handOver) {
    completedPurchaseHandOver() = std::move(handOver);
}

CCStore::~CCStore() {
    // Leaving the queue comes first, so it holds no pointer to a store that is being torn down.
    // Records still in the map are released below but not finished on the payment queue.
    services::SKPaymentQueue::defaultQueue().removeTransactionObserver(this);
    cancelLoadProducts();
    releaseHandler(m_transactionListener);
    for (auto& entry : m_transactions) {
        entry.second->release();
    }
}

void CCStore::postInitWithTransactionObserver(CCStoreTransactionObserver* observer) {
    m_observer = observer;
    startObservingPaymentQueue();
}

void CCStore::postInitWithTransactionListenerLua(int listener) {
    // Passing the current id again must not release it, or the store would keep an id the engine
    // has dropped. A listener of 0 removes the current one, yet observing still starts.
    if (listener != m_transactionListener) {
        releaseHandler(m_transactionListener);
        m_transactionListener = listener;
    }
    startObservingPaymentQueue();
}

void CCStore::startObservingPaymentQueue() {
    services::SKPaymentQueue::defaultQueue().addTransactionObserver(this);
}

bool CCStore::canMakePurchases() const {
    return services::SKPaymentQueue::canMakePayments();
}

void CCStore::loadProductsLua(const std::vector<std::string>& productIdentifiers, int callback) {
    if (m_productsRequest) {
        CCLog("CCStore::loadProducts() - a products request is pending, this one is ignored");
        releaseHandler(callback);
        return;
    }
    m_productsCallback = callback;
    m_productsRequest = std::make_unique<services::SKProductsRequest>(productIdentifiers);
    m_productsRequest->setDelegate(this);
    m_productsRequest->start();
}

void CCStore::cancelLoadProducts() {
    if (m_productsRequest) {
        m_productsRequest->cancel();
        m_productsRequest.reset();
    }
    // Does nothing when the id is 0, which is also the case while finishProductsRequest runs the
    // callback; a script cancelling from there does not release the handler it is running in.
    releaseHandler(m_productsCallback);
}

bool CCStore::isProductLoaded(const char* productIdentifier) const {
    // The null test has to come first, since a std::string key cannot be built from a null
    // pointer.
    return productIdentifier != nullptr && m_loadedProducts.count(productIdentifier) != 0;
}

bool CCStore::purchase(const char* productIdentifier) {
    if (!isProductLoaded(productIdentifier)) {
        CCLog("CCStore::purchase() - product %s is not loaded",
              productIdentifier ? productIdentifier : "(null)");
        return false;
    }
    // A purchase may come before either postInit call; unless the store observes the queue it
    // would not hear how the payment ended.
    startObservingPaymentQueue();
    services::SKPaymentQueue::defaultQueue().addPayment(productIdentifier);
    return true;
}

void CCStore::finishTransaction(CCStorePaymentTransaction* transaction) {
    if (transaction != nullptr) {
        finishTransactionLua(transaction->getTransactionIdentifier().c_str());
    }
}

void CCStore::finishTransactionLua(const char* transactionIdentifier) {
    if (transactionIdentifier == nullptr) {
        return;
    }
    const auto found = m_transactions.find(transactionIdentifier);
    if (found == m_transactions.end()) {
        CCLog("CCStore::finishTransaction() - unknown transaction %s", transactionIdentifier);
        return;
    }
    // This local carries the map's reference until the last line. transactionIdentifier may point
    // into the record's own string, as it does when finishTransaction calls, so the release has to
    // come after the last use.
    CCStorePaymentTransaction* transaction = found->second;
    m_transactions.erase(found);
    services::SKPaymentQueue::defaultQueue().finishTransaction(transaction->getTransactionIdentifier());
    transaction->release();
}

void CCStore::transactionCompleted(CCStorePaymentTransaction* transaction) {
    // Stored before anyone is told, so an observer can finish the transaction from inside its
    // call. The record from create() is autoreleased, which keeps it usable for the steps that
    // follow even after the map lets go.
    keepTransaction(transaction);
    if (m_observer != nullptr) {
        m_observer->transactionCompleted(transaction);
    }
    // The channel adapter learns of the purchase before the game's scripts do. It gets no receipt:
    // proof of payment is the game server's business, never the adapter's.
    if (const CompletedPurchaseHandOver& handOver = completedPurchaseHandOver()) {
        handOver(transaction->getProductIdentifier());
    }
    passTransactionToListener(transaction);
}

void CCStore::transactionFailed(CCStorePaymentTransaction* transaction) {
    // A failed transaction is kept like a completed one and also needs a finish call to leave the
    // map.
    keepTransaction(transaction);
    if (m_observer != nullptr) {
        m_observer->transactionFailed(transaction);
    }
    passTransactionToListener(transaction);
}

void CCStore::transactionRestored(CCStorePaymentTransaction* transaction) {
    keepTransaction(transaction);
    if (m_observer != nullptr) {
        m_observer->transactionRestored(transaction);
    }
    passTransactionToListener(transaction);
}

CCStorePaymentTransaction* CCStore::getTransaction(const std::string& transactionIdentifier) const {
    const auto found = m_transactions.find(transactionIdentifier);
    // No reference is added for the caller; finishing the transaction or a newer report can end
    // the pointer's life.
    return found != m_transactions.end() ? found->second : nullptr;
}

void CCStore::keepTransaction(CCStorePaymentTransaction* transaction) {
    // operator[] makes a null slot for a new identifier, which is how a first report is told from
    // a repeated one below.
    CCStorePaymentTransaction*& entry = m_transactions[transaction->getTransactionIdentifier()];
    if (entry == transaction) {
        return;
    }
    transaction->retain();
    // The queue reports a transaction again when it changes; the record it replaces would
    // otherwise stay retained for the life of the process.
    if (entry != nullptr) {
        entry->release();
    }
    entry = transaction;
}

void CCStore::passTransactionToListener(CCStorePaymentTransaction* transaction) {
    if (m_transactionListener == 0) {
        return;
    }
    CCLuaValueDict event;
    event["transaction"] = CCLuaValue::dictValue(transaction->convertToLuaTable());
    callScript(m_transactionListener, event);
}

void CCStore::paymentQueueUpdatedTransactions(const services::SKPaymentTransaction& settled) {
    if (settled.transactionState == services::SKPaymentTransactionState::Purchasing) {
        return;
    }
    // A listener may purge the store while it is told; the store lives until the call returns.
    retain();
    CCStorePaymentTransaction* transaction = CCStorePaymentTransaction::create(settled);
    switch (settled.transactionState) {
        case services::SKPaymentTransactionState::Purchased:
            transactionCompleted(transaction);
            break;
        case services::SKPaymentTransactionState::Failed:
            transactionFailed(transaction);
            break;
        case services::SKPaymentTransactionState::Restored:
            transactionRestored(transaction);
            break;
        case services::SKPaymentTransactionState::Purchasing:
            break;
    }
    // May destroy the store when a listener has purged it, so nothing after this may touch a
    // member.
    release();
}

void CCStore::productsRequestDidReceiveResponse(const services::SKProductsResponse& response) {
    CCLuaValueArray products;
    for (const services::SKProduct& product : response.products) {
        m_loadedProducts[product.productIdentifier] = product;
        CCLuaValueDict entry;
        entry["productIdentifier"] = CCLuaValue::stringValue(product.productIdentifier);
        entry["localizedTitle"] = CCLuaValue::stringValue(product.localizedTitle);
        entry["localizedDescription"] = CCLuaValue::stringValue(product.localizedDescription);
        entry["priceLocale"] = CCLuaValue::stringValue(product.priceLocale);
        entry["price"] = CCLuaValue::floatValue(static_cast<float>(product.price));
        products.push_back(CCLuaValue::dictValue(entry));
    }
    CCLuaValueArray invalid;
    for (const std::string& identifier : response.invalidProductIdentifiers) {
        invalid.push_back(CCLuaValue::stringValue(identifier));
    }
    CCLuaValueDict result;
    result["products"] = CCLuaValue::arrayValue(products);
    result["invalidProductsId"] = CCLuaValue::arrayValue(invalid);
    finishProductsRequest(result);
}

void CCStore::requestDidFailWithError(int errorCode, const std::string& description) {
    CCLuaValueDict result;
    result["errorCode"] = CCLuaValue::intValue(errorCode);
    result["errorString"] = CCLuaValue::stringValue(description);
    finishProductsRequest(result);
}

void CCStore::finishProductsRequest(const CCLuaValueDict& result) {
    // The request is over before the script hears of it, so the script may load again from its
    // callback; the callback's id goes once the call returns.
    retain();
    m_productsRequest.reset();
    // With the member at 0 a new load can store its own id. If handler 7 loads again with handler
    // 9, m_productsCallback is 9 when the call returns and just 7 is released.
    int callback = std::exchange(m_productsCallback, 0);
    callScript(callback, result);
    releaseHandler(callback);
    release();
}

void CCStore::callScript(int handler, const CCLuaValueDict& table) {
    if (handler == 0) {
        return;
    }
    // A missing engine and one that is not Lua both end as null here, and the call is dropped.
    auto* engine = dynamic_cast<CCLuaEngine*>(CCScriptEngineManager::sharedManager()->getScriptEngine());
    if (engine == nullptr) {
        return;
    }
    CCLuaStack* stack = engine->getLuaStack();
    stack->pushCCLuaValueDict(table);
    // The 1 is the argument count, for the single table pushed above.
    stack->executeFunctionByHandler(handler, 1);
    stack->clean();
}

void CCStore::releaseHandler(int& handler) {
    if (handler == 0) {
        return;
    }
    if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
        engine->removeScriptHandler(handler);
    }
    // Zeroed through the reference even without an engine, so a second release of the same
    // variable does nothing.
    handler = 0;
}

}  // namespace cocos2d::extra
