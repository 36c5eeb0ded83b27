/*
 * Lays out marked-up text as a layer of child labels and emoji sprites, and reports taps on its
 * links to a script handler. setString stores the markup and updateLabel rebuilds the children:
 * splitString parses it into records, and each text record is cut into runs that fit the width,
 * first by estimated character widths and then by the width of the label really made. A pen (x, y)
 * and the row height pass from record to record, and rows go down from 0 until updateLabel shifts
 * them all up. Touches find links by child tag, so the tags given in addRunLabel tie layout and
 * touch handling together.
 */
#include "extensions/src/LQLabelTTF/LQLabelTTF.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <tuple>

#include "CCArray.h"
#include "CCCommon.h"
#include "CCConfiguration.h"
#include "CCDirector.h"
#include "CCLabelBMFont.h"
#include "CCLabelTTF.h"
#include "CCProtocols.h"
#include "CCSAXParser.h"
#include "CCSprite.h"
#include "CCSpriteFrameCache.h"
#include "CCTouch.h"
#include "extensions/luabinding/ScriptHandlerCall.h"
#include "extensions/src/LQLabelTTF/LQUnderLineLabel.h"
#include "extensions/src/LQLabelTTF/LQUnderLineLabelTTF.h"

using cocos2d::CCArray;
using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCRect;
using cocos2d::CCSize;

namespace {

constexpr float kPressedScale = 1.05f;

// Widths of single bytes, shared by every label. The key holds the font, size and mode with the
// byte: a label in a larger font must not take the widths a smaller one measured first.
using CharSizeKey = std::tuple<bool, std::string, float, unsigned char>;
// Filled by cachedWidth and kept for the life of the process, so each byte is measured once per
// font, size and mode.
std::map<CharSizeKey, CCSize>& mapCharSize() {
    static std::map<CharSizeKey, CCSize> sizes;
    return sizes;
}

// Bytes a character takes by its first byte; a byte that can't begin one moves on by one.
size_t characterLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC0 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF7)
        return 4;
    if (lead >= 0xF8 && lead <= 0xFB)
        return 5;
    if (lead >= 0xFC && lead <= 0xFD)
        return 6;
    return 1;
}

// A node without the colour protocol is left as it is.
void setColorOf(CCNode* node, const cocos2d::ccColor3B& color) {
    if (auto* rgba = dynamic_cast<cocos2d::CCRGBAProtocol*>(node)) {
        rgba->setColor(color);
    }
}

}  // namespace

LQLabelTTF::LQLabelTTF() {
    // The touch area starts as the whole window; ccTouchBegan accepts only touches that begin
    // inside it.
    m_touchRect = CCRect(0, 0, cocos2d::CCDirector::sharedDirector()->getWinSize().width,
                         cocos2d::CCDirector::sharedDirector()->getWinSize().height);
    m_pressedNodes = CCArray::create();
    // create returns an autoreleased array, which would be gone after the current frame without
    // this reference; the destructor gives it back.
    m_pressedNodes->retain();
}

LQLabelTTF::~LQLabelTTF() {
    m_pressedNodes->release();
}

LQLabelTTF* LQLabelTTF::create(const char* sample, const char* fontName, float fontSize, float maxWidth,
                               bool useBMFont, float startX, bool shadow) {
    auto* label = new LQLabelTTF();
    if (label->initWithString(sample, fontName, fontSize, maxWidth, useBMFont, startX, shadow)) {
        label->autorelease();
        return label;
    }
    // A failed label was never autoreleased, so it is deleted directly.
    delete label;
    return nullptr;
}

