#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCSAXParser.h"
#include "extensions/src/LQLabelTTF/LQLabelTTFSAXDelegator.h"

namespace {

// The records the label gets for its mark-up, one "key:type:text:r,g,b:param" each.
std::vector<std::string> recordsOf(const std::string& markup) {
    // XML wants a single root, while mark-up may be bare text or several elements side by side.
    // The root itself adds no record.
    const std::string document = "<text>" + markup + "</text>";
    // The parser is given a pointer to this local, which stays alive until the map has been read.
    LQLabelTTFSAXDelegator delegator;
    cocos2d::CCSAXParser parser;
    parser.init("UTF-8");
    parser.setDelegator(&delegator);
    // The result is not looked at: mark-up that cannot be parsed shows up as an empty list.
    parser.parse(document.data(), static_cast<unsigned int>(document.size()));
    std::vector<std::string> lines;
    // The map is walked in key order, so a record under -1 comes before the one under 0.
    for (const auto& [key, record] : delegator.getDataMap()) {
        lines.push_back(std::to_string(key) + ":" + std::to_string(record.type) + ":" + record.text + ":" +
                        std::to_string(record.color.r) + "," + std::to_string(record.color.g) + "," +
                        std::to_string(record.color.b) + ":" + record.param);
    }
    return lines;
}

TEST(LQLabelTTFSAXDelegator, TurnsMarkupIntoOrderedRecords) {
    struct Case {
        const char* name;
        const char* markup;
        std::vector<std::string> records;
    };
    const Case cases[] = {
        {"plain", "abc", {"0:0:abc:255,255,255:"}},
        {"UTF-8 text as it is", "中文", {"0:0:中文:255,255,255:"}},
        {"coloured run then plain",
         "<font color='#ff0000'>red</font>tail",
         {"0:1:red:255,0,0:", "1:0:tail:255,255,255:"}},
        {"three digits are not a short colour", "<font color='#f00'>x</font>", {"0:1:x:0,15,0:"}},
        {"an empty colour is black", "<font color=''>x</font>", {"0:1:x:0,0,0:"}},
        {"a colour of '#' alone is black", "<font color='#'>x</font>", {"0:1:x:0,0,0:"}},
        {"font without colour joins the record before it, first under -1",
         "<font size='3'>big</font>",
         {"-1:0:big:0,0,0:"}},
        {"font without attributes is one without colour", "<font>big</font>", {"-1:0:big:0,0,0:"}},
        {"event: first attribute is the parameter, a later colour is ignored",
         "<event id='7' color='#00ff00'>go</event>",
         {"0:2:go:0,0,0:7"}},
        {"event coloured by its first attribute",
         "<event color='#0000ff'>go</event>",
         {"0:2:go:0,0,255:#0000ff"}},
        {"event without attributes", "<event>go</event>", {"0:2:go:0,0,0:"}},
        {"emoji alone", "/@05", {"0:4:05:0,0,0:"}},
        {"emoji between text", "x/@05y", {"0:0:x:255,255,255:", "1:4:05:0,0,0:", "2:0:y:255,255,255:"}},
        {"no digits: literal", "a/@xb", {"0:0:a/@xb:255,255,255:"}},
        {"one digit at the end: literal", "/@1", {"0:0:/@1:255,255,255:"}},
        {"two digits only", "/@123", {"0:4:12:0,0,0:", "1:0:3:255,255,255:"}},
        {"a code-less /@ after an emoji stays in one record",
         "ab/@01cd/@xyz",
         {"0:0:ab:255,255,255:", "1:4:01:0,0,0:", "2:0:cd/@xyz:255,255,255:"}},
        {"text after an emoji in a font is white",
         "<font color='#00ff00'>/@01go</font>",
         {"0:1::0,255,0:", "1:4:01:0,0,0:", "2:1:go:255,255,255:"}},
        {"text after an emoji in an event is another link",
         "<event href='x'>a/@01b</event>",
         {"0:2:a:0,0,0:x", "1:4:01:0,0,0:", "2:2:b:255,255,255:"}},
        {"an inner end tag ends the font",
         "<font color='#ff0000'><b>x</b>y</font>",
         {"0:1:x:255,0,0:", "1:0:y:255,255,255:"}},
        {"entities decoded, the node delivered whole", "a &lt; b &amp; c", {"0:0:a < b & c:255,255,255:"}},
        {"a character reference and line ends stay in the node",
         "&#47;@05x\ny",
         {"0:4:05:0,0,0:", "1:0:x\ny:255,255,255:"}},
        {"white space alone between tags is a run of its own",
         "<font color='#ff0000'>a</font> <font color='#0000ff'>b</font>",
         {"0:1:a:255,0,0:", "1:0: :255,255,255:", "2:1:b:0,0,255:"}},
        {"a newline alone between tags is a run of its own",
         "<font color='#ff0000'>a</font>\n<font color='#0000ff'>b</font>",
         {"0:1:a:255,0,0:", "1:0:\n:255,255,255:", "2:1:b:0,0,255:"}},
        {"white space inside text is kept", " a b ", {"0:0: a b :255,255,255:"}},
        {"an unclosed element keeps what was read", "<font color='#ff0000'>red", {"0:1:red:255,0,0:"}},
        {"a mismatched end tag keeps what came before it",
         "ab<font color='#ff0000'>cd</b>ef",
         {"0:0:ab:255,255,255:", "1:1:cd:255,0,0:"}},
        {"a bare '<' keeps the text before it", "a < b", {"0:0:a :255,255,255:"}},
        {"a bare '&' keeps the text before it", "a & b", {"0:0:a :255,255,255:"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(recordsOf(c.markup), c.records) << c.name;
    }
}

// Script text is often cut by byte count: a colour value is read only up to its end.
TEST(LQLabelTTFSAXDelegator, ColourValuesAreReadWithinTheirLength) {
    struct Case {
        const char* value;
        cocos2d::ccColor3B color;
    };
    // As with plain hex texts the low 24 bits count, so "#12ff8000" loses its 12. A missing, empty
    // or digitless value is black.
    const Case cases[] = {
        {"#ff8000", {255, 128, 0}}, {"#FF8000", {255, 128, 0}}, {"#12ff8000", {255, 128, 0}}, {"", {0, 0, 0}},
        {"#", {0, 0, 0}},           {nullptr, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const cocos2d::ccColor3B color = LQLabelTTFSAXDelegator::colorFromValue(c.value);
        const std::string name = c.value != nullptr ? c.value : "(null)";
        EXPECT_EQ(color.r, c.color.r) << name;
        EXPECT_EQ(color.g, c.color.g) << name;
        EXPECT_EQ(color.b, c.color.b) << name;
    }
}

// The reader's own outcomes, which the delegate's position rule depends on.
class EventRecorder : public cocos2d::CCSAXDelegator {
public:
    void startElement(void* ctx, const char* name, const char** atts) override {
        std::string line = std::string("start ") + name;
        // The attributes are a flat list of names and values in turn, closed by a null. An element
        // without attributes must still bring a list, as its first entry is read here.
        for (int i = 0; atts[i] != nullptr; i += 2) {
            line += std::string(" ") + atts[i] + "=" + atts[i + 1];
        }
        events.push_back(line);
    }
    void endElement(void* ctx, const char* name) override { events.push_back(std::string("end ") + name); }
    void textHandler(void* ctx, const char* text, int len) override {
        // The text comes with a length, so it is copied by that count and not up to a terminator.
        events.push_back("text " + std::string(text, static_cast<size_t>(len)));
    }
    std::vector<std::string> events;
};

TEST(CCSAXParser, DeliversEventsInDocumentOrder) {
    const std::string document = "<text>a&amp;b<font color='#ff0000' size='2'>x</font><br/>tail</text>";
    EventRecorder recorder;
    cocos2d::CCSAXParser parser;
    ASSERT_TRUE(parser.init("UTF-8"));
    parser.setDelegator(&recorder);
    // Not terminated: only the given length is read.
    const std::string withTrailer = document + "<garbage";
    EXPECT_TRUE(parser.parse(withTrailer.data(), static_cast<unsigned int>(document.size())));
    const std::vector<std::string> expected = {
        "start text", "text a&b",  "start font color=#ff0000 size=2",
        "text x",     "end font",  "start br",
        "end br",     "text tail", "end text",
    };
    EXPECT_EQ(recorder.events, expected);

    // A stop keeps what was delivered before it.
    EventRecorder stopped;
    parser.setDelegator(&stopped);
    const std::string broken = "<text>a<b></text>";
    EXPECT_FALSE(parser.parse(broken.data(), static_cast<unsigned int>(broken.size())));
    EXPECT_EQ(stopped.events, (std::vector<std::string>{"start text", "text a", "start b"}));

    // A document type could declare entities that expand into the text: the reader refuses it.
    EventRecorder refused;
    parser.setDelegator(&refused);
    const std::string declared = "<!DOCTYPE t [<!ENTITY e \"x\">]><t>&e;</t>";
    EXPECT_FALSE(parser.parse(declared.data(), static_cast<unsigned int>(declared.size())));
    EXPECT_TRUE(refused.events.empty());

    // A document longer than one piece fed to the reader: its text still arrives in one call.
    EventRecorder large;
    parser.setDelegator(&large);
    const std::string text(3u << 19, 'x');
    const std::string longDocument = "<t>" + text + "</t>";
    EXPECT_TRUE(parser.parse(longDocument.data(), static_cast<unsigned int>(longDocument.size())));
    ASSERT_EQ(large.events.size(), 3u);
    EXPECT_TRUE(large.events[1] == "text " + text);
    EXPECT_FALSE(parser.parse(static_cast<const char*>(nullptr), 0));
}

}  // namespace
