#pragma once

#include <string>
#include <vector>

#include "SKPaymentTransaction.h"

namespace services {

struct SKProductsResponse {
    std::vector<SKProduct> products;
    std::vector<std::string> invalidProductIdentifiers;
};

class SKProductsRequestDelegate {
public:
    virtual ~SKProductsRequestDelegate() = default;
    virtual void productsRequestDidReceiveResponse(const SKProductsResponse& response) = 0;
    virtual void requestDidFailWithError(int errorCode, const std::string& description) = 0;
};

// A request for the store's products by identifier. The store answers later. Once the store is
// open (the client opens it with the product list its bundle carries), it answers each started
// request from its catalogue on the next turn of the main run loop, identifiers it lacks as
// invalid; until then tests play the answer on the newest started request with respond, fail or
// respondFromCatalogue. A cancelled request answers nothing. The delegate is not owned: its owner
// cancels the request before it dies.
class SKProductsRequest {
public:
    explicit SKProductsRequest(std::vector<std::string> productIdentifiers);
    ~SKProductsRequest();
    SKProductsRequest(const SKProductsRequest&) = delete;
    SKProductsRequest& operator=(const SKProductsRequest&) = delete;

    void setDelegate(SKProductsRequestDelegate* delegate) { m_delegate = delegate; }
    void start();
    void cancel();

    const std::vector<std::string>& productIdentifiers() const { return m_productIdentifiers; }

    // The store's side, on the newest started request that has not answered; false when none.
    static bool respond(const SKProductsResponse& response);
    static bool fail(int errorCode, const std::string& description);
    // Answers with the products of the catalogue it names, the other identifiers invalid.
    static bool respondFromCatalogue();
    static void setCatalogue(std::vector<SKProduct> products);
    // The catalogue becomes the store's, and the store answers started requests by itself.
    static void openStore(std::vector<SKProduct> products);
    static bool hasPendingRequest();
    static void resetForTesting();

private:
    static SKProductsRequest*& pending();

    std::vector<std::string> m_productIdentifiers;
    SKProductsRequestDelegate* m_delegate = nullptr;
    // Which start this is, so that the store's later answer finds the request it was meant for.
    unsigned long long m_startNumber = 0;
};

}  // namespace services
