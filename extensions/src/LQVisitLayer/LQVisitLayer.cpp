/*
 * Clips a layer's drawing with the GL scissor box. The visit reads the scissor state from GL
 * itself, narrows it to the layer's rectangle, lets CCLayerColor draw the subtree, then puts back
 * what it read, so nested clips need no shared record.
 */
#include "extensions/src/LQVisitLayer/LQVisitLayer.h"

#include <algorithm>
#include <cmath>

#include "CCEGLView.h"
#include "CCGL.h"

using namespace cocos2d;

LQVisitLayer* LQVisitLayer::create(const ccColor4B& color, float width, float height) {
    auto* layer = new LQVisitLayer();
    if (!layer->initWithColor(color, std::trunc(width), std::trunc(height))) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void LQVisitLayer::visit() {
    if (!isVisible()) {
        return;
    }
    const bool enclosingClip = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    GLint enclosingBox[4] = {0, 0, 0, 0};
    if (enclosingClip) {
        glGetIntegerv(GL_SCISSOR_BOX, enclosingBox);
    }

    glEnable(GL_SCISSOR_TEST);
    // A layer without a parent (the notification node, a root) is placed in the world already.
    const CCPoint origin =
        getParent() != nullptr ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    const CCSize& size = getContentSize();
    CCEGLView::sharedOpenGLView()->setScissorInPoints(origin.x, origin.y, size.width, size.height);
    if (enclosingClip) {
        // The box just set is read back so that both boxes are in GL's own units. With an
        // enclosing box from 100 to 300 and this one from 250 to 350, left is 250 and right 300, a
        // width of 50.
        GLint box[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_SCISSOR_BOX, box);
        const GLint left = std::max(box[0], enclosingBox[0]);
        const GLint bottom = std::max(box[1], enclosingBox[1]);
        const GLint right = std::min(box[0] + box[2], enclosingBox[0] + enclosingBox[2]);
        const GLint top = std::min(box[1] + box[3], enclosingBox[1] + enclosingBox[3]);
        // Boxes that don't overlap give a negative difference, which glScissor rejects, leaving
        // the wider box in force. Zero draws nothing instead.
        glScissor(left, bottom, std::max(0, right - left), std::max(0, top - bottom));
    }

    CCLayerColor::visit();

    if (enclosingClip) {
        glScissor(enclosingBox[0], enclosingBox[1], enclosingBox[2], enclosingBox[3]);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}
