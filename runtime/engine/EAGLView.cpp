/*
 * Creates the GL view, remembers the latest one made by viewWithFrame, and passes touches on to
 * CCEGLView. The four touch callbacks differ only in the phase they give forwardTouches, which
 * converts points to pixels and picks the matching handler. The shared view is held by a weak
 * pointer, so remembering it doesn't keep it alive.
 */
#include "EAGLView.h"

#include "CCEGLView.h"
#include "runtime/uikit/UIScreen.h"

namespace cocos2d {

namespace {

// The last view created; the window hierarchy owns it.
std::weak_ptr<EAGLView> sharedView;

}  // namespace

// Only a view made here becomes the shared one; calling the constructor directly leaves sharedView
// as it was. The caller must keep the returned pointer, or the view dies at once.
std::shared_ptr<EAGLView> EAGLView::viewWithFrame(uikit::CGRect frame, const std::string& pixelFormat,
                                                  unsigned int depthFormat, bool preserveBackbuffer,
                                                  void* sharegroup, bool multiSampling,
                                                  unsigned int numberOfSamples) {
    EAGLViewParameters parameters;
    parameters.frame = frame;
    parameters.pixelFormat = pixelFormat;
    parameters.depthFormat = depthFormat;
    parameters.preserveBackbuffer = preserveBackbuffer;
    parameters.sharegroup = sharegroup;
    parameters.multiSampling = multiSampling;
    parameters.numberOfSamples = numberOfSamples;
    auto view = std::make_shared<EAGLView>(parameters);
    sharedView = view;
    return view;
}

// The temporary lock ends with this call, so the raw pointer doesn't extend the view's life.
EAGLView* EAGLView::sharedEGLView() {
    return sharedView.lock().get();
}

EAGLView::EAGLView(const EAGLViewParameters& parameters)
    : uikit::UIView(parameters.frame), m_parameters(parameters) {
    setContentScaleFactor(uikit::UIScreen::mainScreen().scale());
}

EAGLView::~EAGLView() = default;

// Bounds are in points: 320 points at a scale factor of 2 give 640 pixels.
float EAGLView::getWidth() const {
    return static_cast<float>(bounds().size.width * contentScaleFactor());
}

float EAGLView::getHeight() const {
    return static_cast<float>(bounds().size.height * contentScaleFactor());
}

void EAGLView::touchesBegan(const std::vector<uikit::UITouch>& touches) {
    forwardTouches(Phase::Began, touches);
}

void EAGLView::touchesMoved(const std::vector<uikit::UITouch>& touches) {
    forwardTouches(Phase::Moved, touches);
}

void EAGLView::touchesEnded(const std::vector<uikit::UITouch>& touches) {
    forwardTouches(Phase::Ended, touches);
}

void EAGLView::touchesCancelled(const std::vector<uikit::UITouch>& touches) {
    forwardTouches(Phase::Cancelled, touches);
}

void EAGLView::forwardTouches(Phase phase, const std::vector<uikit::UITouch>& touches) {
    if (touches.empty()) {
        return;
    }
    // Three parallel arrays, as the handlers take them: the same index means the same finger in
    // each. With a scale of 2, a touch at (10, 20) is passed on as (20, 40).
    std::vector<int> ids;
    std::vector<float> xs;
    std::vector<float> ys;
    const double scale = contentScaleFactor();
    for (const uikit::UITouch& touch : touches) {
        // The device hands the address of its touch object as the finger's id, cut to an int.
        ids.push_back(static_cast<int>(touch.identifier));
        xs.push_back(static_cast<float>(touch.location.x * scale));
        ys.push_back(static_cast<float>(touch.location.y * scale));
    }
    // The arrays are local, so their pointers are good only during the handler call.
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    const int count = static_cast<int>(ids.size());
    switch (phase) {
        case Phase::Began:
            view->handleTouchesBegin(count, ids.data(), xs.data(), ys.data());
            break;
        case Phase::Moved:
            view->handleTouchesMove(count, ids.data(), xs.data(), ys.data());
            break;
        case Phase::Ended:
            view->handleTouchesEnd(count, ids.data(), xs.data(), ys.data());
            break;
        case Phase::Cancelled:
            view->handleTouchesCancel(count, ids.data(), xs.data(), ys.data());
            break;
    }
}

}  // namespace cocos2d
