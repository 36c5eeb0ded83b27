#pragma once

namespace cocos2d {

// Puts the engine's graphics back to their first state, for tests: the sprite-frame, texture,
// bitmap-font and shader caches purged (their GL objects deleted), the default alpha pixel format
// and the draw colour back to their defaults, the binding cache forgotten, and the GL recorder
// without objects, state or records. The content scale factor is the director's and is left as
// it is.
void resetGraphicsForTesting();

}  // namespace cocos2d
