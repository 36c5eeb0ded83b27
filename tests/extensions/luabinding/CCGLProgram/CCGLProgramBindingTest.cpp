/*
 * Drives the Lua binding of CCGLProgram with script text and checks the outcome in
 * GLStateRecorder, which holds the programs, attribute bindings and uniform values that reached
 * GL. Scripts leave their results in Lua globals, and the tests read them back through the
 * fixture's number, boolean and text. Most tests begin with linkedProgram(), because uniform
 * locations and values need a linked program in use. The rest cover failed sources, argument
 * errors and how long a program lives when the script, the garbage collector and the shader cache
 * share it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCGLProgram.h"
#include "CCShaderCache.h"
#include "GLStateRecorder.h"
#include "GraphicsReset.h"
#include "extensions/luabinding/CCGLProgram_luabinding.h"
#include "tests/extensions/luabinding/ModuleFixture.h"
#include "tolua++.h"

using cocos2d::CCGLProgram;
using cocos2d::GLStateRecorder;

namespace {

// Has a uniform for each value shape the setters are tested with; u_bones holds two matrices, so
// 32 floats fill it. CC_MVPMatrix is not declared here because cocos2d puts the declarations of
// its built-in uniforms in front of the source.
constexpr const char* kVertexShader =
    "attribute vec4 a_position;\n"
    "uniform int u_one;\n"
    "uniform ivec2 u_pair;\n"
    "uniform ivec3 u_triple;\n"
    "uniform ivec4 u_quad;\n"
    "uniform float u_scale;\n"
    "uniform vec2 u_offset;\n"
    "uniform vec3 u_tint;\n"
    "uniform vec4 u_color;\n"
    "uniform mat4 u_bones[2];\n"
    "void main() { gl_Position = CC_MVPMatrix * a_position; }\n";
constexpr const char* kFragmentShader = "void main() { gl_FragColor = vec4(1.0); }\n";

class CCGLProgramBinding : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        cocos2d::resetGraphicsForTesting();
        ASSERT_TRUE(open(luaopen_CCGLProgram_luabinding));
        // Taken after the graphics reset and before the test makes a program, so later counts can
        // be compared with it.
        livePrograms_ = CCGLProgram::liveCount();
        // Handing the sources over as globals lets script text name them without quoting their
        // line breaks.
        lua_pushstring(L(), kVertexShader);
        lua_setglobal(L(), "vertexSource");
        lua_pushstring(L(), kFragmentShader);
        lua_setglobal(L(), "fragmentSource");
    }

    void TearDown() override {
        // Collects the program while the Lua state and the recorded GL state are still there; the
        // graphics reset has to come last.
        run("program = nil collectgarbage()");
        ModuleFixture::TearDown();
        cocos2d::resetGraphicsForTesting();
    }

    // A linked program in the global "program", in use.
    void linkedProgram() {
        // The order matters: GL applies an attribute binding at the next link, and a program can
        // be used only once it has linked. The global keeps the program from being collected while
        // the test works on it.
        ASSERT_TRUE(run(R"(
            program = CCGLProgram()
            initialised = program:initWithVertexShaderByteArray(vertexSource, fragmentSource)
            program:addAttribute('a_position', 0)
            linked = program:link()
            program:use()
        )"));
        ASSERT_TRUE(boolean("initialised"));
        ASSERT_TRUE(boolean("linked"));
    }

    // Reads the Lua global programName, so a script must have set it first. It is not refreshed by
    // itself and keeps the old name after program:reset().
    GLuint programName() const { return GLuint(number("programName")); }

    // Refreshes programName, then looks the value up in the recorder. The tests treat null as a
    // uniform that never received a value and stop there.
    const cocos2d::GLUniformValue* uniform(const char* name) {
        run("programName = program:getProgram()");
        return GLStateRecorder::shared().uniformValue(programName(), name);
    }

    // Programs alive before the test: the engine's built-in ones, if any were loaded.
    unsigned int livePrograms_ = 0;

    // Borrows the native object behind a Lua global without retaining it, so the pointer is good
    // only while the script or another owner holds the program.
    CCGLProgram* nativeProgram(const char* global) const {
        lua_getglobal(L(), global);
        // A cast from void* does not adjust the address, so the pointer is first taken as CCObject
        // and then cast down to CCGLProgram.
        auto* program =
            static_cast<CCGLProgram*>(static_cast<cocos2d::CCObject*>(tolua_tousertype(L(), -1, nullptr)));
        lua_pop(L(), 1);
        return program;
    }
};

TEST_F(CCGLProgramBinding, SourcesAttributesLinkAndUseReachGL) {
    linkedProgram();
    // Joining the two logs also proves that both are strings, since Lua raises an error when nil
    // is concatenated.
    ASSERT_TRUE(
        run("programName = program:getProgram() log = program:programLog() .. program:vertexShaderLog()"));
    const cocos2d::GLProgramObject* recorded = GLStateRecorder::shared().program(programName());
    ASSERT_NE(recorded, nullptr);
    EXPECT_TRUE(recorded->linked);
    EXPECT_EQ(recorded->attributeBindings.at("a_position"), 0u);
    EXPECT_EQ(GLStateRecorder::shared().currentProgram(), programName());
    EXPECT_EQ(text("log"), "");

    // The pieces join without a space, which Lua accepts because a closing parenthesis ends the
    // statement before it. An unknown name and a nil name both answer -1, the location GL ignores.
    ASSERT_TRUE(
        run("location = program:getUniformLocationForName('u_offset')"
            "missing = program:getUniformLocationForName('u_nothing')"
            "nilName = program:getUniformLocationForName(nil)"));
    EXPECT_GE(number("location"), 0);
    EXPECT_EQ(number("missing"), -1);
    EXPECT_EQ(number("nilName"), -1);

    // updateUniforms looks up the locations of the built-in uniforms, so it has to run before
    // setUniformsForBuiltins writes to them.
    ASSERT_TRUE(run("program:updateUniforms() program:setUniformsForBuiltins()"));
    const cocos2d::GLUniformValue* mvp = uniform("CC_MVPMatrix");
    ASSERT_NE(mvp, nullptr);
    EXPECT_EQ(mvp->kind, "Matrix4fv");
    EXPECT_EQ(mvp->floats.size(), 16u);

    ASSERT_TRUE(run("program:reset() afterReset = program:getProgram()"));
    EXPECT_EQ(number("afterReset"), 0);
    // programName still holds the name from before the reset, which is what makes it possible to
    // see that the GL program is gone.
    EXPECT_EQ(GLStateRecorder::shared().program(programName()), nullptr);
}

TEST_F(CCGLProgramBinding, CompileAndLinkFailForEmptyOrMissingSources) {
    struct Case {
        const char* name;
        const char* arguments;
    };
    // The arguments are pasted into the script. In the blank source the doubled backslash leaves
    // \n for Lua to turn into a line break, so the shader is nothing but white space.
    const Case cases[] = {
        {"empty vertex source", "'', fragmentSource"}, {"empty fragment source", "vertexSource, ''"},
        {"blank source", "'  \\n', fragmentSource"},   {"nil vertex source", "nil, fragmentSource"},
        {"nil fragment source", "vertexSource, nil"},
    };
    for (const Case& c : cases) {
        // Linking is tried even though the initialisation failed, and it must answer false, not
        // raise. Programs made with new are not collected, so each row deletes its own.
        ASSERT_TRUE(run(std::string("program = CCGLProgram:new()"
                                    "initialised = program:initWithVertexShaderByteArray(") +
                        c.arguments +
                        ")"
                        "linked = program:link()"
                        "program:delete()"))
            << c.name;
        EXPECT_FALSE(boolean("initialised")) << c.name;
        EXPECT_FALSE(boolean("linked")) << c.name;
    }
    // A failed initialisation must not leak: the five programs made and deleted above leave the
    // count where it started.
    EXPECT_EQ(CCGLProgram::liveCount(), livePrograms_);
}

TEST_F(CCGLProgramBinding, ShaderFilesAreReadThroughTheFileUtilities) {
    writeBundleFile("shaders/gray.vsh", kVertexShader);
    writeBundleFile("shaders/gray.fsh", kFragmentShader);
    // The and makes fromFiles true only when both reading and linking worked. The same object is
    // then tried with a missing file and with nil names, and both must answer false without
    // raising.
    ASSERT_TRUE(run(R"(
        program = CCGLProgram()
        fromFiles = program:initWithVertexShaderFilename('shaders/gray.vsh', 'shaders/gray.fsh') and program:link()
        other = CCGLProgram()
        missing = other:initWithVertexShaderFilename('shaders/none.vsh', 'shaders/gray.fsh')
        nilName = other:initWithVertexShaderFilename(nil, nil)
    )"));
    EXPECT_TRUE(boolean("fromFiles"));
    EXPECT_FALSE(boolean("missing"));
    EXPECT_FALSE(boolean("nilName"));
}

TEST_F(CCGLProgramBinding, ScalarSettersTruncateIntegersAndRoundFloats) {
    struct Case {
        const char* call;
        const char* uniformName;
        const char* kind;
        std::vector<GLint> ints;
        std::vector<GLfloat> floats;
    };
    // Integers are cut towards zero, so 7.9 gives 7 and -1.7 gives -1. The numeric string '1' is
    // taken as 1, and 0.1 becomes the nearest float.
    const Case cases[] = {
        {"setUniformLocationWith1i(l, 7.9)", "u_one", "1i", {7}, {}},
        {"setUniformLocationWith2i(l, 1.7, -1.7)", "u_pair", "2i", {1, -1}, {}},
        {"setUniformLocationWith3i(l, 1, 2, 3)", "u_triple", "3i", {1, 2, 3}, {}},
        {"setUniformLocationWith4i(l, 4, 3, 2, '1')", "u_quad", "4i", {4, 3, 2, 1}, {}},
        {"setUniformLocationWith1f(l, 0.1)", "u_scale", "1f", {}, {0.1f}},
        {"setUniformLocationWith2f(l, 0.5, -2)", "u_offset", "2f", {}, {0.5f, -2.0f}},
        {"setUniformLocationWith3f(l, 1, 0.25, 0)", "u_tint", "3f", {}, {1.0f, 0.25f, 0.0f}},
        {"setUniformLocationWith4f(l, 1, 2, 3, 4)", "u_color", "4f", {}, {1.0f, 2.0f, 3.0f, 4.0f}},
    };
    linkedProgram();
    for (const Case& c : cases) {
        // The location is looked up in the same chunk as the call, because a Lua local named l
        // does not outlive its chunk.
        ASSERT_TRUE(run(std::string("local l = program:getUniformLocationForName('") + c.uniformName +
                        "') program:" + c.call))
            << c.call;
        const cocos2d::GLUniformValue* value = uniform(c.uniformName);
        ASSERT_NE(value, nullptr) << c.call;
        EXPECT_EQ(value->kind, c.kind) << c.call;
        // The unused list of a row is empty, so an integer setter that recorded floats, or the
        // reverse, would fail here.
        EXPECT_EQ(value->ints, c.ints) << c.call;
        EXPECT_EQ(value->floats, c.floats) << c.call;
    }
}

TEST_F(CCGLProgramBinding, ArraySettersGiveGLExactlyCountArraysAndAnswerTheirValue) {
    struct Case {
        const char* call;
        const char* uniformName;
        const char* kind;
        // What the call returns to Lua: the first value after conversion. 0.1 passes through a
        // float and comes back as 0.10000000149011612, 2.9 comes back as 2, and the table {7.5,
        // -8.5} answers 7.
        double answer;
        std::vector<GLint> ints;
        std::vector<GLfloat> floats;
    };
    const std::vector<GLfloat> sixteenHalves(16, 0.5f);
    // The numbers 1 to 32, matching the script's bones table. The count 2.9 is cut to 2, and 2
    // matrices of 16 floats use all 32.
    std::vector<GLfloat> twoMatrices;
    for (int i = 1; i <= 32; ++i) {
        twoMatrices.push_back(GLfloat(i));
    }
    const Case cases[] = {
        // The one number fills every element the count asks for.
        {"setUniformLocationWith2fv(l, 0.1, 1)", "u_offset", "2fv", 0.10000000149011612, {}, {0.1f, 0.1f}},
        {"setUniformLocationWith2iv(l, 2.9, 1)", "u_pair", "2iv", 2, {2, 2}, {}},
        {"setUniformLocationWith3iv(l, -3, 1)", "u_triple", "3iv", -3, {-3, -3, -3}, {}},
        {"setUniformLocationWith4iv(l, 5, 1)", "u_quad", "4iv", 5, {5, 5, 5, 5}, {}},
        {"setUniformLocationWith3fv(l, 0.25, 1)", "u_tint", "3fv", 0.25, {}, {0.25f, 0.25f, 0.25f}},
        {"setUniformLocationWith4fv(l, 1, 1)", "u_color", "4fv", 1, {}, {1, 1, 1, 1}},
        {"setUniformLocationWithMatrix4fv(l, 0.5, 1)", "u_bones", "Matrix4fv", 0.5, {}, sixteenHalves},
        // A table gives the elements in order; only count × size of them are read.
        {"setUniformLocationWith4fv(l, {1, 2, 3, 4, 99}, 1)", "u_color", "4fv", 1, {}, {1, 2, 3, 4}},
        {"setUniformLocationWith2iv(l, {7.5, -8.5}, 1)", "u_pair", "2iv", 7, {7, -8}, {}},
        {"setUniformLocationWithMatrix4fv(l, bones, 2.9)", "u_bones", "Matrix4fv", 1, {}, twoMatrices},
    };
    linkedProgram();
    // bones is a global because every row runs as a chunk of its own.
    ASSERT_TRUE(run("bones = {} for i = 1, 32 do bones[i] = i end"));
    for (const Case& c : cases) {
        ASSERT_TRUE(run(std::string("local l = program:getUniformLocationForName('") + c.uniformName +
                        "') answer = program:" + c.call))
            << c.call;
        EXPECT_EQ(number("answer"), c.answer) << c.call;
        const cocos2d::GLUniformValue* value = uniform(c.uniformName);
        ASSERT_NE(value, nullptr) << c.call;
        EXPECT_EQ(value->kind, c.kind) << c.call;
        EXPECT_EQ(value->ints, c.ints) << c.call;
        EXPECT_EQ(value->floats, c.floats) << c.call;
    }
}

TEST_F(CCGLProgramBinding, CountsBeyondTheValuesAndArgumentErrorsRaise) {
    struct Case {
        const char* call;
        // Only the beginning is compared, so the rows that end in "count" leave the rest of the
        // message open.
        const char* errorStart;
    };
    // The table {1, 'two'} counts as one number because 'two' cannot be converted. The counts -1,
    // 1e9 and 0/0 must raise before anything is handed to GL: 1e9 vectors of 3 would be
    // 3,000,000,000 floats, more than a 32-bit int can hold.
    const Case cases[] = {
        {"setUniformLocationWith2i('loc', 1, 2)", "error in function 'setUniformLocationWith2i'."},
        {"setUniformLocationWith2fv(0, 0.1)", "error in function 'setUniformLocationWith2fv'."},
        {"setUniformLocationWith2fv(0, 'x', 1)", "error in function 'setUniformLocationWith2fv'."},
        {"setUniformLocationWith4fv(0, {1, 2, 3}, 1)",
         "error in function 'setUniformLocationWith4fv': count 1 needs 4 numbers, the table has 3"},
        {"setUniformLocationWith2iv(0, {1, 'two'}, 1)",
         "error in function 'setUniformLocationWith2iv': count 1 needs 2 numbers, the table has 1"},
        {"setUniformLocationWithMatrix4fv(0, 1, -1)",
         "error in function 'setUniformLocationWithMatrix4fv': count"},
        {"setUniformLocationWith3fv(0, 1, 1e9)", "error in function 'setUniformLocationWith3fv': count"},
        {"setUniformLocationWith3fv(0, 1, 0/0)", "error in function 'setUniformLocationWith3fv': count"},
        {"link(1)", "error in function 'link'."},
    };
    linkedProgram();
    GLStateRecorder::shared().clear();
    for (const Case& c : cases) {
        const std::string error = errorOf(std::string("program:") + c.call);
        EXPECT_TRUE(error.starts_with(c.errorStart)) << c.call << ": " << error;
    }
    // Called with a dot, so nil takes the place of the object and is refused before the native
    // method is reached.
    EXPECT_EQ(errorOf("CCGLProgram.link(nil)"), "invalid 'self' in function 'link'");
    // A numeric string is a number to the script's checks.
    EXPECT_EQ(errorOf("program:setUniformLocationWith2i('5', 1, 2)"), "<no error>");
    // A count of zero is accepted, unlike a negative one.
    EXPECT_EQ(errorOf("program:setUniformLocationWith2fv(0, 1, 0)"), "<no error>");
}

TEST_F(CCGLProgramBinding, ProgramsLiveWhileAnyoneHoldsThem) {
    // The cache's own built-in programs count as alive before the script makes any.
    const unsigned int beforeCache = livePrograms_;
    // Loading the cache creates its built-in programs, so the baseline is taken again afterwards;
    // beforeCache keeps the earlier one for the last check.
    cocos2d::CCShaderCache::sharedShaderCache();
    livePrograms_ = CCGLProgram::liveCount();
    // new gives a program the script must delete itself, while new_local and the plain call give
    // programs the garbage collector may release. Three are alive now, and one is left once the
    // other two are collected.
    ASSERT_TRUE(run("owned = CCGLProgram:new() collected = CCGLProgram:new_local() called = CCGLProgram()"));
    EXPECT_EQ(CCGLProgram::liveCount(), livePrograms_ + 3);
    ASSERT_TRUE(run("collected = nil called = nil collectgarbage() collectgarbage()"));
    EXPECT_EQ(CCGLProgram::liveCount(), livePrograms_ + 1) << "a program made with new stays until deleted";
    ASSERT_TRUE(run("owned:delete()"));
    EXPECT_EQ(CCGLProgram::liveCount(), livePrograms_ + 0);

    // A sprite or the shader cache holds a program the script gives up: it stays for them.
    ASSERT_TRUE(run("owned = CCGLProgram:new() local_ = CCGLProgram()"));
    // The pointers have to be fetched while the script still holds both programs, since neither
    // global can be used for it afterwards.
    CCGLProgram* owned = nativeProgram("owned");
    CCGLProgram* local = nativeProgram("local_");
    cocos2d::CCShaderCache::sharedShaderCache()->addProgram(owned, "test.owned");
    cocos2d::CCShaderCache::sharedShaderCache()->addProgram(local, "test.local");
    ASSERT_TRUE(run("owned:delete() local_ = nil collectgarbage() collectgarbage()"));
    // The cache retains what it is given, so delete and collection end just the script's share and
    // both programs stay alive.
    EXPECT_EQ(CCGLProgram::liveCount(), livePrograms_ + 2);
    // The deleted Lua handle is dead even though the native program lives on in the cache, so a
    // further call or a second delete raises.
    EXPECT_EQ(errorOf("owned:link()"), "invalid 'self' in function 'link'");
    EXPECT_EQ(errorOf("owned:delete()"), "invalid 'self' in function 'delete'");
    cocos2d::CCShaderCache::purgeSharedShaderCache();
    // The purge releases the built-in programs together with the two added ones, which brings the
    // count back to the value from before the cache was loaded.
    EXPECT_EQ(CCGLProgram::liveCount(), beforeCache);
}

}  // namespace
