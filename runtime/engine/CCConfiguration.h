#pragma once

namespace cocos2d {

// What the GL context supports, as the engine asks it at start-up.
class CCConfiguration {
public:
    static CCConfiguration* sharedConfiguration();

    // GL_MAX_TEXTURE_SIZE of the context.
    int getMaxTextureSize() const;

private:
    CCConfiguration() = default;
};

}  // namespace cocos2d
