/*
 * Forwards script calls to engine objects, checking for null first, and adds the few steps the
 * engine calls need around them. The calls with more logic convert colours, swap the director's
 * notification node with its enter and exit, and post the log file over HTTP. The upload runs
 * synchronously on the calling thread and deletes the file only once the server has accepted it.
 * Script handlers passed in are released here when no engine object takes them over.
 */
#include "extensions/src/LQCommonFun/LQCommonFun.h"

#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "AssetsManager.h"
#include "CCAnimate.h"
#include "CCBAnimationManager.h"
#include "CCCallFunc.h"
#include "CCCommon.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCEditBox.h"
#include "CCFileUtils.h"
#include "CCLayer.h"
#include "CCParticleSystem.h"
#include "CCScene.h"
#include "CCScriptSupport.h"
#include "CCScrollView.h"
#include "CurlGlobal.h"
#include "ccGLStateCache.h"
#include "extensions/src/native_calls/ObjcCalls.h"
#include "runtime/foundation/BlockingTransferStop.h"
#include "runtime/foundation/HttpTransferOptions.h"

using namespace cocos2d;

namespace {

// Read by each upload when it starts, so a change applies from the next one.
long logUploadTimeoutSeconds = 30;

// Handler 0 stands for no handler. Without a script engine there is nothing to release it from.
void releaseHandler(int handler) {
    if (handler == 0) {
        return;
    }
    if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
        engine->removeScriptHandler(handler);
    }
}

// The reply is read and dropped: without a write function libcurl prints it to standard output.
// An answer past the limit fails the upload instead of holding the game until the time-out.
std::size_t discardReply(char*, std::size_t size, std::size_t count, void* limit) {
    const std::size_t bytes = size * count;
    // A returned count that differs from the bytes offered makes libcurl abort the transfer with a
    // write error, which is how the limit ends the upload.
    return static_cast<foundation::ReplyLimit*>(limit)->admit(bytes) ? bytes : 0;
}

// Valid units run from 0 to kCCMaxActiveTexture - 1. Negative units must be caught here, as the
// callers cast to GLuint and -1 would become a huge index.
bool validUnit(int unit) {
    if (unit < 0 || unit >= static_cast<int>(kCCMaxActiveTexture)) {
        CCLog("LQCommonFun: texture unit %d refused, the engine has %u", unit, kCCMaxActiveTexture);
        return false;
    }
    return true;
}

}  // namespace

void LQCommonFun::onEnter(CCNode* node) {
    if (node != nullptr) {
        node->onEnter();
    }
}

void LQCommonFun::onExit(CCNode* node) {
    if (node != nullptr) {
        node->onExit();
    }
}

std::string LQCommonFun::ccColorToHex(const ccColor3B& color) {
    char text[16];
    std::snprintf(text, sizeof text, "%06x", color.r * 65536 + color.g * 256 + color.b);
    return text;
}

ccColor3B LQCommonFun::hexToccColor(const char* text) {
    std::uint32_t value = 0;
    for (const char* c = text; c != nullptr && *c != '\0'; ++c) {
        const auto character = static_cast<std::uint32_t>(static_cast<unsigned char>(*c));
        // Setting bit 0x20 turns an upper-case letter into lower case: 'F' (70) becomes 102, and
        // 102 - 87 is 15.
        const std::uint32_t digit = (*c >= '0' && *c <= '9') ? character - '0' : (character | 0x20u) - 87u;
        // Earlier digits move up and fall off the top, so only the last six count for the colour:
        // "80ff8000" gives the same result as "ff8000".
        value = value * 16u + digit;
    }
    return ccc3(static_cast<GLubyte>((value >> 16) & 0xff), static_cast<GLubyte>((value >> 8) & 0xff),
                static_cast<GLubyte>(value & 0xff));
}

void LQCommonFun::setNotificationNode(CCNode* node) {
    CCDirector* director = CCDirector::sharedDirector();
    CCNode* previous = director->getNotificationNode();
    // A node left running would keep its touches and schedules while nothing draws it.
    if (previous != nullptr && previous != node) {
        // The director drops its reference when the node is replaced, which could destroy the old
        // node before onExit runs on it; the extra reference keeps it alive until then.
        previous->retain();
        director->setNotificationNode(node);
        if (previous->isRunning()) {
            previous->onExit();
        }
        previous->release();
    } else {
        director->setNotificationNode(node);
    }
    // The director only draws and stores the node. Entering it is what starts its schedules and
    // touches, and a second onEnter on a running node would register them twice.
    if (node != nullptr && !node->isRunning()) {
        node->onEnter();
    }
}

CCNode* LQCommonFun::getNotificationNode() {
    return CCDirector::sharedDirector()->getNotificationNode();
}

void LQCommonFun::setEdgeLayer(CCNode* node) {
    CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView();
    // Without a view there is no frame size to compare, and the layer is set.
    if (view != nullptr) {
        const CCSize frame = view->getFrameSize();
        if (frame.width == 640.0f && frame.height == 960.0f) {
            return;
        }
    }
    auto* layer = dynamic_cast<CCLayer*>(node);
    // A null node passes this check and clears the edge layer, while a non-null node of another
    // type leaves the current one as it is.
    if (node != nullptr && layer == nullptr) {
        CCLog("LQCommonFun:setEdgeLayer: the node is not a layer");
        return;
    }
    CCDirector::sharedDirector()->setEdgeLayer(layer);
}

void LQCommonFun::setEditBoxLabelVisible(extension::CCEditBox* editBox, bool visible) {
    if (editBox != nullptr) {
        editBox->setLabelVisible(visible);
    }
}