bool LQLabelTTF::initWithString(const char* sample, const char* fontName, float fontSize, float maxWidth,
                                bool useBMFont, float startX, bool shadow) {
    if (!CCLayer::init()) {
        return false;
    }
    // A size of 0 would scale every run to nothing and render no TrueType text.
    if (!(fontSize > 0.0f)) {
        cocos2d::CCLog("LQLabelTTF: font size %g makes no label", static_cast<double>(fontSize));
        return false;
    }
    // A CCLayer normally ignores its anchor point when it is positioned. With this off, the
    // label's position is its centre.
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    // One-by-one mode delivers a touch's later events only if ccTouchBegan returned true for it.
    // As swallowing is off, nodes below still get the same touch.
    setTouchMode(cocos2d::kCCTouchesOneByOne);
    setTouchEnabled(true);
    setTouchSwallowEnabled(false);

    m_fontSize = fontSize;
    m_maxWidth = maxWidth;
    m_useBMFont = useBMFont;
    m_startX = startX;
    m_shadow = shadow;
    const char* sampleText = sample != nullptr ? sample : "";
    if (useBMFont) {
        // In bitmap mode the fontName argument is not used; the bitmap font file takes its place.
        m_fontName = kBitmapFontFile;
        cocos2d::CCLabelBMFont* sampleLabel = cocos2d::CCLabelBMFont::create(sampleText, m_fontName.c_str());
        if (sampleLabel == nullptr) {
            return false;
        }
        // Scaled before measuring: the bounding box includes the scale and the content size does
        // not. The sample's width later stands for every character of three bytes or more, and its
        // height is the least automatic row step.
        sampleLabel->setScale(m_fontSize / kBitmapFontSize);
        m_sampleSize = sampleLabel->boundingBox().size;
    } else {
        m_fontName = fontName != nullptr ? fontName : "";
        cocos2d::CCLabelTTF* sampleLabel =
            cocos2d::CCLabelTTF::create(sampleText, m_fontName.c_str(), m_fontSize);
        if (sampleLabel == nullptr) {
            return false;
        }
        m_sampleSize = sampleLabel->getContentSize();
    }
    return true;
}

void LQLabelTTF::setString(const char* markup) {
    // Null or empty markup returns before anything changes, so the text shown before stays.
    if (markup == nullptr || markup[0] == '\0') {
        return;
    }
    m_string = markup;
    // The first row counts as 1; breakLine compares this count with the row limit.
    m_rowCount = 1;
    updateLabel();
}

void LQLabelTTF::updateLabel() {
    // The held link's runs are about to go: a later move or release must not reach them.
    releasePress();
    removeAllChildrenWithCleanup(true);
    // XML needs a single root element, and the markup may be bare text or several elements side by
    // side, so it is wrapped in one.
    splitString(("<text>" + m_string + "</text>").c_str());

    float height = 0;
    float width = 0;
    CCArray* children = getChildren();
    // The children array is null until a first child has been added.
    const unsigned int count = children != nullptr ? children->count() : 0;
    for (unsigned int i = 0; i < count; ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        const CCRect box = child->boundingBox();
        // Positions are top-left corners and y falls below 0, so this is how far down a child
        // reaches: a run 20 high at y = -24 reaches 44.
        height = std::max(height, box.size.height - child->getPositionY());
        width = std::max(width, child->getPositionX() + box.size.width);
    }
    for (unsigned int i = 0; i < count; ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        // Shifts everything so that the lowest edge sits at 0. With a height of 44, the run at -24
        // moves to 20 and spans 0 to 20, while the first row's top moves from 0 to 44.
        child->setPosition(child->getPositionX(), child->getPositionY() + height);
    }
    setContentSize(CCSize(width, height));
}

void LQLabelTTF::splitString(const char* markup) {
    LQLabelTTFSAXDelegator delegator;
    cocos2d::CCSAXParser parser;
    parser.init("UTF-8");
    parser.setDelegator(&delegator);
    parser.parse(markup, static_cast<unsigned int>(std::char_traits<char>::length(markup)));
    std::map<int, sDataStr1> records = delegator.getDataMap();

    // Only the first row is indented by m_startX; every line break sets x back to 0.
    float x = m_startX;
    float y = 0;
    float lineMaxHeight = 0;
    if (m_maxWidth <= 0) {
        // A width of 0 or less means no wrap width was asked for. The largest texture size takes
        // its place, as a rendered run can't be wider than one texture. The value is stored, so
        // later layouts use it too.
        m_maxWidth = static_cast<float>(cocos2d::CCConfiguration::sharedConfiguration()->getMaxTextureSize());
    }
    // The map is walked in ascending key order, and that order is the reading order of the text.
    // It is a local copy, so setting a record's colour below changes nothing else.
    for (auto& [key, record] : records) {
        if (record.text.empty()) {
            continue;
        }
        if (record.type == kMarkupRecordEmoji) {
            placeEmoji(record, lineMaxHeight, x, y);
            continue;
        }
        if (record.type == kMarkupRecordPlain || !record.hasColor) {
            record.color = m_fontColor;
        }
        // False ends the whole layout, not just this record: one-row mode has placed its ellipsis,
        // or a label could not be made.
        if (!calcAndDrawLabel(record, lineMaxHeight, x, y)) {
            return;
        }
    }
}

