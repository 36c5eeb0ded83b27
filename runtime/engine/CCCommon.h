#pragma once

namespace cocos2d {

// The engine log: one line on the device's log (foundation::Log).
void CCLog(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));

}  // namespace cocos2d

// Debug-only engine diagnostics; release builds, like ours, leave them out.
#if defined(COCOS2D_DEBUG) && COCOS2D_DEBUG > 0
#define CCLOG(...) ::cocos2d::CCLog(__VA_ARGS__)
#else
#define CCLOG(...) \
    do {           \
    } while (0)
#endif
#define CCLOGINFO(...) CCLOG(__VA_ARGS__)
#define CCLOGWARN(...) CCLOG(__VA_ARGS__)
#define CCLOGERROR(...) ::cocos2d::CCLog(__VA_ARGS__)
