/*
 * Queries GL on every call and caches nothing, so a context must be current on the calling thread.
 */
#include "CCConfiguration.h"

#include "CCGL.h"

namespace cocos2d {

CCConfiguration* CCConfiguration::sharedConfiguration() {
    static CCConfiguration configuration;
    return &configuration;
}

int CCConfiguration::getMaxTextureSize() const {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

}  // namespace cocos2d
