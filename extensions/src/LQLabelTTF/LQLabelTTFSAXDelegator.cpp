/*
 * Builds a label's records from the parser's callbacks, with m_currentKind carrying the state from
 * one to the next. startElement sets the kind and may add a record with no text yet; textHandler
 * then cuts the text at emoji codes and hands the stretches between them to emitText, which fills
 * that record or adds another. The callbacks must therefore come in document order. Nothing here
 * clears m_dataMap, so a second parse would append to the first.
 */
#include "extensions/src/LQLabelTTF/LQLabelTTFSAXDelegator.h"

#include <cstdint>
#include <cstring>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

cocos2d::ccColor3B LQLabelTTFSAXDelegator::colorFromValue(const char* value) {
    uint32_t accumulator = 0;
    // A value of one character or none has no digits: nothing is read past its end.
    if (value != nullptr && value[0] != '\0') {
        for (const char* c = value + 1; *c != '\0'; ++c) {
            const auto byte = static_cast<uint32_t>(static_cast<unsigned char>(*c));
            // Setting bit 0x20 folds 'A'-'F' onto 'a'-'f', and 'a' is 0x61, so less 0x57 it gives
            // 10. "#FF8000" accumulates to 0xFF8000, that is 255, 128, 0. With more than six
            // digits the earlier ones move above the three bytes read below.
            const uint32_t digit = isDigit(*c) ? byte - '0' : (byte | 0x20u) - 0x57u;
            accumulator = accumulator * 16u + digit;
        }
    }
    return {static_cast<GLubyte>((accumulator >> 16) & 0xFF), static_cast<GLubyte>((accumulator >> 8) & 0xFF),
            static_cast<GLubyte>(accumulator & 0xFF)};
}

void LQLabelTTFSAXDelegator::startElement(void* ctx, const char* name, const char** atts) {
    if (name == nullptr) {
        return;
    }
    // An element without attributes is one whose first attribute is not "color".
    const char* firstName = atts != nullptr && atts[0] != nullptr ? atts[0] : nullptr;
    // Never null, because an event assigns it to a std::string, which can't take null.
    const char* firstValue = firstName != nullptr && atts[1] != nullptr ? atts[1] : "";
    const bool firstIsColor = firstName != nullptr && std::strcmp(firstName, "color") == 0;
    if (std::strcmp(name, "text") == 0) {
        m_currentKind = kMarkupRecordPlain;
    } else if (std::strcmp(name, "font") == 0) {
        m_currentKind = kMarkupRecordFont;
        if (firstIsColor) {
            sDataStr1 record;
            record.type = kMarkupRecordFont;
            record.color = colorFromValue(firstValue);
            addRecord(record);
        }
    } else if (std::strcmp(name, "event") == 0) {
        m_currentKind = kMarkupRecordEvent;
        sDataStr1 record;
        record.type = kMarkupRecordEvent;
        record.param = firstName != nullptr ? firstValue : "";
        record.hasColor = firstIsColor;
        if (firstIsColor) {
            record.color = colorFromValue(firstValue);
        }
        addRecord(record);
    }
}

void LQLabelTTFSAXDelegator::endElement(void* ctx, const char* name) {
    m_currentKind = kMarkupRecordPlain;
}

void LQLabelTTFSAXDelegator::textHandler(void* ctx, const char* text, int len) {
    if (text == nullptr || len < 1) {
        return;
    }
    int segmentStart = 0;
    int searchFrom = 0;
    while (true) {
        int found = -1;
        for (int i = searchFrom; i + 1 < len; ++i) {
            if (text[i] == '/' && text[i + 1] == '@') {
                found = i;
                break;
            }
        }
        if (found < 0) {
            emitText(text, segmentStart, len);
            return;
        }
        // The bound comes first so that both digits lie inside the len bytes. In "hi/@05yo" the
        // code is found at 2: "hi" is emitted, the emoji record gets "05", and the next segment
        // starts at 6 with "yo".
        if (found + 3 < len && isDigit(text[found + 2]) && isDigit(text[found + 3])) {
            emitText(text, segmentStart, found);
            sDataStr1 emoji;
            emoji.type = kMarkupRecordEmoji;
            emoji.text.assign(text + found + 2, 2);
            addRecord(emoji);
            segmentStart = found + 4;
            searchFrom = found + 4;
        } else {
            // Not a code: the "/@" stays in the text, and the search goes on after it.
            searchFrom = found + 2;
        }
    }
}

void LQLabelTTFSAXDelegator::emitText(const char* text, int start, int end) {
    if (end <= start) {
        return;
    }
    // Only a segment at the start of the buffer can join the tag's record. One that follows an
    // emoji has start above 0 and gets its own record below, of the current kind but in white.
    if (start == 0 && (m_currentKind == kMarkupRecordFont || m_currentKind == kMarkupRecordEvent)) {
        // The text right after a font or event start tag belongs to the record that tag made.
        const int lastKey = static_cast<int>(m_dataMap.size()) - 1;
        m_dataMap[lastKey].text.append(text + start, static_cast<size_t>(end - start));
        return;
    }
    sDataStr1 record;
    record.type = static_cast<unsigned char>(m_currentKind);
    record.color = {255, 255, 255};
    record.text.assign(text + start, static_cast<size_t>(end - start));
    addRecord(record);
}

void LQLabelTTFSAXDelegator::addRecord(sDataStr1 record) {
    // Records are never removed, so the size is above every key in use, even when a text was
    // stored under -1.
    const int key = static_cast<int>(m_dataMap.size());
    m_dataMap[key] = std::move(record);
}
