#pragma once

#include "CCCommon.h"

// The engine's namespace and memory helpers, as the engine's own code and the system's code use them.
#define NS_CC_BEGIN namespace cocos2d {
#define NS_CC_END }
#define USING_NS_CC using namespace cocos2d

#define CC_SAFE_DELETE(p) \
    do {                  \
        delete (p);       \
        (p) = nullptr;    \
    } while (0)
#define CC_SAFE_DELETE_ARRAY(p) \
    do {                        \
        delete[](p);            \
        (p) = nullptr;          \
    } while (0)
#define CC_SAFE_RELEASE(p)  \
    do {                    \
        if (p) {            \
            (p)->release(); \
        }                   \
    } while (0)
#define CC_SAFE_RELEASE_NULL(p) \
    do {                        \
        if (p) {                \
            (p)->release();     \
            (p) = nullptr;      \
        }                       \
    } while (0)
#define CC_SAFE_RETAIN(p)  \
    do {                   \
        if (p) {           \
            (p)->retain(); \
        }                  \
    } while (0)
#define CC_BREAK_IF(cond) \
    if (cond)             \
    break
#define CC_UNUSED_PARAM(unusedparam) (void)(unusedparam)

// A release build of the engine keeps no assertions; ours writes the failed condition to the log
// so that a misuse is seen without stopping the game.
#define CCAssert(cond, msg)                                           \
    do {                                                              \
        if (!(cond)) {                                                \
            ::cocos2d::CCLog("Assert failed: %s (%s)", (msg), #cond); \
        }                                                             \
    } while (0)

// The static factory every engine class offers: new, init, autorelease, or null when init fails.
#define CREATE_FUNC(__TYPE__)            \
    static __TYPE__* create() {          \
        __TYPE__* pRet = new __TYPE__(); \
        if (pRet->init()) {              \
            pRet->autorelease();         \
            return pRet;                 \
        }                                \
        delete pRet;                     \
        return nullptr;                  \
    }
