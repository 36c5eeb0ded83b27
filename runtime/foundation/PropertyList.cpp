/*
 * Converts between XML property list text and Value trees, in memory or through FileManager.
 * Reading parses the text into a tinyxml2 document, steps inside the plist wrapper, and lets
 * readElement recurse through arrays and dictionaries, picking the type from the element name. One
 * unreadable element makes the whole read return nothing; no partial tree comes back. Writing goes
 * the other way: writeElement builds the nodes inside one document, which is then printed to a
 * string.
 */
#include "runtime/foundation/PropertyList.h"

#include <tinyxml2.h>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/foundation/FileManager.h"
#include "runtime/foundation/Log.h"

namespace foundation {

namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

// Without the surrounding "<!" and ">", because tinyxml2 adds those when it prints an unknown
// node.
constexpr const char* doctype =
    "DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"";

// Text of only white space gives an empty view. For " 42\n", first is 1 and last is 2, so
// substr(1, 2) gives "42".
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// GetText gives null for an element without text, such as an empty string element; that reads as
// "". The view points into the document's memory, so it must not outlive the document.
std::string_view textOf(const XMLElement& element) {
    const char* text = element.GetText();
    return text ? std::string_view(text) : std::string_view();
}

// from_chars accepts neither leading white space nor a "+", so both are removed first. Checking
// that the parse ended at the last character rejects trailing text such as "12abc". Empty text
// fails both parses and gives nothing.
std::optional<Value> readInteger(std::string_view text) {
    text = trimmed(text);
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    std::int64_t integer = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), integer);
    if (error == std::errc() && end == digits.data() + digits.size()) {
        return Value(static_cast<long long>(integer));
    }
    // Beyond int64 (an unsigned 64-bit value): kept as a real rather than dropped.
    double real = 0.0;
    // Text with a fraction also gets here: for "1.5" the integer parse stops at the point, short
    // of the end, and the result is the real 1.5.
    const auto [realEnd, realError] = std::from_chars(digits.data(), digits.data() + digits.size(), real);
    if (realError == std::errc() && realEnd == digits.data() + digits.size()) {
        return Value(real);
    }
    return std::nullopt;
}

std::optional<Value> readReal(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double real = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), real);
    // A number outside double's range, such as "1e400", sets error and so fails instead of
    // becoming infinity.
    if (error == std::errc() && end == text.data() + text.size()) {
        return Value(real);
    }
    return std::nullopt;
}

std::string removingSpace(std::string_view text) {
    std::string kept;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            kept += c;
        }
    }
    return kept;
}

std::optional<Value> readElement(const XMLElement& element, int depth) {
    // Bounds the recursion. The root enters at depth 0 and each array or dict adds one, so depth
    // 512 is still read and depth 513 fails the whole parse.
    if (depth > PropertyList::maximumDepth) {
        Log::line("PropertyList: nested deeper than the allowed depth");
        return std::nullopt;
    }
    const std::string_view name = element.Name();
    if (name == "string" || name == "date") {
        return Value(textOf(element));
    }
    if (name == "integer") {
        return readInteger(textOf(element));
    }
    if (name == "real") {
        return readReal(textOf(element));
    }
    if (name == "true") {
        return Value(true);
    }
    if (name == "false") {
        return Value(false);
    }
    if (name == "data") {
        return Value(removingSpace(textOf(element)));
    }
    if (name == "array") {
        Array elements;
        for (const XMLElement* child = element.FirstChildElement(); child;
             child = child->NextSiblingElement()) {
            std::optional<Value> read = readElement(*child, depth + 1);
            if (!read) {
                return std::nullopt;
            }
            elements.push_back(std::move(*read));
        }
        return Value(std::move(elements));
    }
    if (name == "dict") {
        Dictionary entries;
        for (const XMLElement* key = element.FirstChildElement(); key; key = key->NextSiblingElement()) {
            const XMLElement* value = key->NextSiblingElement();
            // Children must alternate key, value. A value where a key belongs, or a last key with
            // nothing after it, rejects the dictionary.
            if (std::string_view(key->Name()) != "key" || !value) {
                return std::nullopt;
            }
            std::optional<Value> read = readElement(*value, depth + 1);
            if (!read) {
                return std::nullopt;
            }
            entries.set(std::string(textOf(*key)), std::move(*read));
            // Moves on to the value so that the loop's own step lands on the next key. For key A,
            // 1, key B, 2 the first pass ends on 1 and the step then reaches key B.
            key = value;
        }
        return Value(std::move(entries));
    }
    return std::nullopt;
}

