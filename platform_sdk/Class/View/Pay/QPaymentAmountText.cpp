#include "platform_sdk/Class/View/Pay/QPaymentAmountText.h"

std::optional<long long> QPaymentAmountText::yuanFromText(std::string_view text) {
    long long yuan = 0;
    for (const char character : text) {
        if (character < '0' || character > '9') {
            break;
        }
        yuan = yuan * 10 + (character - '0');
        // Stop before the digits can overflow: past this the amount is refused anyway.
        if (yuan * 100 > maximumFen) {
            return std::nullopt;
        }
    }
    if (yuan <= 0) {
        return std::nullopt;
    }
    return yuan;
}
