#pragma once

namespace cocos2d {

// libcurl's global set-up, once for the process and never undone: cleaning it up while a worker
// is inside a transfer is not safe. Call it on the main thread before a worker starts.
void ensureCurlGlobalInit();

}  // namespace cocos2d
