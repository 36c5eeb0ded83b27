/*
 * Turns up to three image file names into sprites and hands them to the sprite item, which does
 * the rest. The create functions that take names fill the arguments they lack with null and end in
 * the five-argument one. A null name gives a null sprite without trying to load anything, and
 * initWithNormalSprite alone decides whether the set is accepted.
 */
#include "CCMenuItemImage.h"

#include "CCSprite.h"

namespace cocos2d {

CCMenuItemImage* CCMenuItemImage::create() {
    auto* item = new CCMenuItemImage();
    if (item->init()) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

CCMenuItemImage* CCMenuItemImage::create(const char* normalImage, const char* selectedImage) {
    return create(normalImage, selectedImage, nullptr, nullptr, nullptr);
}

CCMenuItemImage* CCMenuItemImage::create(const char* normalImage, const char* selectedImage,
                                         const char* disabledImage) {
    return create(normalImage, selectedImage, disabledImage, nullptr, nullptr);
}

CCMenuItemImage* CCMenuItemImage::create(const char* normalImage, const char* selectedImage, CCObject* target,
                                         SEL_MenuHandler selector) {
    return create(normalImage, selectedImage, nullptr, target, selector);
}

CCMenuItemImage* CCMenuItemImage::create(const char* normalImage, const char* selectedImage,
                                         const char* disabledImage, CCObject* target,
                                         SEL_MenuHandler selector) {
    auto* item = new CCMenuItemImage();
    if (item->initWithNormalImage(normalImage, selectedImage, disabledImage, target, selector)) {
        item->autorelease();
        return item;
    }
    // A refused item was never given to the autorelease pool, so it is deleted directly.
    delete item;
    return nullptr;
}

// Goes straight to initWithTarget, because initWithNormalSprite would refuse an item without a
// normal image. The item starts enabled but empty; setNormalImage can later give it an image and a
// size.
bool CCMenuItemImage::init() {
    return initWithTarget(nullptr, nullptr);
}

bool CCMenuItemImage::initWithNormalImage(const char* normalImage, const char* selectedImage,
                                          const char* disabledImage, CCObject* target,
                                          SEL_MenuHandler selector) {
    CCNode* normal = normalImage != nullptr ? CCSprite::create(normalImage) : nullptr;
    CCNode* selected = selectedImage != nullptr ? CCSprite::create(selectedImage) : nullptr;
    CCNode* disabled = disabledImage != nullptr ? CCSprite::create(disabledImage) : nullptr;
    return initWithNormalSprite(normal, selected, disabled, target, selector);
}

}  // namespace cocos2d
