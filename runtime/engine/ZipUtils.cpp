/*
 * Holds one process-wide four-part texture key, zero until set, which can be replaced whole or one
 * part at a time and is read back as a copy.
 */
#include "ZipUtils.h"

#include "CCCommon.h"
#include "runtime/foundation/Trace.h"

namespace cocos2d {

namespace {

std::array<unsigned int, 4> pvrKey = {0, 0, 0, 0};

}  // namespace

void ZipUtils::ccSetPvrEncryptionKey(unsigned int keyPart1, unsigned int keyPart2, unsigned int keyPart3,
                                     unsigned int keyPart4) {
    foundation::Trace::record("ZipUtils.ccSetPvrEncryptionKey");
    pvrKey = {keyPart1, keyPart2, keyPart3, keyPart4};
}

void ZipUtils::ccSetPvrEncryptionKeyPart(int index, unsigned int value) {
    // The check has to come before the cast, which would turn a negative index into a huge one. A
    // rejected call leaves the key unchanged.
    if (index < 0 || index > 3) {
        CCLog("ZipUtils::ccSetPvrEncryptionKeyPart: key part %d does not exist", index);
        return;
    }
    pvrKey[static_cast<std::size_t>(index)] = value;
}

std::array<unsigned int, 4> ZipUtils::pvrEncryptionKey() {
    return pvrKey;
}

void ZipUtils::resetForTesting() {
    pvrKey = {0, 0, 0, 0};
}

}  // namespace cocos2d
