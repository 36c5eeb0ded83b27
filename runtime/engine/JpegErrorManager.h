#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace cocos2d {

// libjpeg's error handling for the engine: an error jumps back to `escape` instead of ending the
// process, and warnings are not printed. The caller sets the jump with setjmp(escape) and keeps
// only trivially destructible objects alive in that frame.
struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf escape;

    // Makes this the error manager of a compressor or decompressor about to be created.
    jpeg_error_mgr* install();
};

}  // namespace cocos2d
