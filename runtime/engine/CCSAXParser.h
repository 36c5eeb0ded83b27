#pragma once

namespace cocos2d {

typedef unsigned char CC_XML_CHAR;

// Receives a document's events from CCSAXParser, in document order.
class CCSAXDelegator {
public:
    virtual ~CCSAXDelegator() = default;

    // atts: attribute names and values alternating, ended by a null entry (never null itself).
    virtual void startElement(void* ctx, const char* name, const char** atts) = 0;
    virtual void endElement(void* ctx, const char* name) = 0;
    // The characters between two tags, entities decoded; len is their byte count.
    virtual void textHandler(void* ctx, const char* s, int len) = 0;
};

// The engine's SAX reader, streaming over expat: events reach the delegator in document order as
// the text is read. What callers rely on:
// - every character of text is delivered, white space between two tags included, with entities
//   decoded; the characters between two tags reach textHandler in one call (expat splits them at
//   entities, line ends and buffer ends, and the rich-text mark-up reads positions in a node);
// - a document the reader stops on keeps the events delivered before the stop, the text read up
//   to it included; parse then logs the reason and returns false.
// A document type declaration stops the reader: its entities are never expanded.
class CCSAXParser {
public:
    CCSAXParser() = default;

    // Only UTF-8 is read; any encoding name is accepted as the engine's reader does.
    bool init(const char* pszEncoding);
    // Reads uDataLength bytes of pXMLData (need not be terminated).
    bool parse(const char* pXMLData, unsigned int uDataLength);
    // Reads a file through CCFileUtils.
    bool parse(const char* pszFile);
    void setDelegator(CCSAXDelegator* pDelegator) { m_pDelegator = pDelegator; }

    // The reader's callbacks, with the parser as ctx.
    static void startElement(void* ctx, const CC_XML_CHAR* name, const CC_XML_CHAR** atts);
    static void endElement(void* ctx, const CC_XML_CHAR* name);
    static void textHandler(void* ctx, const CC_XML_CHAR* name, int len);

private:
    CCSAXDelegator* m_pDelegator = nullptr;
};

}  // namespace cocos2d
