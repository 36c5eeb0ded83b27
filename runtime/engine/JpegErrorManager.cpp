/*
 * Starts from libjpeg's default handlers, then replaces two so that fatal errors longjmp out and
 * messages are dropped.
 */
#include "JpegErrorManager.h"

namespace cocos2d {

namespace {

void jpegErrorExit(j_common_ptr info) {
    // The cast relies on `base` staying the first member, at the struct's own address.
    std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->escape, 1);
}

void jpegSilence(j_common_ptr, int) {}

}  // namespace

jpeg_error_mgr* JpegErrorManager::install() {
    jpeg_std_error(&base);
    base.error_exit = jpegErrorExit;
    base.emit_message = jpegSilence;
    return &base;
}

}  // namespace cocos2d
