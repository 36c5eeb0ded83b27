/*
 * Builds sprites on a texture with editable pixels and changes those pixels in memory. The sprite
 * keeps its own reference to that texture beside the one the base class draws with, and colour
 * reads, recolouring and the diamond cut go through it. An edit takes the buffer from rgbaPixels,
 * changes it in place and uploads once at the end with apply. m_nState remembers the last
 * recolouring, so the same one is not applied twice in a row and restore knows whether there is
 * one to undo.
 */
#include "extensions/src/LQSprite/LQSprite.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "CCPointExtension.h"
#include "extensions/src/LQSprite/CCTexture2DMutable.h"

using namespace cocos2d;

namespace {

// A new texture from the file, with the caller's one reference; null when the engine refuses it.
CCTexture2DMutable* newTextureFromFile(const char* fileName) {
    auto* texture = new CCTexture2DMutable();
    if (!texture->initWithImageFile(fileName)) {
        texture->release();
        return nullptr;
    }
    return texture;
}

// The gray of one pixel, in single precision step by step: this file is built without
// floating-point contraction, so a machine with fused multiply-add gives the same grays.
unsigned char grayOf(unsigned char red, unsigned char green, unsigned char blue) {
    // The weights add up to 0.9, so the result always fits a byte: white gives 76.5 + 102 + 51 =
    // 229.5, cut down to 229.
    const float blueShare = static_cast<float>(blue) * 0.3f;
    const float greenShare = static_cast<float>(green) * 0.4f;
    const float redShare = static_cast<float>(red) * 0.2f;
    const float gray = (blueShare + greenShare) + redShare;
    return static_cast<unsigned char>(static_cast<unsigned int>(gray));
}

unsigned char brightened(unsigned char channel, int amount) {
    // Summed in 64 bits because an amount near the int limits would overflow an int. 200 + 80 =
    // 280 is held to 255, and 30 - 80 to 0.
    const std::int64_t sum = std::int64_t(channel) + amount;
    return static_cast<unsigned char>(std::clamp<std::int64_t>(sum, 0, 255));
}

}  // namespace

LQSprite::~LQSprite() {
    if (m_pMutableTexture != nullptr) {
        m_pMutableTexture->release();
    }
}

LQSprite* LQSprite::create(const char* fileName) {
    if (fileName == nullptr) {
        return nullptr;
    }
    CCTexture2DMutable* texture = newTextureFromFile(fileName);
    if (texture == nullptr) {
        return nullptr;
    }
    LQSprite* sprite = createWithMutableTexture(texture);
    // The sprite has retained the texture by now, so this gives up only the reference from its
    // creation.
    texture->release();
    return sprite;
}