std::string realText(double real) {
    if (std::isnan(real)) {
        return "nan";
    }
    if (std::isinf(real)) {
        return real < 0 ? "-inf" : "inf";
    }
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, real);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The document owns every node made here, so nothing is freed by hand, and the returned element
// must be inserted into that same document.
XMLElement* writeElement(XMLDocument& document, const Value& value) {
    switch (value.type()) {
        case Value::Type::Bool:
            return document.NewElement(value.boolValue() ? "true" : "false");
        case Value::Type::Integer: {
            XMLElement* element = document.NewElement("integer");
            element->SetText(value.stringValue().c_str());
            return element;
        }
        case Value::Type::Double: {
            XMLElement* element = document.NewElement("real");
            element->SetText(realText(value.doubleValue()).c_str());
            return element;
        }
        case Value::Type::Array: {
            XMLElement* element = document.NewElement("array");
            for (const Value& child : value.array()) {
                element->InsertEndChild(writeElement(document, child));
            }
            return element;
        }
        case Value::Type::Dictionary: {
            XMLElement* element = document.NewElement("dict");
            for (const auto& [key, child] : value.dictionary()) {
                // Skipped before the key is written: a key without its value would break the
                // pairing that readElement insists on.
                if (child.isNull()) {
                    continue;
                }
                XMLElement* keyElement = document.NewElement("key");
                keyElement->SetText(key.c_str());
                element->InsertEndChild(keyElement);
                element->InsertEndChild(writeElement(document, child));
            }
            return element;
        }
        case Value::Type::String:
        case Value::Type::Null:
            break;
    }
    XMLElement* element = document.NewElement("string");
    const std::string text = value.stringValue();
    // An empty string gets no text node; textOf turns the missing text back into "".
    if (!text.empty()) {
        element->SetText(text.c_str());
    }
    return element;
}

}  // namespace

std::optional<Value> PropertyList::parse(std::string_view text) {
    // Entities are decoded, and white space is preserved so that strings keep their leading and
    // trailing spaces. Numbers and data therefore have to strip it themselves.
    XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        return std::nullopt;
    }
    const XMLElement* root = document.RootElement();
    if (!root) {
        return std::nullopt;
    }
    // The wrapper is optional: a bare dict or array as root is read too. Inside a plist only the
    // first child element counts, and an empty plist gives nothing.
    if (std::string_view(root->Name()) == "plist") {
        root = root->FirstChildElement();
        if (!root) {
            return std::nullopt;
        }
    }
    return readElement(*root, 0);
}

std::optional<Value> PropertyList::readFile(const std::string& path) {
    const std::optional<std::string> contents = FileManager::contentsAtPath(path);
    if (!contents) {
        return std::nullopt;
    }
    return parse(*contents);
}

std::string PropertyList::write(const Value& value) {
    XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    document.InsertEndChild(document.NewUnknown(doctype));
    XMLElement* plist = document.NewElement("plist");
    plist->SetAttribute("version", "1.0");
    document.InsertEndChild(plist);
    plist->InsertEndChild(writeElement(document, value));
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    // CStrSize counts the terminating zero, which must not become part of the string.
    return std::string(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
}

bool PropertyList::writeFile(const std::string& path, const Value& value) {
    return FileManager::writeAtomically(path, write(value));
}

}  // namespace foundation
