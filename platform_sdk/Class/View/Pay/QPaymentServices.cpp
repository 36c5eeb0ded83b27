/*
 * Keeps one shared services object for the whole process, empty until install is called;
 * installing again replaces it for later callers.
 */
#include "platform_sdk/Class/View/Pay/QPaymentServices.h"

namespace {

std::shared_ptr<QPaymentServices>& current() {
    static std::shared_ptr<QPaymentServices> services;
    return services;
}

}  // namespace

std::shared_ptr<QPaymentServices> QPaymentServices::installed() {
    return current();
}

void QPaymentServices::install(std::shared_ptr<QPaymentServices> services) {
    current() = std::move(services);
}