std::string LQCommonFun::logFilePath() {
    return CCFileUtils::sharedFileUtils()->getWritablePath() + "errorLog/vnh_log.txt";
}

void LQCommonFun::setLogUploadTimeoutSeconds(long seconds) {
    // libcurl reads a time-out of 0 as no limit, which would let an upload block forever, so zero
    // and negative values go back to 30.
    logUploadTimeoutSeconds = seconds > 0 ? seconds : 30;
}

bool LQCommonFun::uploadLogFile(const char* url) {
    const std::string path = logFilePath();
    std::error_code error;
    // The error_code overload keeps a missing file or folder from throwing; the call then just
    // returns false.
    if (!std::filesystem::is_regular_file(path, error) || url == nullptr) {
        return false;
    }
    ensureCurlGlobalInit();
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        CCLog("[ERROR]: upload error log");
        return false;
    }
    // An empty "Expect:" removes the header libcurl may add to larger posts, which would make it
    // wait for a 100 Continue before sending the body.
    curl_slist* headers = curl_slist_append(nullptr, "Expect:");
    curl_mime* form = curl_mime_init(curl);
    curl_mimepart* part = curl_mime_addpart(form);
    curl_mime_name(part, "ufile01");
    curl_mime_filedata(part, path.c_str());
    curl_mime_type(part, "application/octet-stream");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, form);
    curl_easy_setopt(curl, CURLOPT_URL, url);
    // Must outlive the transfer, since discardReply counts into it through the WRITEDATA pointer.
    foundation::ReplyLimit reply(foundation::HttpReplyLimits::apiReply);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discardReply);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    foundation::refuseDeclaredLengthAbove(curl, reply.maxBytes);
    // Keeps libcurl from using signals for its time-outs, which would be a hazard in a process
    // with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, logUploadTimeoutSeconds);
    // The script waits here on the main thread: a stop of the run cuts the upload short.
    const CURLcode result = foundation::BlockingTransferStop::perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // The form and the header list are only referenced by the handle, so they are freed after the
    // transfer has ended.
    curl_mime_free(form);
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
    if (result != CURLE_OK) {
        if (reply.ended(result)) {
            CCLog("[ERROR]: upload error log, %s", reply.errorText(result).c_str());
        } else {
            CCLog("[ERROR]: upload error log");
        }
        return false;
    }
    // A server that did not take the log has not got it: it stays for the next try.
    if (status < 200 || status > 299) {
        CCLog("[ERROR]: upload error log, the server answered %ld", status);
        return false;
    }
    // With the error_code overload a failed delete does not throw, and the result is still true
    // because the log was delivered.
    std::filesystem::remove(path, error);
    return true;
}

void LQCommonFun::openUrl(const char* url) {
    if (url != nullptr) {
        ObjcCalls::openUrl(url);
    }
}

CCAnimate* LQCommonFun::createAnimate(CCAnimation* animation, int frameHandler) {
    CCAnimate* animate = CCAnimate::create(animation, frameHandler);
    // No animate means no owner for the handler, so it would leak in the script engine if it were
    // not released.
    if (animate == nullptr) {
        releaseHandler(frameHandler);
    }
    return animate;
}

void LQCommonFun::setParticleTimeScale(CCParticleSystem* system, float scale) {
    if (system != nullptr) {
        system->setTimeScale(scale);
    }
}

void LQCommonFun::setCCBAnimationTimeScale(extension::CCBAnimationManager* manager, float scale) {
    if (manager != nullptr) {
        manager->setTimeScale(scale);
    }
}

void LQCommonFun::setCCBAnimationCompleteCallbackFunc(extension::CCBAnimationManager* manager, int handler) {
    if (manager == nullptr) {
        releaseHandler(handler);
        return;
    }
    // The callback is autoreleased; it lives on through the manager's reference, not through this
    // method.
    CCCallFunc* callback = CCCallFunc::create(ScriptHandler(handler));
    manager->setAnimationCompletedCallback(callback, callfunc_selector(CCCallFunc::execute));
}

void LQCommonFun::setScrollViewMinScale(extension::CCScrollView* view, float scale) {
    if (view != nullptr) {
        view->setMinScale(scale);
    }
}

void LQCommonFun::setScrollViewMaxScale(extension::CCScrollView* view, float scale) {
    if (view != nullptr) {
        view->setMaxScale(scale);
    }
}

void LQCommonFun::resetRegisterWithTouchDispatcher(CCNode* node, int priority, bool swallow) {
    if (node != nullptr) {
        node->resetRegisterWithTouchDispatcher(priority, swallow);
    }
}

void LQCommonFun::updateForSmallPackage(extension::AssetsManager* manager) {
    if (manager != nullptr) {
        manager->updateForSmallPackage();
    }
}

void LQCommonFun::ccGLBindTexture2DN(int unit, int name) {
    if (validUnit(unit)) {
        // The cocos2d:: prefix is needed: unqualified, the name would find this member first and
        // the method would call itself.
        cocos2d::ccGLBindTexture2DN(static_cast<GLuint>(unit), static_cast<GLuint>(name));
    }
}

void LQCommonFun::ccGLDeleteTextureN(int unit, int name) {
    if (validUnit(unit)) {
        cocos2d::ccGLDeleteTextureN(static_cast<GLuint>(unit), static_cast<GLuint>(name));
    }
}

void LQCommonFun::setIsCancellTouch(CCNode* node, bool cancel) {
    if (node != nullptr) {
        node->setIsCancellTouch(cancel);
    }
}

void LQCommonFun::setLoadingTime(CCScene* scene, bool loading) {
    if (scene != nullptr) {
        scene->setLoadingTime(loading);
    }
}