void LQLabelTTF::placeEmoji(const sDataStr1& record, float& lineMaxHeight, float& x, float& y) {
    char name[512];
    // The record's text is the emoji's number, padded to two digits: "7" gives "07.png" after the
    // path, and text that does not start with a number gives "00.png".
    std::snprintf(name, sizeof name, "%s%02d.png", m_emojiPath.c_str(), std::atoi(record.text.c_str()));
    cocos2d::CCSprite* sprite = nullptr;
    if (cocos2d::CCSpriteFrame* frame =
            cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name)) {
        sprite = cocos2d::CCSprite::createWithSpriteFrame(frame);
    } else {
        // Without a cached sprite frame of that name, the picture is loaded as a file of its own.
        sprite = cocos2d::CCSprite::create(name);
    }
    // A picture that can't be found takes no room, and the text goes on at the same place.
    if (sprite == nullptr) {
        return;
    }
    const CCSize size = sprite->getContentSize();
    // An emoji wraps without counting a row, and ignores the row limit and one-row mode.
    if (x + size.width > m_maxWidth) {
        x = 0;
        y -= std::max(lineMaxHeight, m_sampleSize.height);
    }
    sprite->setAnchorPoint(CCPoint(0, 1));
    sprite->setPosition(CCPoint(x, y));
    addChild(sprite);
    x += size.width;
    // Lets the next automatic line break step down by at least the emoji's height.
    lineMaxHeight = size.height;
}

// One record's layout in progress: the run that will become the next run label, the measuring
// ahead of it, and the pen it moves.
struct LQLabelTTF::RecordLayout {
    const sDataStr1& record;
    // These three refer to splitString's own variables, so the next record goes on where this one
    // leaves the pen.
    float& lineMaxHeight;
    float& x;
    float& y;
    size_t runStart = 0;
    // The next byte to measure.
    size_t next = 0;
    // First byte of the character measured last (the one that may not fit), and its estimated width.
    size_t lastStart = 0;
    float lastWidth = 0;
    // Where the run being built begins on its row. The shared x moves only when a run is finished
    // or a line is broken.
    float runX = 0;
    // The run's estimated right edge.
    float estimate = 0;
};

// Alternates measuring and placing until the record is used up. With a width of 100 and characters
// estimated at 30, four of them reach 120, so measureRun ends the run after three. If these really
// draw 84 wide, 84 + 30 is too much and the fourth opens a new row; if they draw 66, 66 + 30 fits
// and measuring goes on from the fourth.
bool LQLabelTTF::calcAndDrawLabel(sDataStr1& record, float& lineMaxHeight, float& x, float& y) {
    if (record.type == kMarkupRecordEvent) {
        // Counted once per link record, not per run, so all the runs of a wrapped link share one
        // tag and are pressed together.
        ++m_eventCounter;
    }
    RecordLayout layout{record, lineMaxHeight, x, y};
    layout.runX = x;
    layout.estimate = x;
    while (true) {
        const RunBounds run = measureRun(layout);
        const LayoutStep step =
            run.end == layout.runStart ? breakAtEmptyRun(layout, run) : placeRun(layout, run);
        if (step != LayoutStep::Measure) {
            return step == LayoutStep::NextRecord;
        }
    }
}

