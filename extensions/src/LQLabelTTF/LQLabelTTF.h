#pragma once

#include <string>

#include "CCLayer.h"
#include "ccTypes.h"
#include "extensions/luabinding/ScriptHandlerSlot.h"
#include "extensions/src/LQLabelTTF/LQLabelTTFSAXDelegator.h"

namespace cocos2d {
class CCArray;
class CCNode;
class CCTouch;
}  // namespace cocos2d

// The game's rich-text label: mark-up (LQLabelTTFSAXDelegator) laid out as child labels from
// left to right, wrapped at a maximum width, with coloured runs, underlined tappable links,
// emoji images and an optional "..." ending. It draws with TrueType labels, or with the bitmap
// font "font/gameFont.fnt" scaled to the font size.
//
// Layout estimates character widths (cached per font, size, mode and byte; characters of three
// or more bytes count as wide as the sample string) and builds a run label only where a run ends
// or seems to overflow; when the real width shows the run still fits, that label is dropped.
//
// Children: plain runs and "..." are tagged kPlainRunTag; every run of one link shares
// kFirstLinkTag + its link number; font runs and emoji keep the default tag. Link numbers keep
// growing across setString calls: the first link a label ever lays out is 1.
//
// A tap on a link enlarges all of its runs while the finger is down and, lifted on it, calls the
// script handler with the link number. The label owns its handler: replacing it and the label's
// death release it.
class LQLabelTTF : public cocos2d::CCLayer {
public:
    static constexpr int kPlainRunTag = 1024;
    static constexpr int kFirstLinkTag = 2013;
    // The bitmap font's own size: bitmap runs are scaled by font size / this.
    static constexpr float kBitmapFontSize = 28.0f;
    static constexpr const char* kBitmapFontFile = "font/gameFont.fnt";

    LQLabelTTF();
    ~LQLabelTTF() override;

    // Null when the layer can't be set up: a font size of 0 or less, or a bitmap font that can't
    // be read. A null sample is empty. maxWidth 0 or less wraps at the maximum texture size.
    static LQLabelTTF* create(const char* sample, const char* fontName, float fontSize, float maxWidth = 0,
                              bool useBMFont = true, float startX = 0, bool shadow = false);
    bool initWithString(const char* sample, const char* fontName, float fontSize, float maxWidth,
                        bool useBMFont, float startX, bool shadow);

    // Lays the mark-up out again; an empty (or null) string is ignored.
    void setString(const char* markup);
    // The font name (the bitmap font's file in bitmap mode), as the shipped scripts read it.
    const char* getString() const { return m_fontName.c_str(); }
    const std::string& getMarkup() const { return m_string; }

    // Recolours plain runs and "..." at once.
    void setFontColor(const cocos2d::ccColor3B& color);
    const cocos2d::ccColor3B& getFontColor() const { return m_fontColor; }
    // These act from the next setString.
    void setEmojiPath(const char* path) { m_emojiPath = path != nullptr ? path : ""; }
    void setBreaklineHeight(float height) { m_breaklineHeight = height; }
    void showOneRow() { m_oneRow = true; }
    // Row at whose end the record being laid out is cut; 0 means no limit.
    void setLabelRowCount(unsigned int rows) { m_rowLimit = rows; }
    int getRowCount() const { return m_rowCount; }
    float getMaxWidth() const { return m_maxWidth; }
    const cocos2d::CCSize& getSampleSize() const { return m_sampleSize; }

    // Stored only; turning touch off and on registers the label again.
    void resetTouchPriority(int priority);
    virtual cocos2d::CCRect getTouchRect() const { return m_touchRect; }
    virtual void setTouchRect(const cocos2d::CCRect& rect) { m_touchRect = rect; }

    void registerScriptLabelEventHandler(cocos2d::ScriptHandler handler);
    void unregisterScriptLabelEventHandler();
    cocos2d::ScriptHandler getScriptLabelEventHandler() const { return m_scriptHandler.handler(); }

