/*
 * Turns an XML document in memory or from a file into start, end and text events for a delegator.
 * Each parse creates its own expat parser and a reader on the stack; expat calls the reader back
 * while it is being fed, and the reader passes the events through the parser's static callbacks to
 * the delegator. Text waits in the reader's buffer, so a tag's event has to flush it first to keep
 * document order. The delegator has to be set before parse, as events without one are dropped.
 */
#include "CCSAXParser.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <expat.h>

#include "CCCommon.h"
#include "CCFileUtils.h"

namespace cocos2d {

namespace {

// Expat is fed in pieces of at most this size: its length argument is an int.
constexpr unsigned int kChunkBytes = 1u << 20;

// Lets the unique_ptr in parse free the expat parser on every return path.
struct ParserDeleter {
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

// One pass of expat over a document: text is gathered until the next tag or the end, so that
// the characters between two tags go out in one textHandler call.
class StreamingReader {
public:
    // Expat keeps this address as its user data, so the reader must stay in place for as long as
    // the parser is being fed.
    StreamingReader(CCSAXParser* owner, XML_Parser parser) : m_owner(owner), m_parser(parser) {
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, &StreamingReader::onStart, &StreamingReader::onEnd);
        XML_SetCharacterDataHandler(parser, &StreamingReader::onText);
        XML_SetStartDoctypeDeclHandler(parser, &StreamingReader::onDoctype);
    }

    // Adjacent tags, as in <a><b>, leave the buffer empty and make no text call. The buffer is
    // emptied before the callback runs, so the same text can't go out twice.
    void flushText() {
        if (m_text.empty()) {
            return;
        }
        const std::string text = std::move(m_text);
        m_text.clear();
        CCSAXParser::textHandler(m_owner, reinterpret_cast<const CC_XML_CHAR*>(text.c_str()),
                                 static_cast<int>(text.size()));
    }

    bool refusedDoctype() const { return m_refusedDoctype; }

private:
    static StreamingReader& of(void* userData) { return *static_cast<StreamingReader*>(userData); }

    static void XMLCALL onStart(void* userData, const XML_Char* name, const XML_Char** atts) {
        StreamingReader& reader = of(userData);
        reader.flushText();
        CCSAXParser::startElement(reader.m_owner, reinterpret_cast<const CC_XML_CHAR*>(name),
                                  reinterpret_cast<const CC_XML_CHAR**>(atts));
    }

    static void XMLCALL onEnd(void* userData, const XML_Char* name) {
        StreamingReader& reader = of(userData);
        reader.flushText();
        CCSAXParser::endElement(reader.m_owner, reinterpret_cast<const CC_XML_CHAR*>(name));
    }

    // Expat's text is not null-terminated, so len alone marks its end.
    static void XMLCALL onText(void* userData, const XML_Char* text, int len) {
        of(userData).m_text.append(text, static_cast<size_t>(len));
    }

    // Stopping with XML_FALSE can't be resumed and makes the running XML_Parse return an error.
    // The flag lets parse tell this refusal from a syntax error.
    static void XMLCALL onDoctype(void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        StreamingReader& reader = of(userData);
        reader.m_refusedDoctype = true;
        XML_StopParser(reader.m_parser, XML_FALSE);
    }

    CCSAXParser* m_owner;
    XML_Parser m_parser;
    std::string m_text;
    bool m_refusedDoctype = false;
};

}  // namespace

bool CCSAXParser::init(const char* pszEncoding) {
    return true;
}

bool CCSAXParser::parse(const char* pXMLData, unsigned int uDataLength) {
    if (pXMLData == nullptr) {
        return false;
    }
    // The encoding named here overrides the one in the document's own XML declaration.
    const std::unique_ptr<XML_ParserStruct, ParserDeleter> parser(XML_ParserCreate("UTF-8"));
    if (!parser) {
        CCLog("cocos2d: CCSAXParser: out of memory");
        return false;
    }
    StreamingReader reader(this, parser.get());
    unsigned int offset = 0;
    bool read = true;
    // The body runs once even for a length of 0, so expat gets its final call and reports the
    // missing root element as an error.
    do {
        const unsigned int length = std::min(kChunkBytes, uDataLength - offset);
        // Only the final piece may be marked last, since expat then checks that the document is
        // complete. With 2,500,000 bytes the pieces are 1,048,576, 1,048,576 and 402,848, and only
        // the third is last.
        const bool last = offset + length == uDataLength;
        read = XML_Parse(parser.get(), pXMLData + offset, static_cast<int>(length),
                         last ? XML_TRUE : XML_FALSE) == XML_STATUS_OK;
        offset += length;
    } while (read && offset < uDataLength);
    // The text read up to a stop was in the document before it: it is delivered too.
    reader.flushText();
    if (!read) {
        const char* reason = reader.refusedDoctype() ? "document type declarations are not read"
                                                     : XML_ErrorString(XML_GetErrorCode(parser.get()));
        CCLog("cocos2d: CCSAXParser: %s at line %lu, column %lu", reason,
              static_cast<unsigned long>(XML_GetCurrentLineNumber(parser.get())),
              static_cast<unsigned long>(XML_GetCurrentColumnNumber(parser.get())));
    }
    return read;
}

bool CCSAXParser::parse(const char* pszFile) {
    const std::vector<unsigned char> bytes = CCFileUtils::sharedFileUtils()->getFileDataVector(pszFile);
    // An empty result ends here with false, before any event and without a log line from the
    // parser.
    if (bytes.empty()) {
        return false;
    }
    return parse(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned int>(bytes.size()));
}

// The delegator gets the same ctx, which is the CCSAXParser and not the reader.
void CCSAXParser::startElement(void* ctx, const CC_XML_CHAR* name, const CC_XML_CHAR** atts) {
    auto* parser = static_cast<CCSAXParser*>(ctx);
    if (parser->m_pDelegator != nullptr) {
        parser->m_pDelegator->startElement(ctx, reinterpret_cast<const char*>(name),
                                           reinterpret_cast<const char**>(atts));
    }
}

void CCSAXParser::endElement(void* ctx, const CC_XML_CHAR* name) {
    auto* parser = static_cast<CCSAXParser*>(ctx);
    if (parser->m_pDelegator != nullptr) {
        parser->m_pDelegator->endElement(ctx, reinterpret_cast<const char*>(name));
    }
}

void CCSAXParser::textHandler(void* ctx, const CC_XML_CHAR* name, int len) {
    auto* parser = static_cast<CCSAXParser*>(ctx);
    if (parser->m_pDelegator != nullptr) {
        parser->m_pDelegator->textHandler(ctx, reinterpret_cast<const char*>(name), len);
    }
}

}  // namespace cocos2d
