/*
 * Maps between frame pixels and design points, and turns device fingers into engine touches.
 * setDesignResolutionSize derives the two scales and a centred viewport from the frame size; the
 * viewport, scissor, visible-area and touch conversions then work from those values. Each touch
 * handler converts its positions, updates the slot table and the finger-to-slot map together, and
 * passes the delegate one set for the whole batch. A slot holds a reference to its touch from
 * began until end, cancel or reset.
 */
#include "CCEGLView.h"

#include <algorithm>
#include <cmath>

#include "CCCommon.h"
#include "CCGL.h"
#include "CCSet.h"
#include "CCTouch.h"
#include "EAGLView.h"
#include "EGLTouchDelegate.h"

namespace cocos2d {

CCEGLView* CCEGLView::sharedOpenGLView() {
    // Never destroyed: the director and the EAGL view keep pointing at it for the process.
    static CCEGLView* const view = new CCEGLView();
    return view;
}

CCEGLView::~CCEGLView() {
    resetForTesting();
}

CCSize CCEGLView::getFrameSize() const {
    if (m_bFrameSizeFixed) {
        return m_obFixedFrameSize;
    }
    if (const EAGLView* view = EAGLView::sharedEGLView()) {
        return CCSize(view->getWidth(), view->getHeight());
    }
    return CCSizeZero;
}

void CCEGLView::setFrameSize(float width, float height) {
    m_obFixedFrameSize = CCSize(width, height);
    m_bFrameSizeFixed = true;
}

// Works from the frame size at the time of the call: a later setFrameSize leaves the scales and
// viewport as they are until this is called again. A rejected call changes nothing, because both
// checks come before the first assignment.
void CCEGLView::setDesignResolutionSize(float width, float height, ResolutionPolicy resolutionPolicy) {
    if (width == 0.0f || height == 0.0f) {
        CCLog("CCEGLView::setDesignResolutionSize: %g x %g ignored", width, height);
        return;
    }
    if (resolutionPolicy == kResolutionUnKnown) {
        CCLog("CCEGLView::setDesignResolutionSize: a resolution policy is needed");
        return;
    }
    const CCSize screen = getFrameSize();
    m_obDesignResolutionSize = CCSize(width, height);
    m_fScaleX = screen.width / width;
    m_fScaleY = screen.height / height;
    switch (resolutionPolicy) {
        case kResolutionNoBorder:
            // The larger scale covers the screen. For a 960 x 640 frame and a 480 x 400 design the
            // scales are 2 and 1.6; taking 2 gives a 960 x 800 viewport at (0, -80).
            m_fScaleX = m_fScaleY = std::max(m_fScaleX, m_fScaleY);
            break;
        case kResolutionShowAll:
            // The smaller scale keeps everything on screen. The same 960 x 640 frame and 480 x 400
            // design take 1.6, giving a 768 x 640 viewport at (96, 0).
            m_fScaleX = m_fScaleY = std::min(m_fScaleX, m_fScaleY);
            break;
        case kResolutionFixedHeight:
            m_fScaleX = m_fScaleY;
            // Rounded up so the design is not narrower than the screen. With a scale of 3 and a
            // screen 1000 wide, 333.3 becomes 334 and the viewport is 1002 wide, starting at -1.
            m_obDesignResolutionSize.width = std::ceil(screen.width / m_fScaleX);
            break;
        case kResolutionFixedWidth:
            m_fScaleY = m_fScaleX;
            m_obDesignResolutionSize.height = std::ceil(screen.height / m_fScaleY);
            break;
        default:
            break;
    }
    const float viewPortWidth = m_obDesignResolutionSize.width * m_fScaleX;
    const float viewPortHeight = m_obDesignResolutionSize.height * m_fScaleY;
    // Centres the viewport; its origin goes negative when the scaled design is larger than the
    // screen.
    m_obViewPortRect.setRect((screen.width - viewPortWidth) / 2, (screen.height - viewPortHeight) / 2,
                             viewPortWidth, viewPortHeight);
    m_eResolutionPolicy = resolutionPolicy;
}

CCSize CCEGLView::getDesignResolutionSize() const {
    return m_eResolutionPolicy == kResolutionUnKnown ? getFrameSize() : m_obDesignResolutionSize;
}

// Only the no-border policy cuts off part of the design, so only there does the visible size
// differ from the design size. A 960 x 640 frame at scale 2 shows 480 x 320 points.
CCSize CCEGLView::getVisibleSize() const {
    if (m_eResolutionPolicy == kResolutionNoBorder) {
        const CCSize screen = getFrameSize();
        return CCSize(screen.width / m_fScaleX, screen.height / m_fScaleY);
    }
    return getDesignResolutionSize();
}

CCPoint CCEGLView::getVisibleOrigin() const {
    if (m_eResolutionPolicy == kResolutionNoBorder) {
        const CCSize screen = getFrameSize();
        // Half of what is cut off lies on each side: a design 400 high with 320 visible starts at
        // y = 40.
        return CCPoint((m_obDesignResolutionSize.width - screen.width / m_fScaleX) / 2,
                       (m_obDesignResolutionSize.height - screen.height / m_fScaleY) / 2);
    }
    return CCPointZero;
}

void CCEGLView::setViewPortInPoints(float x, float y, float w, float h) {
    // The unrounded rectangle is kept, while GL gets whole pixels with the fractions cut off.
    m_lastViewPortInPixels = CCRect(x * m_fScaleX + m_obViewPortRect.origin.x,
                                    y * m_fScaleY + m_obViewPortRect.origin.y, w * m_fScaleX, h * m_fScaleY);
    glViewport(static_cast<GLint>(m_lastViewPortInPixels.origin.x),
               static_cast<GLint>(m_lastViewPortInPixels.origin.y),
               static_cast<GLsizei>(m_lastViewPortInPixels.size.width),
               static_cast<GLsizei>(m_lastViewPortInPixels.size.height));
}

void CCEGLView::setScissorInPoints(float x, float y, float w, float h) {
    // The float box is stored so that getScissorRect can undo this conversion without the
    // fractions that the integer casts drop for GL.
    m_lastScissorInPixels = CCRect(x * m_fScaleX + m_obViewPortRect.origin.x,
                                   y * m_fScaleY + m_obViewPortRect.origin.y, w * m_fScaleX, h * m_fScaleY);
    glScissor(static_cast<GLint>(m_lastScissorInPixels.origin.x),
              static_cast<GLint>(m_lastScissorInPixels.origin.y),
              static_cast<GLsizei>(m_lastScissorInPixels.size.width),
              static_cast<GLsizei>(m_lastScissorInPixels.size.height));
}

bool CCEGLView::isScissorEnabled() const {
    return glIsEnabled(GL_SCISSOR_TEST) != 0;
}

CCRect CCEGLView::getScissorRect() const {
    // The box last set, back in design points: clipping nodes nest by intersecting with it.
    return CCRect((m_lastScissorInPixels.origin.x - m_obViewPortRect.origin.x) / m_fScaleX,
                  (m_lastScissorInPixels.origin.y - m_obViewPortRect.origin.y) / m_fScaleY,
                  m_lastScissorInPixels.size.width / m_fScaleX,
                  m_lastScissorInPixels.size.height / m_fScaleY);
}

// Undoes the viewport offset before the scale, the reverse of setViewPortInPoints. With the
// viewport at (0, -80) and scale 2, pixel (100, 120) becomes (50, 100).
CCPoint CCEGLView::toDesignPoints(float x, float y) const {
    return CCPoint((x - m_obViewPortRect.origin.x) / m_fScaleX, (y - m_obViewPortRect.origin.y) / m_fScaleY);
}

// Takes the lowest free slot, so touch numbers are reused: with 0 and 1 down, lifting 0 gives the
// next finger 0 again. Returns -1 when all are taken.
int CCEGLView::unusedSlot() const {
    for (int slot = 0; slot < kMaxTouches; ++slot) {
        if (m_touchSlots[slot] == nullptr) {
            return slot;
        }
    }
    return -1;
}

void CCEGLView::handleTouchesBegin(int num, int ids[], float xs[], float ys[]) {
    CCSet touches;
    for (int i = 0; i < num; ++i) {
        // A finger that is already down keeps its touch; a second began for it would otherwise
        // take another slot and orphan the first.
        if (m_slotOfDeviceTouch.count(ids[i]) != 0) {
            continue;
        }
        const int slot = unusedSlot();
        if (slot < 0) {
            CCLog("CCEGLView: more than %d touches, touch %d ignored", kMaxTouches, ids[i]);
            continue;
        }
        auto* touch = new CCTouch();
        const CCPoint point = toDesignPoints(xs[i], ys[i]);
        touch->setTouchInfo(slot, point.x, point.y);
        // The slot takes over the reference from new; it is released when the touch ends or is
        // cancelled, or on reset.
        m_touchSlots[slot] = touch;
        m_slotOfDeviceTouch[ids[i]] = slot;
        touches.addObject(touch);
    }
    // Without a delegate the touch is still tracked, so one set later receives the moves and the
    // end of a finger already down.
    if (touches.count() > 0 && m_pDelegate != nullptr) {
        m_pDelegate->touchesBegan(&touches, nullptr);
    }
}

void CCEGLView::handleTouchesMove(int num, int ids[], float xs[], float ys[]) {
    CCSet touches;
    for (int i = 0; i < num; ++i) {
        const auto found = m_slotOfDeviceTouch.find(ids[i]);
        if (found == m_slotOfDeviceTouch.end()) {
            CCLog("CCEGLView: moved touch %d never began", ids[i]);
            continue;
        }
        CCTouch* touch = m_touchSlots[found->second];
        const CCPoint point = toDesignPoints(xs[i], ys[i]);
        // The same touch object is updated under the same number, so the delegate can follow a
        // finger by either.
        touch->setTouchInfo(found->second, point.x, point.y);
        touches.addObject(touch);
    }
    if (touches.count() > 0 && m_pDelegate != nullptr) {
        m_pDelegate->touchesMoved(&touches, nullptr);
    }
}

void CCEGLView::handleTouchesEnd(int num, int ids[], float xs[], float ys[]) {
    handleTouchesEndOrCancel(EndPhase::Ended, num, ids, xs, ys);
}

void CCEGLView::handleTouchesCancel(int num, int ids[], float xs[], float ys[]) {
    handleTouchesEndOrCancel(EndPhase::Cancelled, num, ids, xs, ys);
}

// Ending and cancelling share the whole bookkeeping and differ only in the delegate method called.
// Slots and map entries are cleared before the delivery, and also when there is no delegate.
void CCEGLView::handleTouchesEndOrCancel(EndPhase phase, int num, int ids[], float xs[], float ys[]) {
    CCSet touches;
    for (int i = 0; i < num; ++i) {
        const auto found = m_slotOfDeviceTouch.find(ids[i]);
        if (found == m_slotOfDeviceTouch.end()) {
            CCLog("CCEGLView: ended touch %d never began", ids[i]);
            continue;
        }
        const int slot = found->second;
        CCTouch* touch = m_touchSlots[slot];
        const CCPoint point = toDesignPoints(xs[i], ys[i]);
        touch->setTouchInfo(slot, point.x, point.y);
        // The set keeps the touch alive through the delivery; the slot is free for the next finger.
        touches.addObject(touch);
        touch->release();
        m_touchSlots[slot] = nullptr;
        m_slotOfDeviceTouch.erase(found);
    }
    if (touches.count() == 0 || m_pDelegate == nullptr) {
        return;
    }
    if (phase == EndPhase::Ended) {
        m_pDelegate->touchesEnded(&touches, nullptr);
    } else {
        m_pDelegate->touchesCancelled(&touches, nullptr);
    }
}

void CCEGLView::resetForTesting() {
    m_bFrameSizeFixed = false;
    m_obFixedFrameSize = CCSizeZero;
    m_obDesignResolutionSize = CCSizeZero;
    m_eResolutionPolicy = kResolutionUnKnown;
    m_fScaleX = 1.0f;
    m_fScaleY = 1.0f;
    m_obViewPortRect = CCRectZero;
    m_lastViewPortInPixels = CCRectZero;
    m_lastScissorInPixels = CCRectZero;
    // Touches still held are released without telling the delegate. Iterating by reference lets
    // the slot itself be nulled, so a second reset does not release them again.
    for (CCTouch*& touch : m_touchSlots) {
        if (touch != nullptr) {
            touch->release();
            touch = nullptr;
        }
    }
    m_slotOfDeviceTouch.clear();
}

}  // namespace cocos2d
