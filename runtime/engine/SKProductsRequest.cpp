/*
 * Plays the store's side of product requests inside the process. Starting a request makes it the
 * single pending one, and any answer, whether a response or a failure, takes it out of that slot
 * before the delegate hears of it. The catalogue, the open flag and the start counter are shared
 * by all requests and have no locking of their own.
 */
#include "SKProductsRequest.h"

#include <algorithm>
#include <utility>

#include "runtime/foundation/RunLoop.h"
#include "runtime/foundation/Trace.h"

namespace services {

namespace {

std::vector<SKProduct>& catalogue() {
    static std::vector<SKProduct> products;
    return products;
}

bool& storeIsOpen() {
    static bool open = false;
    return open;
}

// resetForTesting leaves this counter running: an answer posted before the reset still carries its
// old number, so it can't match a request started afterwards.
unsigned long long& startsSoFar() {
    static unsigned long long starts = 0;
    return starts;
}

}  // namespace

SKProductsRequest::SKProductsRequest(std::vector<std::string> productIdentifiers)
    : m_productIdentifiers(std::move(productIdentifiers)) {}

SKProductsRequest::~SKProductsRequest() {
    cancel();
}

SKProductsRequest*& SKProductsRequest::pending() {
    static SKProductsRequest* request = nullptr;
    return request;
}

void SKProductsRequest::start() {
    // A request that was still pending loses its place here, and its delegate gets no answer for
    // that start.
    pending() = this;
    m_startNumber = ++startsSoFar();
    if (storeIsOpen()) {
        // The closure carries the number, not the request, which may be destroyed before the next
        // turn. If one request is started twice, as numbers 4 and 5, the closure for 4 finds 5 and
        // does nothing, so only one answer arrives.
        foundation::RunLoop::main().post([startNumber = m_startNumber] {
            if (pending() != nullptr && pending()->m_startNumber == startNumber) {
                respondFromCatalogue();
            }
        });
    }
    std::string line = "SKProductsRequest.start:";
    for (size_t i = 0; i < m_productIdentifiers.size(); ++i) {
        line += (i > 0 ? "," : "") + m_productIdentifiers[i];
    }
    foundation::Trace::record(line);
}

void SKProductsRequest::cancel() {
    // Cancelling a request that was replaced or already answered must not clear another one's
    // place.
    if (pending() == this) {
        pending() = nullptr;
    }
}

bool SKProductsRequest::respond(const SKProductsResponse& response) {
    // The slot is emptied before the delegate runs, so a request started inside the callback stays
    // pending. The delegate may also destroy the request, which is not touched after the call.
    SKProductsRequest* request = std::exchange(pending(), nullptr);
    if (request == nullptr || request->m_delegate == nullptr) {
        return false;
    }
    request->m_delegate->productsRequestDidReceiveResponse(response);
    return true;
}

bool SKProductsRequest::fail(int errorCode, const std::string& description) {
    SKProductsRequest* request = std::exchange(pending(), nullptr);
    if (request == nullptr || request->m_delegate == nullptr) {
        return false;
    }
    request->m_delegate->requestDidFailWithError(errorCode, description);
    return true;
}

bool SKProductsRequest::respondFromCatalogue() {
    if (pending() == nullptr) {
        return false;
    }
    SKProductsResponse response;
    for (const std::string& identifier : pending()->m_productIdentifiers) {
        const auto found =
            std::find_if(catalogue().begin(), catalogue().end(),
                         [&](const SKProduct& product) { return product.productIdentifier == identifier; });
        if (found != catalogue().end()) {
            response.products.push_back(*found);
        } else {
            response.invalidProductIdentifiers.push_back(identifier);
        }
    }
    return respond(response);
}

void SKProductsRequest::setCatalogue(std::vector<SKProduct> products) {
    catalogue() = std::move(products);
}

void SKProductsRequest::openStore(std::vector<SKProduct> products) {
    catalogue() = std::move(products);
    storeIsOpen() = true;
}

bool SKProductsRequest::hasPendingRequest() {
    return pending() != nullptr;
}

void SKProductsRequest::resetForTesting() {
    pending() = nullptr;
    catalogue().clear();
    storeIsOpen() = false;
}

}  // namespace services
