#pragma once

#include "CCGL.h"
#include "ccTypes.h"

namespace cocos2d {

class CCTexture2D;

// A node with a colour and an opacity: sprites, labels, menu items. Colour and opacity actions
// (fades, tints) act only on nodes that offer this.
class CCRGBAProtocol {
public:
    virtual ~CCRGBAProtocol() = default;

    virtual void setColor(const ccColor3B& color) = 0;
    virtual const ccColor3B& getColor() = 0;
    // The colour as drawn: for a node that cascades, its own colour tinted by its parent's.
    virtual const ccColor3B& getDisplayedColor() = 0;
    virtual void setOpacity(GLubyte opacity) = 0;
    virtual GLubyte getOpacity() = 0;
    virtual GLubyte getDisplayedOpacity() = 0;
    // With premultiplied textures the opacity also scales the colour channels.
    virtual void setOpacityModifyRGB(bool value) = 0;
    virtual bool isOpacityModifyRGB() = 0;
};

// A node drawn with a blending function.
class CCBlendProtocol {
public:
    virtual ~CCBlendProtocol() = default;

    virtual void setBlendFunc(ccBlendFunc blendFunc) = 0;
    virtual ccBlendFunc getBlendFunc() = 0;
};

// A node drawn with one texture.
class CCTextureProtocol : public CCBlendProtocol {
public:
    virtual CCTexture2D* getTexture() = 0;
    virtual void setTexture(CCTexture2D* texture) = 0;
};

// A node showing a text.
class CCLabelProtocol {
public:
    virtual ~CCLabelProtocol() = default;

    virtual void setString(const char* label) = 0;
    virtual const char* getString() = 0;
};

}  // namespace cocos2d
