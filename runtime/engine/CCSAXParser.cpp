/*
 * Parses XML with TinyXML-2 and replays the finished tree as start, text and end events. Both
 * parse overloads end in the memory one, which walks the tree with a visitor; the visitor calls
 * the static callbacks with the parser as ctx, and these forward to the delegator. The delegator
 * has to be set before parse, since events without one are dropped.
 */
#include "CCSAXParser.h"

#include <string>
#include <vector>

#include <tinyxml2.h>

#include "CCCommon.h"
#include "CCFileUtils.h"

namespace cocos2d {

namespace {

// Walks the document in order and turns it into the delegator's events.
class SAXVisitor : public tinyxml2::XMLVisitor {
public:
    explicit SAXVisitor(CCSAXParser* parser) : m_parser(parser) {}

    // Flattens the attribute list into one array: x="1" y="2" becomes x, 1, y, 2, null. The array
    // is local and the strings belong to the document, so a delegator must copy what it wants to
    // keep.
    bool VisitEnter(const tinyxml2::XMLElement& element, const tinyxml2::XMLAttribute* attribute) override {
        std::vector<const char*> atts;
        for (; attribute != nullptr; attribute = attribute->Next()) {
            atts.push_back(attribute->Name());
            atts.push_back(attribute->Value());
        }
        // Added even without attributes, so the delegator gets an array holding just null.
        atts.push_back(nullptr);
        CCSAXParser::startElement(m_parser, reinterpret_cast<const CC_XML_CHAR*>(element.Name()),
                                  reinterpret_cast<const CC_XML_CHAR**>(atts.data()));
        // True makes TinyXML-2 go on into the children; false would skip them.
        return true;
    }

    bool VisitExit(const tinyxml2::XMLElement& element) override {
        CCSAXParser::endElement(m_parser, reinterpret_cast<const CC_XML_CHAR*>(element.Name()));
        return true;
    }

    bool Visit(const tinyxml2::XMLText& text) override {
        const std::string value = text.Value() != nullptr ? text.Value() : "";
        CCSAXParser::textHandler(m_parser, reinterpret_cast<const CC_XML_CHAR*>(value.c_str()),
                                 static_cast<int>(value.size()));
        return true;
    }

private:
    CCSAXParser* m_parser;
};

}  // namespace

bool CCSAXParser::init(const char* pszEncoding) {
    return true;
}

bool CCSAXParser::parse(const char* pXMLData, unsigned int uDataLength) {
    if (pXMLData == nullptr) {
        return false;
    }
    tinyxml2::XMLDocument document;
    // Input of length 0 is a parse error too, so it returns false.
    if (document.Parse(pXMLData, uDataLength) != tinyxml2::XML_SUCCESS) {
        CCLog("cocos2d: CCSAXParser: %s", document.ErrorStr());
        return false;
    }
    SAXVisitor visitor(this);
    document.Accept(&visitor);
    return true;
}

bool CCSAXParser::parse(const char* pszFile) {
    const std::vector<unsigned char> bytes = CCFileUtils::sharedFileUtils()->getFileDataVector(pszFile);
    if (bytes.empty()) {
        return false;
    }
    return parse(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned int>(bytes.size()));
}

// ctx must be a CCSAXParser; the same pointer is passed on to the delegator.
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
