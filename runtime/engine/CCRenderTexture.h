#pragma once

#include "CCNode.h"
#include "CCTexture2D.h"

namespace cocos2d {

class CCSprite;

// A texture drawn into: what is visited between begin() and end() draws into its frame buffer
// (the GL recorder's draws carry its frame buffer's name). Its sprite, a child flipped upside
// down as GL's texture rows run, shows the result.
class CCRenderTexture : public CCNode {
public:
    CCRenderTexture();
    ~CCRenderTexture() override;

    // Sizes in points; null for a size of 0 or less or past the maximum texture size.
    static CCRenderTexture* create(int w, int h,
                                   CCTexture2DPixelFormat eFormat = kCCTexture2DPixelFormat_RGBA8888);
    bool initWithWidthAndHeight(int w, int h, CCTexture2DPixelFormat eFormat);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    // Outside a begin/end pair it clears by itself.
    void clear(float r, float g, float b, float a);
    void end();

    CCSprite* getSprite() const { return m_pSprite; }
    void setSprite(CCSprite* sprite);
    GLuint getFramebuffer() const { return m_uFBO; }
    bool isDrawing() const { return m_bDrawing; }
    unsigned int getBeginCount() const { return m_uBeginCount; }

private:
    GLuint m_uFBO = 0;
    GLint m_nOldFBO = 0;
    GLint m_oldViewport[4] = {0, 0, 0, 0};
    CCTexture2D* m_pTexture = nullptr;
    CCSprite* m_pSprite = nullptr;
    bool m_bDrawing = false;
    unsigned int m_uBeginCount = 0;
};

}  // namespace cocos2d
