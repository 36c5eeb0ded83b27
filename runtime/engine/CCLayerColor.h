#pragma once

#include "CCLayer.h"
#include "ccTypes.h"

namespace cocos2d {

// A layer filled with one colour. Nothing is rendered here; draw() counts its calls and keeps the
// colour it would have filled with, for tests.
class CCLayerColor : public CCLayer {
public:
    CCLayerColor();

    static CCLayerColor* create();
    static CCLayerColor* create(const ccColor4B& color);
    static CCLayerColor* create(const ccColor4B& color, float width, float height);
    bool init() override;
    // Without a size the layer covers the window.
    virtual bool initWithColor(const ccColor4B& color);
    virtual bool initWithColor(const ccColor4B& color, float width, float height);

    virtual void setColor(const ccColor3B& color) { m_tColor = color; }
    virtual const ccColor3B& getColor() const { return m_tColor; }
    virtual void setOpacity(GLubyte opacity) { m_cOpacity = opacity; }
    virtual GLubyte getOpacity() const { return m_cOpacity; }
    virtual void setBlendFunc(ccBlendFunc blendFunc) { m_tBlendFunc = blendFunc; }
    virtual ccBlendFunc getBlendFunc() const { return m_tBlendFunc; }

    virtual void changeWidth(float width);
    virtual void changeHeight(float height);
    virtual void changeWidthAndHeight(float width, float height);

    void draw() override;
    unsigned int getDrawCount() const { return m_uDrawCount; }
    // The colour and opacity of the last draw.
    ccColor4B getLastDrawnColor() const { return m_lastDrawnColor; }

private:
    ccColor3B m_tColor = {0, 0, 0};
    GLubyte m_cOpacity = 0;
    ccBlendFunc m_tBlendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
    unsigned int m_uDrawCount = 0;
    ccColor4B m_lastDrawnColor = {0, 0, 0, 0};
};

}  // namespace cocos2d
