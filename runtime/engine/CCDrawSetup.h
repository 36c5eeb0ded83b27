#pragma once

namespace cocos2d {

class CCGLProgram;
class CCNode;

// What every drawing node does before its GL calls: its world transform becomes the model-view,
// its program is used and given the built-in matrices.
void ccDrawSetupForNode(const CCNode* node, CCGLProgram* program);

}  // namespace cocos2d

#define CC_NODE_DRAW_SETUP() ::cocos2d::ccDrawSetupForNode(this, getShaderProgram())
