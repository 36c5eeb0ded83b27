#pragma once

#include "CCGeometry.h"
#include "CCObject.h"

namespace cocos2d {

// One finger on the screen. The GL view stores its position in view space (design points, origin
// at the top left); getLocation and its kin give GL space (origin at the bottom left), converted
// with the director's window size.
class CCTouch : public CCObject {
public:
    CCTouch() = default;

    // The touch's slot number while the finger is down (0 for the first finger).
    int getID() const { return m_nId; }

    CCPoint getLocation() const;
    CCPoint getPreviousLocation() const;
    CCPoint getStartLocation() const;
    // Current location minus previous location, in GL space.
    CCPoint getDelta() const;
    CCPoint getLocationInView() const { return m_point; }
    CCPoint getPreviousLocationInView() const { return m_prevPoint; }
    CCPoint getStartLocationInView() const { return m_startPoint; }

    // The GL view moves the touch: the old position becomes the previous one; the first position
    // given is kept as the start.
    void setTouchInfo(int id, float x, float y);

private:
    int m_nId = 0;
    bool m_startPointCaptured = false;
    CCPoint m_startPoint;
    CCPoint m_point;
    CCPoint m_prevPoint;
};

}  // namespace cocos2d
