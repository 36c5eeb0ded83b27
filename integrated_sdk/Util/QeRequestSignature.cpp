/*
 * Derives key and sign in two digest steps. The second hashes the hex text of the first, so key
 * must be complete before sign: "100" and "ab" give key = md5("100ab").
 */
#include "integrated_sdk/Util/QeRequestSignature.h"

#include "integrated_sdk/Util/QeUtil.h"

QeRequestSignature QeRequestSignature::make(const std::string& timeText, const std::string& randomText,
                                            const std::string& salt) {
    QeRequestSignature signature;
    signature.key = QeUtil::md5(timeText + randomText);
    signature.sign = QeUtil::md5(signature.key + salt);
    return signature;
}

QeRequestSignature QeRequestSignature::makeNow(const std::string& salt) {
    return make(QeUtil::timeString(), QeUtil::randomNumber(10), salt);
}
