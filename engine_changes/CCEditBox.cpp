/*
 * Builds an edit box in two steps, allocation and then initWithSize(), which creates the
 * implementation object; until that object exists, setLabelVisible() does nothing.
 */
#include "CCEditBox.h"

namespace cocos2d::extension {

CCEditBox* CCEditBox::create(const CCSize& size) {
    auto* editBox = new CCEditBox();
    if (!editBox->initWithSize(size)) {
        delete editBox;
        return nullptr;
    }
    editBox->autorelease();
    return editBox;
}

bool CCEditBox::initWithSize(const CCSize& size) {
    if (!CCNode::init()) {
        return false;
    }
    setContentSize(size);
    m_pEditBoxImpl = std::make_unique<CCEditBoxImpl>();
    return true;
}

void CCEditBox::setLabelVisible(bool visible) {
    if (m_pEditBoxImpl != nullptr) {
        m_pEditBoxImpl->setLabelVisible(visible);
    }
}

}  // namespace cocos2d::extension
