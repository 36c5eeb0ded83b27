#include "CCScrollView.h"

#include <algorithm>

namespace cocos2d::extension {

CCScrollView* CCScrollView::create(const CCSize& size) {
    auto* view = new CCScrollView();
    if (!view->initWithViewSize(size)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool CCScrollView::initWithViewSize(const CCSize& size) {
    if (!CCLayer::init()) {
        return false;
    }
    m_tViewSize = size;
    setContentSize(size);
    return true;
}

void CCScrollView::setZoomScale(float scale) {
    // Limits set the wrong way round leave the scale at the minimum rather than failing.
    setScale(std::max(m_fMinScale, std::min(m_fMaxScale, scale)));
}

}  // namespace cocos2d::extension
