/*
 * Keeps up to three images as children of the item and switches between them by visibility. The
 * image setters go through replaceImage, which swaps the child and lets updateImagesVisibility
 * choose what to show from m_bEnabled, while pressing and releasing switch the images directly.
 * The fields are plain pointers and being a child is what keeps an image alive, so a field and the
 * child list must change together.
 */
#include "CCMenuItemSprite.h"

#include <initializer_list>

namespace cocos2d {

namespace {

enum { kNormalTag = 0x1, kSelectedTag = 0x2, kDisableTag = 0x3 };

void show(CCNode* node, bool visible) {
    if (node != nullptr) {
        node->setVisible(visible);
    }
}

}  // namespace

CCMenuItemSprite::CCMenuItemSprite() = default;
CCMenuItemSprite::~CCMenuItemSprite() = default;

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normalSprite, CCNode* selectedSprite,
                                           CCNode* disabledSprite) {
    return create(normalSprite, selectedSprite, disabledSprite, nullptr, nullptr);
}

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normalSprite, CCNode* selectedSprite, CCObject* target,
                                           SEL_MenuHandler selector) {
    return create(normalSprite, selectedSprite, nullptr, target, selector);
}

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normalSprite, CCNode* selectedSprite,
                                           CCNode* disabledSprite, CCObject* target,
                                           SEL_MenuHandler selector) {
    auto* item = new CCMenuItemSprite();
    if (item->initWithNormalSprite(normalSprite, selectedSprite, disabledSprite, target, selector)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool CCMenuItemSprite::initWithNormalSprite(CCNode* normalSprite, CCNode* selectedSprite,
                                            CCNode* disabledSprite, CCObject* target,
                                            SEL_MenuHandler selector) {
    if (normalSprite == nullptr || !initWithTarget(target, selector)) {
        return false;
    }
    // initWithTarget has already enabled the item, so the normal image ends up visible and the
    // other two hidden. A null selected or disabled image equals its empty slot, and replaceImage
    // returns at once.
    setNormalImage(normalSprite);
    setSelectedImage(selectedSprite);
    setDisabledImage(disabledSprite);
    setContentSize(m_pNormalImage->getContentSize());
    return true;
}

// The slot is a reference to one of the three image fields, so assigning it changes the field
// itself. A null image removes the old child and leaves the slot empty.
void CCMenuItemSprite::replaceImage(CCNode*& slot, CCNode* image, int tag) {
    if (image == slot) {
        return;
    }
    if (image != nullptr) {
        addChild(image, 0, tag);
        image->setAnchorPoint(CCPoint(0, 0));
    }
    if (slot != nullptr) {
        removeChild(slot, true);
    }
    // Must come before the visibility update, which reads the fields; otherwise that would act on
    // the image just removed and miss the new one.
    slot = image;
    updateImagesVisibility();
}

void CCMenuItemSprite::setNormalImage(CCNode* image) {
    replaceImage(m_pNormalImage, image, kNormalTag);
    // Taking the normal image away keeps the last size, so the item's rectangle stays as it was.
    if (m_pNormalImage != nullptr) {
        setContentSize(m_pNormalImage->getContentSize());
    }
}

void CCMenuItemSprite::setSelectedImage(CCNode* image) {
    replaceImage(m_pSelectedImage, image, kSelectedTag);
}

void CCMenuItemSprite::setDisabledImage(CCNode* image) {
    replaceImage(m_pDisabledImage, image, kDisableTag);
}

void CCMenuItemSprite::selected() {
    CCMenuItem::selected();
    // Without a normal image only the selected flag changes and no image is switched.
    if (m_pNormalImage == nullptr) {
        return;
    }
    if (m_pDisabledImage != nullptr) {
        m_pDisabledImage->setVisible(false);
    }
    if (m_pSelectedImage != nullptr) {
        m_pNormalImage->setVisible(false);
        m_pSelectedImage->setVisible(true);
    } else {
        m_pNormalImage->setVisible(true);
    }
}

void CCMenuItemSprite::unselected() {
    CCMenuItem::unselected();
    show(m_pNormalImage, true);
    show(m_pSelectedImage, false);
    show(m_pDisabledImage, false);
}

void CCMenuItemSprite::setEnabled(bool bEnabled) {
    // An unchanged value leaves the images alone, so enabling an already enabled item during a
    // press keeps its selected image up.
    if (m_bEnabled != bEnabled) {
        // The flag has to change first, because updateImagesVisibility reads it.
        CCMenuItem::setEnabled(bEnabled);
        updateImagesVisibility();
    }
}

// Decides from the enabled flag and from whether a disabled image exists; the selected flag plays
// no part, so the selected image is hidden in each case.
void CCMenuItemSprite::updateImagesVisibility() {
    if (m_bEnabled) {
        show(m_pNormalImage, true);
        show(m_pSelectedImage, false);
        show(m_pDisabledImage, false);
    } else if (m_pDisabledImage != nullptr) {
        show(m_pNormalImage, false);
        show(m_pSelectedImage, false);
        show(m_pDisabledImage, true);
    } else {
        show(m_pNormalImage, true);
        show(m_pSelectedImage, false);
    }
}

void CCMenuItemSprite::setColor(const ccColor3B& color) {
    CCMenuItem::setColor(color);
    // An empty slot needs no check of its own: dynamic_cast of a null pointer gives null, as it
    // does for a node without the colour protocol.
    for (CCNode* image : {m_pNormalImage, m_pSelectedImage, m_pDisabledImage}) {
        if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(image)) {
            rgba->setColor(color);
        }
    }
}

void CCMenuItemSprite::setOpacity(GLubyte opacity) {
    CCMenuItem::setOpacity(opacity);
    // Hidden images get the opacity too, so a later press or disabling shows the same value.
    for (CCNode* image : {m_pNormalImage, m_pSelectedImage, m_pDisabledImage}) {
        if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(image)) {
            rgba->setOpacity(opacity);
        }
    }
}

}  // namespace cocos2d
