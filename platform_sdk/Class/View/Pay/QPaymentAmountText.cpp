#include "platform_sdk/Class/View/Pay/QPaymentAmountText.h"

#include "platform_sdk/Class/View/Pay/QPaymentOrder.h"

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
    // The session keeps the amount in single precision: take only amounts whose fen come out
    // of it exactly.
    const std::optional<int> fen = QPaymentOrder::fenFromYuan(static_cast<float>(yuan));
    if (!fen || *fen != yuan * 100) {
        return std::nullopt;
    }
    return yuan;
}
