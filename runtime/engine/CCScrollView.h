#pragma once

#include "CCGeometry.h"
#include "CCLayer.h"

namespace cocos2d::extension {

// A scrolling, zooming view. Only its zoom limits are here: the scale set with setZoomScale is
// kept between the minimum and the maximum.
class CCScrollView : public CCLayer {
public:
    static CCScrollView* create(const CCSize& size);
    bool initWithViewSize(const CCSize& size);

    const CCSize& getViewSize() const { return m_tViewSize; }

    float getMinScale() const { return m_fMinScale; }
    void setMinScale(float minScale) { m_fMinScale = minScale; }
    float getMaxScale() const { return m_fMaxScale; }
    void setMaxScale(float maxScale) { m_fMaxScale = maxScale; }

    float getZoomScale() const { return getScale(); }
    void setZoomScale(float scale);

private:
    CCSize m_tViewSize;
    float m_fMinScale = 1.0f;
    float m_fMaxScale = 1.0f;
};

}  // namespace cocos2d::extension
