#pragma once

#include <map>

#include "CCGeometry.h"

namespace cocos2d {

class CCTouch;
class EGLTouchDelegate;

enum ResolutionPolicy {
    // The design size fills the screen; the axes are scaled apart.
    kResolutionExactFit,
    // The design size covers the screen with one scale; parts of it fall off two edges.
    kResolutionNoBorder,
    // The whole design size shows with one scale; bars fill the rest (letter-box).
    kResolutionShowAll,
    // The design height fills the screen; the design width follows the screen's proportions.
    kResolutionFixedHeight,
    // The design width fills the screen; the design height follows the screen's proportions.
    kResolutionFixedWidth,
    kResolutionUnKnown,
};

// The engine's side of the GL view: frame size in pixels, design resolution and its scales and
// viewport, and the conversion of the device's touches into engine touches.
//
// The frame size is the shared EAGLView's bounds times its content scale factor (pixels), read
// when asked, unless setFrameSize fixed it. Until a design resolution is set, the design size is
// the frame size, the scales are 1 and the viewport is empty.
class CCEGLView {
public:
    static CCEGLView* sharedOpenGLView();

    bool isOpenGLReady() const { return true; }
    void end() {}
    void swapBuffers() {}

    CCSize getFrameSize() const;
    // Fixes the frame size (pixels) instead of following the EAGLView.
    void setFrameSize(float width, float height);

    // A zero width or height is ignored.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy resolutionPolicy);
    CCSize getDesignResolutionSize() const;
    ResolutionPolicy getResolutionPolicy() const { return m_eResolutionPolicy; }
    float getScaleX() const { return m_fScaleX; }
    float getScaleY() const { return m_fScaleY; }
    // In pixels of the frame.
    const CCRect& getViewPortRect() const { return m_obViewPortRect; }
    CCSize getVisibleSize() const;
    CCPoint getVisibleOrigin() const;

    // Rectangles in design points, turned into frame pixels and kept as the last ones set.
    void setViewPortInPoints(float x, float y, float w, float h);
    void setScissorInPoints(float x, float y, float w, float h);
    const CCRect& getLastViewPortInPixels() const { return m_lastViewPortInPixels; }
    const CCRect& getLastScissorInPixels() const { return m_lastScissorInPixels; }
    bool isScissorEnabled() const;
    // The scissor box last set through setScissorInPoints, in design points.
    CCRect getScissorRect() const;

    // Where touches go (the director's touch dispatcher); not owned, null drops them.
    void setTouchDelegate(EGLTouchDelegate* pDelegate) { m_pDelegate = pDelegate; }
    EGLTouchDelegate* getTouchDelegate() const { return m_pDelegate; }

    // The device's touches: ids of the device's fingers and positions in frame pixels (origin at
    // the top left). Each finger gets an engine touch, numbered by the first free slot of five,
    // from its began until its end or cancel; positions become design points through the
    // viewport and the scales. Fingers the view does not know (a move without a began, a sixth
    // finger) are left out; a phase with no touch left delivers nothing.
    void handleTouchesBegin(int num, int ids[], float xs[], float ys[]);
    void handleTouchesMove(int num, int ids[], float xs[], float ys[]);
    void handleTouchesEnd(int num, int ids[], float xs[], float ys[]);
    void handleTouchesCancel(int num, int ids[], float xs[], float ys[]);

    // Back to a fresh view: frame size following the EAGLView, no design resolution, no touches,
    // nothing recorded. The touch delegate is kept.
    void resetForTesting();

    static constexpr int kMaxTouches = 5;

private:
    CCEGLView() = default;
    ~CCEGLView();

    enum class EndPhase { Ended, Cancelled };
    void handleTouchesEndOrCancel(EndPhase phase, int num, int ids[], float xs[], float ys[]);
    CCPoint toDesignPoints(float x, float y) const;
    int unusedSlot() const;

    CCSize m_obFixedFrameSize;
    bool m_bFrameSizeFixed = false;
    // Set with the design resolution; the frame size stands in until then.
    CCSize m_obDesignResolutionSize;
    ResolutionPolicy m_eResolutionPolicy = kResolutionUnKnown;
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;
    CCRect m_obViewPortRect;
    CCRect m_lastViewPortInPixels;
    CCRect m_lastScissorInPixels;
    EGLTouchDelegate* m_pDelegate = nullptr;
    CCTouch* m_touchSlots[kMaxTouches] = {};
    // Device finger id to slot.
    std::map<int, int> m_slotOfDeviceTouch;
};

}  // namespace cocos2d
