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
    // One text node whole, entities decoded; len is its byte count.
    virtual void textHandler(void* ctx, const char* s, int len) = 0;
};

// The engine's SAX reader, here over TinyXML-2: the document is read whole first, then its
// elements and texts are delivered to the delegator. This fixes three outcomes callers see:
// - each text node reaches textHandler in one call with its entities decoded (a streaming reader
//   splits text at entities and buffer ends, which rich-text mark-up must not see);
// - a text node of white space only between two tags is dropped (TinyXML-2 does not keep it);
// - a document that is not well formed delivers nothing and parse returns false.
// Document types and external entities are never processed.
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
