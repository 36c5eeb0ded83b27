/*
 * Draws the visible sprites among a batch's direct children with a single glDrawElements call.
 * Adding and removing children keeps each sprite's batch pointer in step with its parent, which
 * hands the sprite's drawing over to the batch. At draw time each quad is moved into the batch's
 * space, gathered into one vertex list and one index list, and submitted with the batch's own
 * texture, blend function and shader program. The batch holds one reference to its texture and one
 * to its program until it is destroyed.
 */
#include "CCSpriteBatchNode.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "CCArray.h"
#include "CCDrawSetup.h"
#include "CCGLProgram.h"
#include "CCShaderCache.h"
#include "CCSprite.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"
#include "GLStateRecorder.h"
#include "ccGLStateCache.h"

namespace cocos2d {

CCSpriteBatchNode::CCSpriteBatchNode() = default;

CCSpriteBatchNode::~CCSpriteBatchNode() {
    if (m_pobTexture != nullptr) {
        m_pobTexture->release();
    }
    if (m_pShaderProgram != nullptr) {
        m_pShaderProgram->release();
    }
}

// Returns an autoreleased batch, so a caller that wants to keep it must retain it or add it to a
// parent. A batch whose init failed has not been handed to the autorelease pool, which is why it
// can be deleted directly.
CCSpriteBatchNode* CCSpriteBatchNode::create(const char* fileImage, unsigned int capacity) {
    auto* batch = new CCSpriteBatchNode();
    if (batch->initWithFile(fileImage, capacity)) {
        batch->autorelease();
        return batch;
    }
    delete batch;
    return nullptr;
}

CCSpriteBatchNode* CCSpriteBatchNode::createWithTexture(CCTexture2D* tex, unsigned int capacity) {
    auto* batch = new CCSpriteBatchNode();
    if (batch->initWithTexture(tex, capacity)) {
        batch->autorelease();
        return batch;
    }
    delete batch;
    return nullptr;
}

bool CCSpriteBatchNode::init() {
    return initWithTexture(nullptr, 0);
}

bool CCSpriteBatchNode::initWithTexture(CCTexture2D* tex, unsigned int capacity) {
    if (!CCNode::init()) {
        return false;
    }
    setTexture(tex);
    // A program taken by an earlier init is kept, so running init again doesn't retain it twice.
    if (m_pShaderProgram == nullptr) {
        m_pShaderProgram = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor);
        if (m_pShaderProgram != nullptr) {
            m_pShaderProgram->retain();
        }
    }
    return true;
}

bool CCSpriteBatchNode::initWithFile(const char* fileImage, unsigned int capacity) {
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(fileImage);
    if (texture == nullptr) {
        return false;
    }
    return initWithTexture(texture, capacity);
}

// A change of texture also resets the blend function, so a custom setBlendFunc has to come after
// this call. Passing the texture already held changes nothing; a new batch given null therefore
// keeps its initial blend function.
void CCSpriteBatchNode::setTexture(CCTexture2D* texture) {
    if (texture == m_pobTexture) {
        return;
    }
    if (texture != nullptr) {
        texture->retain();
    }
    if (m_pobTexture != nullptr) {
        m_pobTexture->release();
    }
    m_pobTexture = texture;
    if (m_pobTexture == nullptr || !m_pobTexture->hasPremultipliedAlpha()) {
        m_blendFunc = ccBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    } else {
        m_blendFunc = ccBlendFunc{CC_BLEND_SRC, CC_BLEND_DST};
    }
}

void CCSpriteBatchNode::addChild(CCNode* child, int zOrder, int tag) {
    // The child count shows whether the base class took the child; a sprite it didn't take keeps
    // the batch pointer it had.
    const unsigned int before = getChildrenCount();
    CCNode::addChild(child, zOrder, tag);
    if (getChildrenCount() > before) {
        if (auto* sprite = dynamic_cast<CCSprite*>(child)) {
            sprite->setBatchNode(this);
        }
    }
}

void CCSpriteBatchNode::removeChild(CCNode* child, bool cleanup) {
    // The parent check keeps a sprite that belongs to another batch from losing its pointer. The
    // pointer is cleared before the base call because that call may drop the last reference to the
    // child.
    if (child != nullptr && child->getParent() == this) {
        if (auto* sprite = dynamic_cast<CCSprite*>(child)) {
            sprite->setBatchNode(nullptr);
        }
    }
    CCNode::removeChild(child, cleanup);
}

void CCSpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
    // The pointers are cleared while the children are still held, so sprites retained elsewhere
    // can draw themselves again afterwards.
    if (CCArray* children = getChildren()) {
        for (CCObject* object : *children) {
            if (auto* sprite = dynamic_cast<CCSprite*>(object)) {
                sprite->setBatchNode(nullptr);
            }
        }
    }
    CCNode::removeAllChildrenWithCleanup(cleanup);
}

void CCSpriteBatchNode::draw() {
    CCArray* children = getChildren();
    if (children == nullptr || children->count() == 0) {
        return;
    }
    // The visible sprites' quads in the batch's space, in child order.
    std::vector<ccV3F_C4B_T2F> vertices;
    std::vector<GLushort> indices;
    for (CCObject* object : *children) {
        auto* sprite = dynamic_cast<CCSprite*>(object);
        if (sprite == nullptr || !sprite->isVisible()) {
            continue;
        }
        const CCAffineTransform toBatch = sprite->nodeToParentTransform();
        const ccV3F_C4B_T2F_Quad& quad = sprite->getQuad();
        // Index of this sprite's first vertex: 0 for the first visible sprite, 4 for the second.
        // Skipped children use up no vertices.
        const auto first = static_cast<GLushort>(vertices.size());
        // Each corner is a copy, so the sprite's own quad stays in its local space and can be
        // transformed afresh next time. Only x and y are changed.
        for (ccV3F_C4B_T2F corner : {quad.tl, quad.bl, quad.tr, quad.br}) {
            const CCPoint at =
                CCPointApplyAffineTransform(CCPoint(corner.vertices.x, corner.vertices.y), toBatch);
            corner.vertices.x = at.x;
            corner.vertices.y = at.y;
            vertices.push_back(corner);
        }
        // Two triangles share the bl-tr edge: tl, bl, tr and br, tr, bl. For the second sprite the
        // indices are 4, 5, 6, 7, 6, 5.
        for (GLushort index : {0, 1, 2, 3, 2, 1}) {
            indices.push_back(static_cast<GLushort>(first + index));
        }
    }
    if (indices.empty()) {
        return;
    }
    CC_NODE_DRAW_SETUP();
    ccGLBlendFunc(m_blendFunc.src, m_blendFunc.dst);
    ccGLBindTexture2D(m_pobTexture != nullptr ? m_pobTexture->getName() : 0);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
    constexpr GLsizei stride = sizeof(ccV3F_C4B_T2F);
    const auto* base = reinterpret_cast<const unsigned char*>(vertices.data());
    // The attribute pointers lead straight into the vertex vector, so it must not grow between
    // here and the draw call.
    glVertexAttribPointer(kCCVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(ccV3F_C4B_T2F, vertices));
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(ccV3F_C4B_T2F, texCoords));
    glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          base + offsetof(ccV3F_C4B_T2F, colors));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, indices.data());
}

}  // namespace cocos2d
