/*
 * Runs TVWork's Lua calls and compares their results with bytes and strings written out here. A
 * frame is two four-byte lengths followed by the type name and the content. Each length byte
 * carries an offset of 28; the first length counts the whole frame, these eight bytes included,
 * and the second counts the type name. The tests follow a frame through encoding and decoding,
 * then cover damaged input, the lifetime of the decoded dictionary, argument checks and the
 * start-up order. Scripts leave their results in Lua globals, which text() reads back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extensions/luabinding/TVWork_luabinding.h"
#include "sources/NativeModuleTable.h"
#include "tests/extensions/luabinding/ModuleFixture.h"

namespace {

class TVWorkBinding : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        // A fatal failure here keeps the test body from running, so no test calls TVWork without
        // the module.
        ASSERT_TRUE(open(luaopen_TVWork_luabinding));
    }

    // A Lua string expression of the given bytes.
    static std::string bytesExpression(const std::string& bytes) {
        // Empty input becomes "string.char()", which Lua evaluates to the empty string, so the
        // empty frame needs no special case.
        std::string expression = "string.char(";
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (i > 0) {
                expression += ',';
            }
            // Plain char may be signed, and byte 255 would then print as -1, which string.char
            // refuses. The cast keeps the numbers within 0 to 255.
            expression += std::to_string(static_cast<unsigned char>(bytes[i]));
        }
        return expression + ")";
    }
};

// Builds a string from byte numbers, zero included, since it appends single characters and looks
// for no terminator.
std::string bytes(std::initializer_list<int> values) {
    std::string result;
    for (int value : values) {
        result += static_cast<char>(value);
    }
    return result;
}

TEST_F(TVWorkBinding, EncodesFramesByteForByte) {
    struct Case {
        const char* name;
        const char* call;
        std::string frame;
    };
    // For 'Login.Req' and 'hello' the total is 8 + 9 + 5 = 22, stored as 22 + 28 = 50, and the
    // name length 9 is stored as 37. Two empty parts still total 8, stored as 36. The last case
    // passes the length 4 to std::string, because a bare literal would end at its zero byte.
    const Case cases[] = {
        {"type and content", "TVWork:encodeProto('A', 'bc')",
         bytes({28, 28, 28, 39, 28, 28, 28, 29}) + "Abc"},
        {"both empty", "TVWork:encodeProto('', '')", bytes({28, 28, 28, 36, 28, 28, 28, 28})},
        {"nil parts are empty", "TVWork:encodeProto(nil, nil)", bytes({28, 28, 28, 36, 28, 28, 28, 28})},
        {"a login request", "TVWork:encodeProto('Login.Req', 'hello')",
         bytes({28, 28, 28, 50, 28, 28, 28, 37}) + "Login.Reqhello"},
        {"a zero byte in the content", "TVWork:encodeProto('T', 'a\\0b')",
         bytes({28, 28, 28, 40, 28, 28, 28, 29}) + std::string("Ta\0b", 4)},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(run(std::string("frame = ") + c.call)) << c.name;
        EXPECT_EQ(text("frame"), c.frame) << c.name;
    }
}

TEST_F(TVWorkBinding, DecodedFramesRoundTripThroughTheDictionary) {
    struct Case {
        const char* name;
        const char* typeName;
        const char* content;
    };
    // The 12345-byte content gives a total that one length byte cannot hold, so the carry between
    // length bytes is covered too. The binary case starts and ends with a zero byte, which shows a
    // value cut at a terminator.
    const Case cases[] = {
        {"plain", "'Login.Req'", "'hello'"},
        {"empty", "''", "''"},
        {"binary content", "'Chat.Msg'", "'\\0\\1\\255x\\0'"},
        {"long content", "'Big'", "string.rep('z', 12345)"},
    };
    for (const Case& c : cases) {
        // typeName and content are globals so that the expected values can be read from the same
        // state as the decoded ones.
        ASSERT_TRUE(run(std::string("typeName, content = ") + c.typeName + ", " + c.content + R"(
            local message = TVWork:decodeProto(TVWork:encodeProto(typeName, content))
            kind = tolua.type(message)
            decodedType = TVWork:getCCStringObjValue(message:objectForKey('typeName'))
            decodedContent = TVWork:getCCStringObjValue(message:objectForKey('protoContent'))
        )")) << c.name;
        EXPECT_EQ(text("kind"), "CCDictionary") << c.name;
        EXPECT_EQ(text("decodedType"), text("typeName")) << c.name;
        EXPECT_EQ(text("decodedContent"), text("content")) << c.name;
    }
}

// Decoding damaged frames raises no error: lengths that reach too far are cut to the bytes
// present.
TEST_F(TVWorkBinding, ShortAndLyingFramesDecodeWithinTheirBytes) {
    struct Case {
        const char* name;
        std::string frame;
        std::string typeName;
        std::string content;
    };
    // Length bytes below 28 count as zero, so 1, 2, 3, 39 still means 11. A type name longer than
    // the total takes all three remaining bytes and leaves the content empty. With a total of 11,
    // "Abcdef" is read as far as "Abc".
    const Case cases[] = {
        {"empty frame", "", "", ""},
        {"shorter than its lengths", bytes({28, 28, 28}), "", ""},
        {"all lengths zero", bytes({28, 28, 28, 28, 28, 28, 28, 28}), "", ""},
        {"length bytes below 28", bytes({1, 2, 3, 39, 0, 0, 0, 29}) + "Abc", "A", "bc"},
        {"total beyond the frame", bytes({28, 28, 29, 28, 28, 28, 28, 29}) + "Abc", "A", "bc"},
        {"type name beyond the total", bytes({28, 28, 28, 39, 28, 28, 29, 28}) + "Abc", "Abc", ""},
        {"bytes past the total", bytes({28, 28, 28, 39, 28, 28, 28, 29}) + "Abcdef", "A", "bc"},
    };
    for (const Case& c : cases) {
        // The raw string opens with the parenthesis that closes the decodeProto call.
        ASSERT_TRUE(run("local message = TVWork:decodeProto(" + bytesExpression(c.frame) + R"()
            decodedType = TVWork:getCCStringObjValue(message:objectForKey('typeName'))
            decodedContent = TVWork:getCCStringObjValue(message:objectForKey('protoContent'))
        )")) << c.name;
        EXPECT_EQ(text("decodedType"), c.typeName) << c.name;
        EXPECT_EQ(text("decodedContent"), c.content) << c.name;
    }
}

TEST_F(TVWorkBinding, AKeptDictionaryNeverDangles) {
    // Both dictionaries are reachable from Lua globals, but a global holds no reference to the
    // engine object. The retain() has to come before the pool is drained.
    ASSERT_TRUE(run(R"(
        kept = TVWork:decodeProto(TVWork:encodeProto('A', 'bc'))
        retained = TVWork:decodeProto(TVWork:encodeProto('B', 'de'))
        retained:retain()
    )"));
    drainPool();
    EXPECT_EQ(errorOf("kept:objectForKey('typeName')"), "invalid 'self' in function 'objectForKey'");
    // The release() balances the script's own retain(), which would otherwise leak the dictionary.
    ASSERT_TRUE(run(R"(
        stillThere = TVWork:getCCStringObjValue(retained:objectForKey('protoContent'))
        retained:release()
    )"));
    EXPECT_EQ(text("stillThere"), "de");
}

TEST_F(TVWorkBinding, CallsCheckTheirArguments) {
    struct Case {
        const char* name;
        const char* statement;
        const char* result;
    };
    // Argument numbers include self, so the first value after a colon call is #2. With a dot call
    // 'A' lands in position #1, where the class is expected.
    const Case cases[] = {
        {"encode given a table", "TVWork:encodeProto({}, 'x')",
         "error in function 'encodeProto'.\n     argument #2 is 'table'; 'string' expected.\n"},
        {"encode without its class", "TVWork.encodeProto('A', 'bc')",
         "error in function 'encodeProto'.\n     argument #1 is 'string'; 'TVWork' expected.\n"},
        {"decode with an extra argument", "TVWork:decodeProto('x', 1)",
         "error in function 'decodeProto'.\n     argument #3 is 'number'; '[no object]' expected.\n"},
        {"value of a number", "TVWork:getCCStringObjValue(1)",
         "error in function 'getCCStringObjValue'.\n     argument #2 is 'number'; 'CCObject' expected.\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorOf(c.statement), c.result) << c.name;
    }

    // nil is accepted where an object is expected, unlike the number 1 in the table above.
    ASSERT_TRUE(run(R"(
        ofDictionary = TVWork:getCCStringObjValue(CCDictionary:create())
        ofNil = TVWork:getCCStringObjValue(nil)
        ofString = TVWork:getCCStringObjValue(CCString:create('text'))
    )"));
    EXPECT_EQ(text("ofDictionary"), "") << "an object that is no string object has no text";
    EXPECT_EQ(text("ofNil"), "");
    EXPECT_EQ(text("ofString"), "text");
}

TEST_F(TVWorkBinding, TheStartUpOpensTheModuleInItsPlace) {
    // Clearing the global set by the fixture makes the encodeProto call below depend on what the
    // module table opens.
    ASSERT_TRUE(run("TVWork = nil"));
    const std::vector<std::string> opened = NativeModuleTable::open(L());
    const auto tvwork = std::find(opened.begin(), opened.end(), "luaopen_TVWork_luabinding");
    // The returned names are in opening order, so comparing the two positions compares the opening
    // times.
    ASSERT_NE(tvwork, opened.end());
    const auto protobuf = std::find(opened.begin(), opened.end(), "luaopen_protobuf_c");
    EXPECT_LT(tvwork, protobuf) << "TVWork opens before the protobuf runtime";
    ASSERT_TRUE(run("frame = TVWork:encodeProto('', '')"));
    // Two empty parts leave just the two four-byte lengths.
    EXPECT_EQ(text("frame").size(), 8u);
}

}  // namespace