    // The touch in the parent's space.
    cocos2d::CCPoint getTouchLocation(cocos2d::CCTouch* touch) const;

    bool ccTouchBegan(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent) override;
    void ccTouchMoved(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent) override;
    void ccTouchEnded(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent) override;
    // A cancelled press (a list scrolling under the finger) restores the link as a release would,
    // without calling anyone.
    void ccTouchCancelled(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent) override;

    bool isLinkPressed() const { return m_pressed; }
    int getPressedIndex() const { return m_pressedIndex; }

protected:
    void updateLabel();
    void splitString(const char* markup);
    // False when the whole layout must stop ("..." was placed).
    bool calcAndDrawLabel(sDataStr1& record, float& lineMaxHeight, float& x, float& y);

private:
    struct RecordLayout;
    // Why a run ended: a character passed the maximum width, the record's text ended, or a newline.
    enum class RunEnd { Overflow, TextEnd, Newline };
    // The run ends before the byte at end.
    struct RunBounds {
        size_t end = 0;
        RunEnd reason = RunEnd::TextEnd;
    };
    // What the layout does next: measure on in this record, go on with the next record, or stop.
    enum class LayoutStep { Measure, NextRecord, Stop };

    // Measures characters from the next byte until the run ends.
    RunBounds measureRun(RecordLayout& layout);
    void measureCharacter(RecordLayout& layout);
    // Nothing to draw before the run's end: the line breaks (or "..." ends a single row).
    LayoutStep breakAtEmptyRun(RecordLayout& layout, const RunBounds& run);
    // Builds the run label and places it, or drops it when the real width shows the run goes on.
    LayoutStep placeRun(RecordLayout& layout, const RunBounds& run);
    LayoutStep placeRunBeforeNewline(RecordLayout& layout, cocos2d::CCNode* label, size_t newline);
    LayoutStep placeOverflowingRun(RecordLayout& layout, cocos2d::CCNode* label, size_t runEnd);
    static void startRunOnNewRow(RecordLayout& layout, size_t runStart);
    void placeEmoji(const sDataStr1& record, float& lineMaxHeight, float& x, float& y);
    cocos2d::CCNode* createRunLabel(const sDataStr1& record, const std::string& run);
    void addRunLabel(cocos2d::CCNode* label, const sDataStr1& record, float runX, float y);
    // Width of the run label as the layout measures it: its bounding box.
    static float runWidth(cocos2d::CCNode* label);
    void placeEllipsis(float x, float y);
    // True when the row limit cuts the record here.
    bool breakLine(float& lineMaxHeight, float& x, float& y);
    float cachedWidth(unsigned char byte);
    cocos2d::CCSize measureSingle(const std::string& text) const;
    bool linkContains(cocos2d::CCNode* child, const cocos2d::CCPoint& glPoint) const;
    // A link's scale while it is not pressed: the bitmap runs' scale, or 1 for TrueType.
    float linkRestingScale() const;
    void releasePress();

    cocos2d::CCRect m_touchRect;
    std::string m_string;
    std::string m_fontName = "Arial";
    std::string m_emojiPath;
    float m_fontSize = 24.0f;
    float m_maxWidth = 0.0f;
    cocos2d::CCSize m_sampleSize;
    cocos2d::ccColor3B m_fontColor = {255, 255, 255};
    // Retained: a script may remove the label's children while a link is held.
    cocos2d::CCArray* m_pressedNodes = nullptr;
    int m_eventCounter = 0;
    int m_pressedIndex = 0;
    bool m_pressed = false;
    int m_rowCount = 1;
    float m_breaklineHeight = 0.0f;
    bool m_oneRow = false;
    bool m_useBMFont = true;
    float m_startX = 0.0f;
    bool m_shadow = false;
    ScriptHandlerSlot m_scriptHandler;
    int m_touchPriority = 0;
    unsigned int m_rowLimit = 0;
};
