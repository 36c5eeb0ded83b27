/*
 * Records the node's world transform before the program is used and given its built-in uniforms; a
 * null program leaves just the transform.
 */
#include "CCDrawSetup.h"

#include "CCGLProgram.h"
#include "CCNode.h"
#include "GLStateRecorder.h"

namespace cocos2d {

void ccDrawSetupForNode(const CCNode* node, CCGLProgram* program) {
    GLStateRecorder::shared().setModelView(node->nodeToWorldTransform());
    if (program != nullptr) {
        program->use();
        program->setUniformsForBuiltins();
    }
}

}  // namespace cocos2d