LQLabelTTF::RunBounds LQLabelTTF::measureRun(RecordLayout& layout) {
    const std::string& text = layout.record.text;
    while (true) {
        RunBounds run;
        // Tested before the end of the text, so a last character that goes over the width is still
        // handled as an overflow. If an earlier record already left the pen past the width, this
        // holds before a byte is measured and gives an empty run.
        if (layout.estimate > m_maxWidth) {
            run = {layout.lastStart, RunEnd::Overflow};
        } else if (layout.next >= text.size()) {
            // A truncated character at the end counts as ending there: nothing past the text is read.
            run = {text.size(), RunEnd::TextEnd};
        } else if (text[layout.next] == '\n') {
            run = {layout.next, RunEnd::Newline};
        } else {
            measureCharacter(layout);
            continue;
        }
        // placeRun subtracts runStart from this end to get a length; both are unsigned, so a
        // smaller end would wrap to a huge number.
        run.end = std::max(run.end, layout.runStart);
        return run;
    }
}

// Advances the estimate by one character without making a label for the run. Characters of three
// bytes or more all count as wide as the sample; placeRun later corrects the sum with the drawn
// width.
void LQLabelTTF::measureCharacter(RecordLayout& layout) {
    const std::string& text = layout.record.text;
    const auto lead = static_cast<unsigned char>(text[layout.next]);
    const size_t size = characterLength(lead);
    const float width = size <= 2 ? cachedWidth(lead) : m_sampleSize.width;
    layout.lastStart = layout.next;
    layout.lastWidth = width;
    layout.estimate += width;
    // The declared length of a character cut off at the end could point past the text, so the
    // position stops at its size.
    layout.next = std::min(text.size(), layout.next + size);
}

LQLabelTTF::LayoutStep LQLabelTTF::breakAtEmptyRun(RecordLayout& layout, const RunBounds& run) {
    if (run.reason == RunEnd::TextEnd) {
        return LayoutStep::NextRecord;
    }
    // One-row mode can't open another row, so the ellipsis goes at the pen and the rest of the
    // string is dropped.
    if (m_oneRow) {
        placeEllipsis(layout.x, layout.y);
        return LayoutStep::Stop;
    }
    const bool limited = breakLine(layout.lineMaxHeight, layout.x, layout.y);
    // For a newline, next still points at it here, so next + 1 equal to the size means that
    // nothing follows. The row has been broken by then, and the next record starts on the new one.
    const bool lastByteIsTheNewline =
        run.reason == RunEnd::Newline && layout.next + 1 == layout.record.text.size();
    if (lastByteIsTheNewline || limited) {
        return LayoutStep::NextRecord;
    }
    // breakLine has set the shared x to 0; the run's own start and estimate must follow it.
    layout.runX = 0;
    layout.estimate = 0;
    if (run.reason == RunEnd::Newline) {
        // The newline is skipped.
        ++layout.next;
        layout.runStart = layout.next;
        layout.lastWidth = 0;
    }
    // A first character that did not fit opens the new line: measuring goes on after it, and it
    // is drawn with the run that follows (or alone, as the record's last).
    return LayoutStep::Measure;
}

LQLabelTTF::LayoutStep LQLabelTTF::placeRun(RecordLayout& layout, const RunBounds& run) {
    // The label is made before it is known whether the run stays as it is, because only a real
    // label gives the exact width.
    CCNode* label =
        createRunLabel(layout.record, layout.record.text.substr(layout.runStart, run.end - layout.runStart));
    if (label == nullptr) {
        return LayoutStep::Stop;
    }
    // The measured width replaces the estimate.
    layout.estimate = layout.runX + runWidth(label);
    if (run.reason == RunEnd::TextEnd) {
        addRunLabel(label, layout.record, layout.runX, layout.y);
        // The next record continues on this row, right behind the drawn text.
        layout.x = layout.estimate;
        return LayoutStep::NextRecord;
    }
    if (run.reason == RunEnd::Newline) {
        return placeRunBeforeNewline(layout, label, run.end);
    }
    return placeOverflowingRun(layout, label, run.end);
}

LQLabelTTF::LayoutStep LQLabelTTF::placeRunBeforeNewline(RecordLayout& layout, CCNode* label,
                                                         size_t newline) {
    addRunLabel(label, layout.record, layout.runX, layout.y);
    // breakLine must stay on the left of the ||: it moves the pen, and a record that ends in a
    // newline still has to break its row.
    if (breakLine(layout.lineMaxHeight, layout.x, layout.y) || newline + 1 == layout.record.text.size()) {
        return LayoutStep::NextRecord;
    }
    startRunOnNewRow(layout, newline + 1);
    return LayoutStep::Measure;
}

