#pragma once

#include <functional>

#include "CCSprite.h"
#include "ccTypes.h"

class CCTexture2DMutable;

// A sprite whose picture stays editable: colour reads and hit tests by alpha, highlight, gray, a
// diamond cut and back to the original. Edits walk 4-byte RGBA pixels and upload once; on a
// texture of another format they change nothing.
class LQSprite : public cocos2d::CCSprite {
public:
    enum State { kStateOriginal = 0, kStateHighlighted = 1, kStateGray = 2 };

    LQSprite() = default;
    ~LQSprite() override;

    // Null without a file name; a file that cannot be decoded gives a sprite without pixels.
    static LQSprite* create(const char* fileName);
    // On a texture already made (retained), for pictures that come from no file.
    static LQSprite* createWithMutableTexture(CCTexture2DMutable* texture);

    cocos2d::ccColor4B pixelAt(const cocos2d::CCPoint& point) const;
    bool isSelected(const cocos2d::CCPoint& point) const;

    // Adds amount to the colour of every visible pixel, each channel held to [0, 255].
    void setHighlight(int amount = 80);
    void setGray();
    // Back to the original picture after a highlight or gray (a cut alone stays).
    void restore();
    // A new picture from the file; the texture rectangle is kept. Ignored without a file name.
    void setNewTexture(const char* fileName);
    // Makes the pixels outside a diamond transparent; n divides the half sides, and each extent
    // places one corner. Nothing happens when any argument is below 1.
    void drawQuad(int n, int top, int left, int bottom, int right);

    int getState() const { return m_nState; }
    CCTexture2DMutable* getMutableTexture() const { return m_pMutableTexture; }

private:
    bool initWithMutableTexture(CCTexture2DMutable* texture);
    void replaceMutableTexture(CCTexture2DMutable* texture);
    // The current pixels as 4-byte RGBA, or null when the texture has none or another format.
    unsigned char* rgbaPixels() const;
    // The texture's RGBA pixels that are not fully transparent, changed in place, then applied.
    void recolourVisiblePixels(const std::function<void(unsigned char* pixel)>& recolour);

    CCTexture2DMutable* m_pMutableTexture = nullptr;
    int m_nState = kStateOriginal;
};
