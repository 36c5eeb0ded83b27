#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/uikit/CGGeometry.h"
#include "runtime/uikit/UITouch.h"
#include "runtime/uikit/UIView.h"

namespace cocos2d {

// Pixel format names and depth formats of the GL view.
inline const std::string kEAGLColorFormatRGBA8 = "kEAGLColorFormatRGBA8";
inline const std::string kEAGLColorFormatRGB565 = "kEAGLColorFormatRGB565";
inline constexpr unsigned int GL_DEPTH_COMPONENT16_OES = 0x81A5;
inline constexpr unsigned int GL_DEPTH_COMPONENT24_OES = 0x81A6;
inline constexpr unsigned int GL_DEPTH24_STENCIL8_OES = 0x88F0;

// What the view was created with, for tests.
struct EAGLViewParameters {
    uikit::CGRect frame;
    std::string pixelFormat;
    unsigned int depthFormat = 0;
    bool preserveBackbuffer = false;
    void* sharegroup = nullptr;
    bool multiSampling = false;
    unsigned int numberOfSamples = 0;
};

// The device's OpenGL ES view. The view created last is the shared one; it takes the main
// screen's scale as its content scale factor, as the device's GL view does, and hands the touches
// it receives to the engine's GL view in pixels (points times the content scale factor).
class EAGLView : public uikit::UIView {
public:
    static std::shared_ptr<EAGLView> viewWithFrame(uikit::CGRect frame, const std::string& pixelFormat,
                                                   unsigned int depthFormat, bool preserveBackbuffer,
                                                   void* sharegroup, bool multiSampling,
                                                   unsigned int numberOfSamples);
    // The shared view, or null when none is alive.
    static EAGLView* sharedEGLView();

    explicit EAGLView(const EAGLViewParameters& parameters);
    ~EAGLView() override;

    const EAGLViewParameters& creationParameters() const { return m_parameters; }
    // The view's size in pixels.
    float getWidth() const;
    float getHeight() const;

    void touchesBegan(const std::vector<uikit::UITouch>& touches) override;
    void touchesMoved(const std::vector<uikit::UITouch>& touches) override;
    void touchesEnded(const std::vector<uikit::UITouch>& touches) override;
    void touchesCancelled(const std::vector<uikit::UITouch>& touches) override;

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    void forwardTouches(Phase phase, const std::vector<uikit::UITouch>& touches);

    EAGLViewParameters m_parameters;
};

}  // namespace cocos2d
