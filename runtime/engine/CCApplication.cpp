/*
 * Registers the latest constructed application and starts the director's main loop if launching
 * succeeds.
 */
#include "CCApplication.h"

#include "CCDirector.h"
#include "runtime/foundation/Trace.h"

namespace cocos2d {

namespace {

CCApplication* sharedApplicationInstance = nullptr;

}  // namespace

CCApplication::CCApplication() {
    sharedApplicationInstance = this;
}

CCApplication::~CCApplication() {
    // An older application destroyed after a newer one was constructed must leave the newer
    // registration in place.
    if (sharedApplicationInstance == this) {
        sharedApplicationInstance = nullptr;
    }
}

CCApplication* CCApplication::sharedApplication() {
    return sharedApplicationInstance;
}

int CCApplication::run() {
    foundation::Trace::record("Application.run");
    if (applicationDidFinishLaunching()) {
        CCDirector::sharedDirector()->startMainLoop();
    }
    return 0;
}

}  // namespace cocos2d