LQLabelTTF::LayoutStep LQLabelTTF::placeOverflowingRun(RecordLayout& layout, CCNode* label, size_t runEnd) {
    // Tests the drawn width plus the character that went over. Only if that is too wide as well
    // does the row really end here.
    if (layout.estimate + layout.lastWidth > m_maxWidth) {
        addRunLabel(label, layout.record, layout.runX, layout.y);
        if (m_oneRow) {
            // A bitmap label's content size leaves out its scale, so the ellipsis is placed by the
            // scaled bounding box.
            const float shown = m_useBMFont ? label->boundingBox().size.width : label->getContentSize().width;
            placeEllipsis(layout.runX + shown, layout.y);
            return LayoutStep::Stop;
        }
        if (breakLine(layout.lineMaxHeight, layout.x, layout.y)) {
            return LayoutStep::NextRecord;
        }
        // The character that did not fit starts the next run.
        startRunOnNewRow(layout, runEnd);
        return LayoutStep::Measure;
    }
    // It fits after all: the run label is dropped and the character is measured again from the
    // real width.
    layout.next = runEnd;
    return LayoutStep::Measure;
}

// Called after breakLine has moved the pen. The character at runStart is measured again, so its
// width counts on the new row.
void LQLabelTTF::startRunOnNewRow(RecordLayout& layout, size_t runStart) {
    layout.runStart = runStart;
    layout.next = runStart;
    layout.runX = 0;
    layout.estimate = 0;
}

CCNode* LQLabelTTF::createRunLabel(const sDataStr1& record, const std::string& run) {
    // Bitmap glyphs exist at one size only, so the wanted font size is reached by scaling: half of
    // kBitmapFontSize gives 0.5.
    const float bitmapScale = m_fontSize / kBitmapFontSize;
    CCNode* label = nullptr;
    if (record.type == kMarkupRecordEvent) {
        if (m_useBMFont) {
            // Automatic width: the run is already what fits on its row, and a wrap width of its own
            // would hang its words over the rows below, away from where it is tapped. Scaled as
            // the plain runs are, so it is drawn as wide and as high as it was measured; a press
            // enlarges it from that scale.
            label = LQUnderLineLabel::create(run.c_str(), m_fontName.c_str(), 0);
            if (label != nullptr) {
                label->setScale(bitmapScale);
            }
        } else {
            label = LQUnderLineLabelTTF::create(run.c_str(), m_fontName.c_str(), m_fontSize);
        }
    } else if (m_useBMFont) {
        label = cocos2d::CCLabelBMFont::create(run.c_str(), m_fontName.c_str());
        if (label != nullptr) {
            label->setScale(bitmapScale);
        }
    } else {
        label = cocos2d::CCLabelTTF::create(run.c_str(), m_fontName.c_str(), m_fontSize);
    }
    if (label == nullptr) {
        cocos2d::CCLog("LQLabelTTF: no label for a run in %s", m_fontName.c_str());
        return nullptr;
    }
    // In bitmap mode the node is no CCLabelTTF, so the cast must not be reached there.
    if (m_shadow && !m_useBMFont) {
        static_cast<cocos2d::CCLabelTTF*>(label)->enableShadow(CCSize(2, -2), 0.8f, 0.5f, true);
    }
    return label;
}

void LQLabelTTF::addRunLabel(CCNode* label, const sDataStr1& record, float runX, float y) {
    setColorOf(label, record.color);
    // The top-left corner is the anchor, so y is the top of the row, as the height sum in
    // updateLabel expects.
    label->setAnchorPoint(CCPoint(0, 1));
    label->setPosition(CCPoint(runX, y));
    if (record.type == kMarkupRecordEvent) {
        // The tag is what later tells runs apart: tags from kFirstLinkTag up can be pressed,
        // kPlainRunTag follows setFontColor, and other coloured runs get no tag and keep their
        // colour.
        addChild(label, 0, kFirstLinkTag + m_eventCounter);
    } else if (record.type == kMarkupRecordPlain) {
        addChild(label, 0, kPlainRunTag);
    } else {
        addChild(label);
    }
}

