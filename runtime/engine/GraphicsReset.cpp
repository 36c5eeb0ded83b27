#include "GraphicsReset.h"

#include "CCBMFontConfiguration.h"
#include "CCDrawingPrimitives.h"
#include "CCShaderCache.h"
#include "CCSpriteFrameCache.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"
#include "GLStateRecorder.h"
#include "ccGLStateCache.h"

namespace cocos2d {

void resetGraphicsForTesting() {
    // Frames hold textures and textures hold GL names: the caches go before the context.
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCTextureCache::purgeSharedTextureCache();
    FNTConfigRemoveCache();
    CCShaderCache::purgeSharedShaderCache();
    CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_Default);
    ccDrawFree();
    ccGLInvalidateStateCache();
    GLStateRecorder::shared().resetForTesting();
}

}  // namespace cocos2d
