/*
 * Turns a property list into the store's catalogue and opens the store with it. Each array entry
 * passes through one check that either builds a product or rejects the entry, so a bad entry costs
 * only itself. Problems with the list shorten the catalogue but don't keep the store shut.
 */
#include "StoreProductList.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "SKProductsRequest.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/PropertyList.h"

namespace services {

namespace {

std::optional<SKProduct> productOf(const foundation::Value& entry) {
    const foundation::Value& identifier = entry["productIdentifier"];
    // Identifier and price are the only required fields; the texts and the locale are copied
    // without a check of their type.
    if (!identifier.isString() || identifier.stringValue().empty() || !entry["price"].isNumber()) {
        return std::nullopt;
    }
    SKProduct product;
    product.productIdentifier = identifier.stringValue();
    product.localizedTitle = entry["localizedTitle"].stringValue();
    product.localizedDescription = entry["localizedDescription"].stringValue();
    product.priceLocale = entry["priceLocale"].stringValue();
    product.price = entry["price"].doubleValue();
    return product;
}

}  // namespace

void openStoreWithProductList(const std::string& path) {
    std::vector<SKProduct> products;
    std::error_code error;
    // The error_code form returns false instead of throwing when the path can't be examined, which
    // then counts as a missing file and logs nothing.
    if (std::filesystem::exists(path, error)) {
        const std::optional<foundation::Value> list = foundation::PropertyList::readFile(path);
        if (!list || !list->isArray()) {
            foundation::Log::line("store: the product list " + path +
                                  " is not an array of products; the store offers none");
        } else {
            for (std::size_t index = 0; index < list->size(); ++index) {
                if (std::optional<SKProduct> product = productOf((*list)[index])) {
                    products.push_back(std::move(*product));
                } else {
                    // The index counts from 0, so "product 2" is the third entry of the array.
                    foundation::Log::line("store: product " + std::to_string(index) + " of " + path +
                                          " has no identifier or price; left out");
                }
            }
        }
    }
    // Reached with an empty list too: an open store answers requests with invalid identifiers,
    // while a closed one would leave them pending.
    SKProductsRequest::openStore(std::move(products));
}

}  // namespace services