float LQLabelTTF::runWidth(CCNode* label) {
    // The bounding box includes the scale, so bitmap and TrueType runs are both measured as drawn.
    return label->boundingBox().size.width;
}

void LQLabelTTF::placeEllipsis(float x, float y) {
    CCNode* ellipsis = nullptr;
    if (m_useBMFont) {
        ellipsis = cocos2d::CCLabelBMFont::create("...", m_fontName.c_str());
        if (ellipsis != nullptr) {
            ellipsis->setScale(m_fontSize / kBitmapFontSize);
        }
    } else {
        auto* label = cocos2d::CCLabelTTF::create("...", m_fontName.c_str(), m_fontSize);
        if (label != nullptr && m_shadow) {
            label->enableShadow(CCSize(2, -2), 0.8f, 0.5f, true);
        }
        ellipsis = label;
    }
    if (ellipsis == nullptr) {
        return;
    }
    // Created white: it takes the font colour only from a later setFontColor.
    ellipsis->setAnchorPoint(CCPoint(0, 1));
    ellipsis->setPosition(CCPoint(x, y));
    addChild(ellipsis, 0, kPlainRunTag);
}

// Moves the pen to the start of the next row and tells whether the row just left was the last one
// allowed. With a limit of 2, the first break leaves row 1 and returns false, and the second
// leaves row 2 and returns true. A limit of 0 never returns true.
bool LQLabelTTF::breakLine(float& lineMaxHeight, float& x, float& y) {
    const int rowsBefore = m_rowCount;
    ++m_rowCount;
    // A set line height always wins. Otherwise the step is the taller of the row's emoji and the
    // sample: 32 and 24 give 32.
    y -= m_breaklineHeight != 0 ? m_breaklineHeight : std::max(lineMaxHeight, m_sampleSize.height);
    lineMaxHeight = 0;
    x = 0;
    return m_rowLimit != 0 && static_cast<int>(m_rowLimit) == rowsBefore;
}

float LQLabelTTF::cachedWidth(unsigned char byte) {
    const CharSizeKey key{m_useBMFont, m_fontName, m_fontSize, byte};
    auto found = mapCharSize().find(key);
    if (found == mapCharSize().end()) {
        found = mapCharSize().emplace(key, measureSingle(std::string(1, static_cast<char>(byte)))).first;
    }
    return found->second.width;
}

CCSize LQLabelTTF::measureSingle(const std::string& text) const {
    if (m_useBMFont) {
        cocos2d::CCLabelBMFont* label = cocos2d::CCLabelBMFont::create(text.c_str(), m_fontName.c_str());
        if (label == nullptr) {
            // The byte then counts as zero wide in the estimate; the drawn width still decides
            // when the run is placed.
            return CCSize();
        }
        // Scaled as the run labels are, so that estimates and drawn widths share one unit.
        label->setScale(m_fontSize / kBitmapFontSize);
        return label->boundingBox().size;
    }
    cocos2d::CCLabelTTF* label = cocos2d::CCLabelTTF::create(text.c_str(), m_fontName.c_str(), m_fontSize);
    return label != nullptr ? label->getContentSize() : CCSize();
}

// Recolours the existing children without a new layout, as a colour changes no widths. Links and
// runs with a colour of their own are skipped by their tag.
void LQLabelTTF::setFontColor(const cocos2d::ccColor3B& color) {
    if (cocos2d::ccc3BEqual(color, m_fontColor)) {
        return;
    }
    m_fontColor = color;
    CCArray* children = getChildren();
    const unsigned int count = children != nullptr ? children->count() : 0;
    for (unsigned int i = 0; i < count; ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        if (child->getTag() == kPlainRunTag) {
            setColorOf(child, color);
        }
    }
}

void LQLabelTTF::resetTouchPriority(int priority) {
    m_touchPriority = priority;
    // The dispatcher takes the priority at registration, so touch is switched off and on to
    // register again with the new one.
    setTouchEnabled(false);
    setTouchEnabled(true);
}

void LQLabelTTF::registerScriptLabelEventHandler(cocos2d::ScriptHandler handler) {
    m_scriptHandler.replace(handler);
}

void LQLabelTTF::unregisterScriptLabelEventHandler() {
    m_scriptHandler.release();
}

