#pragma once

#include "CCNode.h"
#include "CCProtocols.h"
#include "ccTypes.h"
#include "ccVertexTypes.h"

namespace cocos2d {

class CCGLProgram;
class CCSpriteBatchNode;
class CCSpriteFrame;
class CCTexture2D;

// A textured rectangle: a texture (or none), the rectangle of it shown (points), colour and
// opacity, flips, and a blending function that follows the texture (premultiplied alpha blends
// with ONE, ONE_MINUS_SRC_ALPHA; other textures with SRC_ALPHA, ONE_MINUS_SRC_ALPHA).
//
// draw() sets the node's world transform as the model-view and draws the quad as one triangle
// strip through the GL recorder, with the texture bound through the binding cache.
class CCSprite : public CCNode, public CCRGBAProtocol, public CCTextureProtocol {
public:
    CCSprite();
    ~CCSprite() override;

    static CCSprite* create();
    // Null when the file can't be made into a texture.
    static CCSprite* create(const char* pszFileName);
    static CCSprite* create(const char* pszFileName, const CCRect& rect);
    static CCSprite* createWithTexture(CCTexture2D* pTexture);
    static CCSprite* createWithTexture(CCTexture2D* pTexture, const CCRect& rect);
    static CCSprite* createWithSpriteFrame(CCSpriteFrame* pSpriteFrame);
    // Through the sprite frame cache; null for an unknown name.
    static CCSprite* createWithSpriteFrameName(const char* pszSpriteFrameName);

    bool init() override;
    // The rectangle is the whole texture (its content size); a null texture gives an empty sprite.
    virtual bool initWithTexture(CCTexture2D* pTexture);
    virtual bool initWithTexture(CCTexture2D* pTexture, const CCRect& rect);
    virtual bool initWithTexture(CCTexture2D* pTexture, const CCRect& rect, bool rotated);
    virtual bool initWithSpriteFrame(CCSpriteFrame* pSpriteFrame);
    virtual bool initWithSpriteFrameName(const char* pszSpriteFrameName);
    virtual bool initWithFile(const char* pszFilename);
    virtual bool initWithFile(const char* pszFilename, const CCRect& rect);

    // CCTextureProtocol. A new texture keeps the texture rectangle and content size.
    CCTexture2D* getTexture() override { return m_pobTexture; }
    void setTexture(CCTexture2D* texture) override;
    void setBlendFunc(ccBlendFunc blendFunc) override { m_sBlendFunc = blendFunc; }
    ccBlendFunc getBlendFunc() override { return m_sBlendFunc; }

    // The rectangle also becomes the content size.
    virtual void setTextureRect(const CCRect& rect);
    virtual void setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize);
    const CCRect& getTextureRect() const { return m_obRect; }
    bool isTextureRectRotated() const { return m_bRectRotated; }
    const CCPoint& getOffsetPosition() const { return m_obOffsetPosition; }

    // The frame's texture, rectangle, offset and original size. A null frame is ignored.
    virtual void setDisplayFrame(CCSpriteFrame* pNewFrame);
    virtual bool isFrameDisplayed(CCSpriteFrame* pFrame);
    // A new autoreleased frame of what the sprite shows now.
    virtual CCSpriteFrame* displayFrame();

    void setFlipX(bool bFlipX);
    bool isFlipX() const { return m_bFlipX; }
    void setFlipY(bool bFlipY);
    bool isFlipY() const { return m_bFlipY; }

    // CCRGBAProtocol. The displayed colour and opacity are the sprite's own.
    void setColor(const ccColor3B& color3) override;
    const ccColor3B& getColor() override { return m_sColor; }
    const ccColor3B& getDisplayedColor() override { return m_sColor; }
    void setOpacity(GLubyte opacity) override;
    GLubyte getOpacity() override { return m_nOpacity; }
    GLubyte getDisplayedOpacity() override { return m_nOpacity; }
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() override { return m_bOpacityModifyRGB; }

    // The program it draws with (the texture-and-colour program unless set); retained.
    virtual CCGLProgram* getShaderProgram() const { return m_pShaderProgram; }
    virtual void setShaderProgram(CCGLProgram* program);

    // A sprite in a batch node is drawn by its batch, not by itself.
    virtual void setBatchNode(CCSpriteBatchNode* pobSpriteBatchNode) { m_pobBatchNode = pobSpriteBatchNode; }
    virtual CCSpriteBatchNode* getBatchNode() const { return m_pobBatchNode; }

    const ccV3F_C4B_T2F_Quad& getQuad() const { return m_sQuad; }
    void draw() override;

protected:
    void updateColor();
    void updateBlendFunc();
    void setTextureCoords(const CCRect& rect);
    void setVertexRect(const CCRect& rect) { m_obRect = rect; }

    CCTexture2D* m_pobTexture = nullptr;
    CCSpriteBatchNode* m_pobBatchNode = nullptr;
    CCGLProgram* m_pShaderProgram = nullptr;
    ccBlendFunc m_sBlendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
    CCRect m_obRect;
    bool m_bRectRotated = false;
    CCPoint m_obOffsetPosition;
    CCPoint m_obUnflippedOffsetPositionFromCenter;
    ccV3F_C4B_T2F_Quad m_sQuad{};
    ccColor3B m_sColor = {255, 255, 255};
    GLubyte m_nOpacity = 255;
    bool m_bOpacityModifyRGB = false;
    bool m_bFlipX = false;
    bool m_bFlipY = false;
};

}  // namespace cocos2d
