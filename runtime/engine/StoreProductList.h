#pragma once

#include <string>

namespace services {

// The products the store offers this app. A phone asks the store's servers; the headless device
// reads them from a property list the bundle carries ("StoreProducts.plist"): an array of
// dictionaries with "productIdentifier", "localizedTitle", "localizedDescription", "price" and
// "priceLocale". Opening the store with it makes products requests answer by themselves. Without
// the file the store offers nothing, so every identifier comes back invalid; an unreadable file
// or entry is logged and left out.
void openStoreWithProductList(const std::string& path);

}  // namespace services