CCPoint LQLabelTTF::getTouchLocation(cocos2d::CCTouch* touch) const {
    const CCPoint glPoint = cocos2d::CCDirector::sharedDirector()->convertToGL(touch->getLocationInView());
    // boundingBox is given in the parent's space, so the touch is converted to that space too;
    // without a parent the GL point is used as it is.
    return getParent() != nullptr ? getParent()->convertToNodeSpace(glPoint) : glPoint;
}

// The scale createRunLabel gave a link. Pressing multiplies it and releasing restores it, so the
// two methods must agree.
float LQLabelTTF::linkRestingScale() const {
    return m_useBMFont ? m_fontSize / kBitmapFontSize : 1.0f;
}

bool LQLabelTTF::linkContains(CCNode* child, const CCPoint& glPoint) const {
    const CCSize size = child->getContentSize();
    // Converting into the child's own space takes its scale into account, so a pressed link's area
    // grows with it: a TrueType link 40 wide accepts touches over 42 while held.
    return CCRect(0, 0, size.width, size.height).containsPoint(child->convertToNodeSpace(glPoint));
}

bool LQLabelTTF::ccTouchBegan(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent) {
    const CCPoint glPoint = pTouch->getLocation();
    // The two tests use different spaces: the touch area is compared with the GL point, the
    // label's box with the point in the parent's space.
    if (!getTouchRect().containsPoint(glPoint) || !boundingBox().containsPoint(getTouchLocation(pTouch))) {
        return false;
    }
    CCArray* children = getChildren();
    const unsigned int count = children != nullptr ? children->count() : 0;
    int pressedTag = -1;
    for (unsigned int i = 0; i < count && pressedTag < 0; ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        // The first matching child decides; only its tag is kept, because the loop below collects
        // every run that shares it.
        if (child->getTag() >= kFirstLinkTag && linkContains(child, glPoint)) {
            pressedTag = child->getTag();
        }
    }
    if (pressedTag < 0) {
        // A touch that hits no link is not claimed, so its move and end are not delivered here.
        return false;
    }
    // A press still shown (its touch never ended) gives way to this one.
    releasePress();
    for (unsigned int i = 0; i < count; ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        if (child->getTag() == pressedTag) {
            child->setScale(linkRestingScale() * kPressedScale);
            m_pressedNodes->addObject(child);
        }
    }
    // Undoes the offset added in addRunLabel, which leaves the link's number as the script handler
    // receives it.
    m_pressedIndex = pressedTag - kFirstLinkTag;
    m_pressed = true;
    return true;
}

void LQLabelTTF::ccTouchMoved(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent) {
    if (!m_pressed) {
        return;
    }
    const CCPoint glPoint = pTouch->getLocation();
    for (unsigned int i = 0; i < m_pressedNodes->count(); ++i) {
        // Being over any run of the link is enough, so a finger may slide from one row of a
        // wrapped link to another that it touches.
        if (linkContains(static_cast<CCNode*>(m_pressedNodes->objectAtIndex(i)), glPoint)) {
            return;
        }
    }
    // Off the link: the press is given up; moving back does not press it again.
    releasePress();
}

void LQLabelTTF::ccTouchEnded(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent) {
    // The touch is still delivered after the press was given up by moving off; it must not count
    // as a tap then.
    if (!m_pressed) {
        return;
    }
    const int index = m_pressedIndex;
    releasePress();
    // The handler may lay the label out again or remove it: the press is over before it runs,
    // and the label lives until it returns.
    retain();
    ScriptHandlerCall(m_scriptHandler.handler()).pushInt(index).call();
    release();
}

void LQLabelTTF::ccTouchCancelled(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent) {
    // A cancelled touch puts the link back to its size without calling the handler.
    releasePress();
}

// Does nothing visible when no link is held, so callers need not check first. The array holds a
// reference to each node, so the scale is reset on live objects even if the label has already
// dropped them as children.
void LQLabelTTF::releasePress() {
    for (unsigned int i = 0; i < m_pressedNodes->count(); ++i) {
        static_cast<CCNode*>(m_pressedNodes->objectAtIndex(i))->setScale(linkRestingScale());
    }
    m_pressedNodes->removeAllObjects();
    m_pressed = false;
}
