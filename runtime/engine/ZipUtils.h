#pragma once

#include <array>

namespace cocos2d {

// The engine's archive helpers; here only the key of encrypted compressed textures (.pvr.ccz).
class ZipUtils {
public:
    // Trace "ZipUtils.ccSetPvrEncryptionKey" (the key itself is never traced or logged).
    static void ccSetPvrEncryptionKey(unsigned int keyPart1, unsigned int keyPart2, unsigned int keyPart3,
                                      unsigned int keyPart4);
    // index 0..3; others are ignored (logged).
    static void ccSetPvrEncryptionKeyPart(int index, unsigned int value);

    static std::array<unsigned int, 4> pvrEncryptionKey();
    static void resetForTesting();
};

}  // namespace cocos2d
