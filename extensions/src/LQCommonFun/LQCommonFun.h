#pragma once

#include <string>

#include "ccTypes.h"

namespace cocos2d {
class CCAnimate;
class CCAnimation;
class CCNode;
class CCParticleSystem;
class CCScene;
namespace extension {
class AssetsManager;
class CCBAnimationManager;
class CCEditBox;
class CCScrollView;
}  // namespace extension
}  // namespace cocos2d

// Small services the engine's own script bindings lack: colour texts, the director's
// notification node and edge layer, a node's enter and exit, the crash-log upload, URL opening,
// and thin calls of the engine's additions. A null object makes a call do nothing; a handler id
// given with a call that does nothing is released at once.
class LQCommonFun {
public:
    static void onEnter(cocos2d::CCNode* node);
    static void onExit(cocos2d::CCNode* node);

    // "%06x" of red, green, blue: (255, 128, 0) is "ff8000".
    static std::string ccColorToHex(const cocos2d::ccColor3B& color);
    // Every character is a hex digit ('0'-'9', else (c | 0x20) - 87, unchecked) shifted into a
    // 32-bit value; red, green and blue are its low three bytes. Null is black.
    static cocos2d::ccColor3B hexToccColor(const char* text);

    // The node the director draws over every scene, entered here. The node it replaces is
    // exited, and a node already running is not entered twice.
    static void setNotificationNode(cocos2d::CCNode* node);
    static cocos2d::CCNode* getNotificationNode();

    // The director's edge layer, except on a 640 x 960 screen, which has no bars to fill. A node
    // that is not a layer is ignored.
    static void setEdgeLayer(cocos2d::CCNode* node);

    static void setEditBoxLabelVisible(cocos2d::extension::CCEditBox* editBox, bool visible);

    // Posts <writable path>errorLog/vnh_log.txt as the multipart part "ufile01" to url and deletes
    // it after a 2xx reply; any other outcome keeps it for the next call. Blocks the caller for at
    // most the upload time-out. True when the log was delivered.
    static bool uploadLogFile(const char* url);
    static void setLogUploadTimeoutSeconds(long seconds);
    static std::string logFilePath();

    static void openUrl(const char* url);

    // The animate owns the handler; with no animation it is released here.
    static cocos2d::CCAnimate* createAnimate(cocos2d::CCAnimation* animation, int frameHandler);
    static void setParticleTimeScale(cocos2d::CCParticleSystem* system, float scale);
    static void setCCBAnimationTimeScale(cocos2d::extension::CCBAnimationManager* manager, float scale);
    // Installs a call-function action holding the handler as the manager's completion callback;
    // the action releases the handler when the manager lets it go.
    static void setCCBAnimationCompleteCallbackFunc(cocos2d::extension::CCBAnimationManager* manager,
                                                    int handler);
    static void setScrollViewMinScale(cocos2d::extension::CCScrollView* view, float scale);
    static void setScrollViewMaxScale(cocos2d::extension::CCScrollView* view, float scale);
    static void resetRegisterWithTouchDispatcher(cocos2d::CCNode* node, int priority, bool swallow);
    static void updateForSmallPackage(cocos2d::extension::AssetsManager* manager);
    // Through the engine's binding cache; a unit outside the cache's units is refused.
    static void ccGLBindTexture2DN(int unit, int name);
    static void ccGLDeleteTextureN(int unit, int name);
    static void setIsCancellTouch(cocos2d::CCNode* node, bool cancel);
    static void setLoadingTime(cocos2d::CCScene* scene, bool loading);
};
