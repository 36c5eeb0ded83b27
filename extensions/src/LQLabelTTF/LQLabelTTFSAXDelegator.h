#pragma once

#include <map>
#include <string>

#include "CCSAXParser.h"
#include "ccTypes.h"

// Kinds of rich-text mark-up records (3 is not used).
enum MarkupRecordType : unsigned char {
    kMarkupRecordPlain = 0,
    kMarkupRecordFont = 1,
    kMarkupRecordEvent = 2,
    kMarkupRecordEmoji = 4,
};

// One run of a rich-text label's mark-up.
struct sDataStr1 {
    // An event's first attribute value, whatever its name; empty otherwise.
    std::string param;
    // The run's UTF-8 bytes; an emoji record's two code digits.
    std::string text;
    cocos2d::ccColor3B color = {0, 0, 0};
    unsigned char type = kMarkupRecordPlain;
    // False for an event whose first attribute is not "color": the label gives it its font colour.
    bool hasColor = true;
};

// Turns the SAX events of one label's mark-up ("<text>...</text>") into ordered records: plain
// text, <font color='#rrggbb'> runs, <event ...> links and "/@NN" emoji codes. One delegator
// serves one layout.
//
// Nesting is not tracked: every end tag returns to plain text, and only an element's first
// attribute is read. Text that directly follows a font or event start tag joins the record that
// tag made (or the one before it), so the keys are the order of appearance, a text before any
// record sorting first under -1.
class LQLabelTTFSAXDelegator : public cocos2d::CCSAXDelegator {
public:
    void startElement(void* ctx, const char* name, const char** atts) override;
    void endElement(void* ctx, const char* name) override;
    void textHandler(void* ctx, const char* text, int len) override;

    std::map<int, sDataStr1> getDataMap() const { return m_dataMap; }

    // '#' (or any first character) then hex digits into r, g, b of the last six; a value with
    // nothing after its first character is black.
    static cocos2d::ccColor3B colorFromValue(const char* value);

private:
    void emitText(const char* text, int start, int end);
    void addRecord(sDataStr1 record);

    std::map<int, sDataStr1> m_dataMap;
    int m_currentKind = kMarkupRecordPlain;
};
