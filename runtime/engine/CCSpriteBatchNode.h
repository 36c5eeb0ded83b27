#pragma once

#include "CCNode.h"
#include "CCProtocols.h"

namespace cocos2d {

class CCGLProgram;
class CCTexture2D;

// Sprites of one texture drawn in one call: its sprite children don't draw themselves; the batch
// draws all their quads (in its own space) as one list of triangles with its texture.
class CCSpriteBatchNode : public CCNode, public CCTextureProtocol {
public:
    CCSpriteBatchNode();
    ~CCSpriteBatchNode() override;

    static CCSpriteBatchNode* create(const char* fileImage, unsigned int capacity = 29);
    static CCSpriteBatchNode* createWithTexture(CCTexture2D* tex, unsigned int capacity = 29);
    bool init() override;
    // A null texture makes a batch that draws nothing.
    bool initWithTexture(CCTexture2D* tex, unsigned int capacity);
    bool initWithFile(const char* fileImage, unsigned int capacity);

    CCTexture2D* getTexture() override { return m_pobTexture; }
    void setTexture(CCTexture2D* texture) override;
    void setBlendFunc(ccBlendFunc blendFunc) override { m_blendFunc = blendFunc; }
    ccBlendFunc getBlendFunc() override { return m_blendFunc; }

    using CCNode::addChild;
    void addChild(CCNode* child, int zOrder, int tag) override;
    void removeChild(CCNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    CCGLProgram* getShaderProgram() const { return m_pShaderProgram; }
    void draw() override;

protected:
    CCTexture2D* m_pobTexture = nullptr;
    ccBlendFunc m_blendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
    CCGLProgram* m_pShaderProgram = nullptr;
};

}  // namespace cocos2d