LQSprite* LQSprite::createWithMutableTexture(CCTexture2DMutable* texture) {
    auto* sprite = new LQSprite();
    if (texture == nullptr || !sprite->initWithMutableTexture(texture)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool LQSprite::initWithMutableTexture(CCTexture2DMutable* texture) {
    if (!initWithTexture(texture)) {
        return false;
    }
    // Stored only once the base class has accepted the texture; after a failure the destructor
    // finds null and releases nothing.
    replaceMutableTexture(texture);
    return true;
}

void LQSprite::replaceMutableTexture(CCTexture2DMutable* texture) {
    // Retained before the old one is released, so passing the texture already held cannot destroy
    // it in between.
    texture->retain();
    if (m_pMutableTexture != nullptr) {
        m_pMutableTexture->release();
    }
    m_pMutableTexture = texture;
}

ccColor4B LQSprite::pixelAt(const CCPoint& point) const {
    if (m_pMutableTexture == nullptr) {
        return ccColor4B{0, 0, 0, 0};
    }
    return m_pMutableTexture->pixelAt(point);
}

bool LQSprite::isSelected(const CCPoint& point) const {
    return pixelAt(point).a != 0;
}

unsigned char* LQSprite::rgbaPixels() const {
    if (m_pMutableTexture == nullptr ||
        m_pMutableTexture->getPixelFormat() != kCCTexture2DPixelFormat_RGBA8888) {
        return nullptr;
    }
    return static_cast<unsigned char*>(m_pMutableTexture->getTexData());
}

void LQSprite::recolourVisiblePixels(const std::function<void(unsigned char* pixel)>& recolour) {
    unsigned char* pixels = rgbaPixels();
    if (pixels == nullptr) {
        return;
    }
    // Transparent pixels keep their colour: blending reads it as nothing either way.
    const std::size_t length = m_pMutableTexture->getDataLength();
    // Written as i + 3 < length because length - 3 would wrap round for an empty buffer. A length
    // of 8 visits offsets 0 and 4.
    for (std::size_t i = 0; i + 3 < length; i += 4) {
        if (pixels[i + 3] != 0) {
            recolour(pixels + i);
        }
    }
    m_pMutableTexture->apply();
}

void LQSprite::setHighlight(int amount) {
    if (m_nState == kStateHighlighted) {
        return;
    }
    // Set even when there are no pixels to edit. A highlight on a gray sprite brightens the gray
    // pixels, not the original ones.
    m_nState = kStateHighlighted;
    recolourVisiblePixels([amount](unsigned char* pixel) {
        pixel[0] = brightened(pixel[0], amount);
        pixel[1] = brightened(pixel[1], amount);
        pixel[2] = brightened(pixel[2], amount);
    });
}

void LQSprite::setGray() {
    if (m_nState == kStateGray) {
        return;
    }
    m_nState = kStateGray;
    recolourVisiblePixels([](unsigned char* pixel) {
        const unsigned char gray = grayOf(pixel[0], pixel[1], pixel[2]);
        pixel[0] = gray;
        pixel[1] = gray;
        pixel[2] = gray;
    });
}

// Copies back the whole original, so a cut made on top of a highlight or gray is undone with it.
// drawQuad leaves the state alone, which is why a cut by itself stops at the first check.
void LQSprite::restore() {
    if (m_nState == kStateOriginal) {
        return;
    }
    m_nState = kStateOriginal;
    if (m_pMutableTexture != nullptr) {
        m_pMutableTexture->restore();
    }
}

void LQSprite::setNewTexture(const char* fileName) {
    if (fileName == nullptr) {
        return;
    }
    CCTexture2DMutable* texture = newTextureFromFile(fileName);
    if (texture == nullptr) {
        return;
    }
    // The new pixels are unedited, so a highlight or gray may be applied to them again. The early
    // returns above leave the old picture and its state as they were.
    m_nState = kStateOriginal;
    setTexture(texture);
    replaceMutableTexture(texture);
    texture->release();
}

void LQSprite::drawQuad(int n, int top, int left, int bottom, int right) {
    if (n < 1 || top < 1 || left < 1 || bottom < 1 || right < 1) {
        return;
    }
    unsigned char* pixels = rgbaPixels();
    if (pixels == nullptr) {
        return;
    }
    const float width = getContentSize().width;
    const float height = getContentSize().height;
    // 2n as an integer, in 64 bits so that a script's huge n cannot overflow it.
    const auto steps = static_cast<float>(std::int64_t(n) * 2);
    // Corners are measured from the sprite's centre with y upwards. With height 100, n = 2 and top
    // = 1 this one lies at 1 * 100 / 4 = 25; an extent equal to n reaches the edge of the sprite.
    const CCPoint topCorner(0.0f, static_cast<float>(top) * height / steps);
    const CCPoint leftCorner(-static_cast<float>(left) * width / steps, 0.0f);
    const CCPoint bottomCorner(0.0f, -static_cast<float>(bottom) * height / steps);
    const CCPoint rightCorner(static_cast<float>(right) * width / steps, 0.0f);
    const CCPoint centre(0.0f, 0.0f);

    const unsigned int wide = m_pMutableTexture->getPixelsWide();
    const unsigned int high = m_pMutableTexture->getPixelsHigh();
    for (unsigned int row = 0; row < high; ++row) {
        for (unsigned int column = 0; column < wide; ++column) {
            unsigned char* pixel = pixels + (std::size_t(row) * wide + column) * 4;
            if (pixel[3] == 0) {
                continue;
            }
            // Rows run downwards from the top while y runs upwards, hence the opposite signs: at
            // 100 by 100, column 70 of row 30 becomes (20, 20).
            const CCPoint p(static_cast<float>(column) - width / 2.0f,
                            height / 2.0f - static_cast<float>(row));
            // A pixel is outside when the line from the centre to it crosses a side of the
            // diamond. With all corners at distance 25, (20, 20) is cut and (10, 10) stays.
            if (ccpSegmentIntersect(centre, p, topCorner, leftCorner) ||
                ccpSegmentIntersect(centre, p, bottomCorner, leftCorner) ||
                ccpSegmentIntersect(centre, p, topCorner, rightCorner) ||
                ccpSegmentIntersect(centre, p, bottomCorner, rightCorner)) {
                // Only alpha is cleared; later recolouring then skips the pixel.
                pixel[3] = 0;
            }
        }
    }
    m_pMutableTexture->apply();
}
