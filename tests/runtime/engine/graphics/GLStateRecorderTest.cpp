/*
 * Issues GL calls, directly or through CCGLProgram and the ccGL binding cache, and then asks the
 * shared GLStateRecorder which textures, bindings, draws, uniforms and log lines it holds. The
 * binding cache sits in front of glBindTexture, so a change such as a deletion has to reach both
 * layers. All this state is global; the counts and the "empty" checks hold because the fixture
 * starts every test with a fresh context. The call log is off until a test turns it on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CCGLProgram.h"
#include "GLStateRecorder.h"
#include "ccGLStateCache.h"
#include "tests/runtime/engine/graphics/GraphicsFixture.h"

using namespace cocos2d;

namespace {

class GLStateRecorderTest : public GraphicsFixture {
protected:
    GLStateRecorder& gl() { return GLStateRecorder::shared(); }

    // Binds straight through GL, past the ccGL binding cache, so that a following glTexImage2D
    // fills this texture.
    GLuint boundNewTexture() {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        return name;
    }

    // A linked program of positions and a red "u_color", in use.
    static void useRedProgram(CCGLProgram& program) {
        // An ASSERT here returns from this helper only, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(program.initWithVertexShaderByteArray("attribute vec4 a_position; void main() {}",
                                                          "uniform vec4 u_color; void main() {}"));
        // Must come before link(), because linking is what fixes the attribute locations.
        program.addAttribute("a_position", kCCVertexAttrib_Position);
        ASSERT_TRUE(program.link());
        program.use();
        // glUniform calls act on the program in use, hence use() first.
        program.setUniformLocationWith4f(program.getUniformLocationForName("u_color"), 1.0f, 0.0f, 0.0f,
                                         1.0f);
    }

    // Counts the log lines that start with prefix; rfind from position 0 can match nowhere else.
    // Nothing is logged while the log is disabled, so enable it before the calls to be counted.
    size_t callsNamed(const std::string& prefix) {
        return static_cast<size_t>(
            std::count_if(gl().calls().begin(), gl().calls().end(),
                          [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
    }
};

TEST_F(GLStateRecorderTest, UploadReadsRowsOnTheUnpackAlignmentAndNoFurther) {
    struct Case {
        const char* name;
        GLenum format;
        GLenum type;
        GLsizei width;
        GLsizei height;
        GLint alignment;
        size_t stride;
        size_t rowBytes;
    };
    // The stride is rowBytes rounded up to the alignment: RGB 3 wide is 3 * 3 = 9 bytes, which on
    // 4 becomes 12. The last row has no padding after it, so its 3 rows take 12 * 2 + 9 = 33
    // source bytes.
    const Case cases[] = {
        {"RGBA 3 wide on 8", GL_RGBA, GL_UNSIGNED_BYTE, 3, 2, 8, 16, 12},
        {"RGB 3 wide on 4", GL_RGB, GL_UNSIGNED_BYTE, 3, 3, 4, 12, 9},
        {"alpha 5 wide on 1", GL_ALPHA, GL_UNSIGNED_BYTE, 5, 2, 1, 5, 5},
        {"565 3 wide on 4", GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 3, 2, 4, 8, 6},
        {"luminance-alpha 1 wide on 2", GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 1, 3, 2, 2, 2},
    };
    for (const Case& c : cases) {
        // Exactly the bytes GL reads: a longer read is a sanitizer failure.
        std::vector<unsigned char> source(c.stride * static_cast<size_t>(c.height - 1) + c.rowBytes);
        // The sources are shorter than 251 bytes, so every byte equals its own index and a row
        // read from a wrong offset can't match by chance.
        for (size_t i = 0; i < source.size(); ++i) {
            source[i] = static_cast<unsigned char>(i % 251);
        }
        const GLuint name = boundNewTexture();
        // GL applies the alignment when it reads the pixels, so it is set before the upload.
        glPixelStorei(GL_UNPACK_ALIGNMENT, c.alignment);
        // ES 2 converts nothing on upload: the internal format has to equal the format.
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(c.format), c.width, c.height, 0, c.format, c.type,
                     source.data());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.name;
        const GLTextureObject* texture = gl().texture(name);
        ASSERT_NE(texture, nullptr) << c.name;
        // The recorder keeps rows packed, without the padding: 27 bytes for the RGB case against
        // 33 in the source.
        ASSERT_EQ(texture->pixels.size(), c.rowBytes * static_cast<size_t>(c.height)) << c.name;
        // The two sides advance differently. Row 2 of the RGB case starts at 24 in the source and
        // at 18 in the stored pixels.
        for (GLsizei row = 0; row < c.height; ++row) {
            EXPECT_TRUE(std::equal(
                source.begin() + static_cast<std::ptrdiff_t>(c.stride * static_cast<size_t>(row)),
                source.begin() +
                    static_cast<std::ptrdiff_t>(c.stride * static_cast<size_t>(row) + c.rowBytes),
                texture->pixels.begin() + static_cast<std::ptrdiff_t>(c.rowBytes * static_cast<size_t>(row))))
                << c.name << " row " << row;
        }
    }
}

TEST_F(GLStateRecorderTest, PairsGles2RefusesUploadNothing) {
    struct Case {
        const char* name;
        GLint internalFormat;
        GLenum format;
        GLenum type;
    };
    // A packed type goes with one format only: 4444 with RGBA, 565 with RGB. The third case would
    // need a conversion, and the last uses a type outside core ES 2.
    const Case cases[] = {
        {"RGB with 4444", GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_4_4_4_4},
        {"RGBA with 565", GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_6_5},
        {"internal format differs", GL_RGBA, GL_RGB, GL_UNSIGNED_BYTE},
        {"float type", GL_RGBA, GL_RGBA, GL_FLOAT},
    };
    // Enough for the largest case, 2 * 2 texels of four 4-byte floats, so even an upload wrongly
    // accepted reads inside the array.
    const unsigned char pixels[64] = {};
    for (const Case& c : cases) {
        const GLuint name = boundNewTexture();
        glTexImage2D(GL_TEXTURE_2D, 0, c.internalFormat, 2, 2, 0, c.format, c.type, pixels);
        // Reading the error also clears it, so a case doesn't inherit the one before.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_OPERATION)) << c.name;
        // The texture object exists since the bind; only its upload must be missing.
        EXPECT_EQ(gl().texture(name)->uploadCount, 0u) << c.name;
    }
}

TEST_F(GLStateRecorderTest, DeletedTextureLeavesEveryUnitAndTheBindingCache) {
    GLuint name = 0;
    glGenTextures(1, &name);
    // Binds through the cache, so that the cache and GL both know the name on two units.
    ccGLBindTexture2DN(0, name);
    ccGLBindTexture2DN(3, name);
    ASSERT_EQ(gl().boundTexture(3), name);

    // GL unbinds a deleted texture from its units, and the cache has to forget it too. Otherwise a
    // new texture given the same name would look already bound, and its bind would be skipped.
    ccGLDeleteTexture(name);

    EXPECT_FALSE(gl().isTexture(name));
    EXPECT_EQ(gl().boundTexture(0), 0u);
    EXPECT_EQ(gl().boundTexture(3), 0u);
    EXPECT_EQ(ccGLBoundTexture2DForTesting(3), 0u);
}

TEST_F(GLStateRecorderTest, BindingANameWithoutATextureMakesOne) {
    // Never came from glGenTextures; ES 2 lets a bind create the object.
    const GLuint unmade = 77;
    glBindTexture(GL_TEXTURE_2D, unmade);
    EXPECT_TRUE(gl().isTexture(unmade));
    glDeleteTextures(1, &unmade);
    EXPECT_FALSE(gl().isTexture(unmade));
    glBindTexture(GL_TEXTURE_2D, unmade);
    EXPECT_TRUE(gl().isTexture(unmade)) << "a deleted name bound again is a new texture";
    EXPECT_EQ(gl().boundTexture(0), unmade);
}

TEST_F(GLStateRecorderTest, BindingCacheSkipsRepeatsAndRefusesUnitsOutsideIt) {
    GLuint names[2] = {};
    glGenTextures(2, names);
    // Enabled before the first bind, since the counts below come from the log.
    gl().setCallLogEnabled(true);
    ccGLBindTexture2D(names[0]);
    ccGLBindTexture2D(names[0]);
    // Of the three binds the second repeats the first and stays in the cache, so two reach GL.
    ccGLBindTexture2D(names[1]);
    EXPECT_EQ(callsNamed("glBindTexture"), 2u);

    // The first unit past the cache, then the largest GLuint. Neither may reach GL or move the
    // active unit, or later binds would land on the wrong unit.
    ccGLBindTexture2DN(kCCMaxActiveTexture, names[0]);
    ccGLBindTexture2DN(static_cast<GLuint>(-1), names[0]);
    EXPECT_EQ(callsNamed("glBindTexture"), 2u);
    EXPECT_EQ(gl().activeUnit(), 0u);
    EXPECT_EQ(gl().boundTexture(0), names[1]);
}

TEST_F(GLStateRecorderTest, EachDrawKeepsTheStateItSaw) {
    CCGLProgram program;
    ASSERT_NO_FATAL_FAILURE(useRedProgram(program));
    GLuint texture = 0;
    glGenTextures(1, &texture);
    ccGLBindTexture2D(texture);
    // Client memory that GL reads at draw time, so it must outlive the draws. With stride 0 the
    // floats are packed x, y pairs.
    const GLfloat square[] = {0, 0, 10, 0, 10, 10};
    glEnableVertexAttribArray(kCCVertexAttrib_Position);
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, square);
    // A plain translation by (100, 200): the second vertex (10, 0) is recorded as (110, 200).
    gl().setModelView(CCAffineTransformMake(1, 0, 0, 1, 100, 200));

    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 2, 30, 40);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Changed between two otherwise equal draws, so the first record shows whether it kept a copy
    // of the state or follows the current one.
    glDisable(GL_SCISSOR_TEST);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    ASSERT_EQ(gl().drawList().size(), 2u);
    const GLDrawCall& clipped = gl().drawList()[0];
    EXPECT_TRUE(clipped.scissorEnabled);
    EXPECT_EQ(clipped.scissorBox, (GLBox{1, 2, 30, 40}));
    EXPECT_EQ(clipped.texture, texture);
    EXPECT_EQ(clipped.program, program.getProgram());
    EXPECT_EQ(clipped.color.r, 255);
    EXPECT_EQ(clipped.color.g, 0);
    ASSERT_EQ(clipped.vertices.size(), 3u);
    EXPECT_EQ(clipped.vertices[1], CCPoint(110, 200));
    EXPECT_FALSE(gl().drawList()[1].scissorEnabled);
}

TEST_F(GLStateRecorderTest, ANewFrameForgetsTheLastFramesDrawsAndReusesNothingOfThem) {
    CCGLProgram program;
    ASSERT_NO_FATAL_FAILURE(useRedProgram(program));
    const GLfloat line[] = {0, 0, 10, 0};
    glEnableVertexAttribArray(kCCVertexAttrib_Position);
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, line);
    glDrawArrays(GL_LINES, 0, 2);
    glDrawArrays(GL_LINES, 0, 2);

    // Empties the draw list but not the GL state, so the array and the program are switched off
    // separately below. Left on, they would rightly give the next draw vertices and a colour.
    gl().beginFrame();
    EXPECT_TRUE(gl().drawList().empty());
    glDisableVertexAttribArray(kCCVertexAttrib_Position);
    glUseProgram(0);
    glDrawArrays(GL_POINTS, 0, 1);

    ASSERT_EQ(gl().drawList().size(), 1u);
    const GLDrawCall& draw = gl().drawList()[0];
    EXPECT_EQ(draw.mode, static_cast<GLenum>(GL_POINTS));
    EXPECT_TRUE(draw.vertices.empty()) << "no position attribute: no vertices, not the last frame's";
    EXPECT_EQ(draw.color.g, 255) << "no colour of its own: white, not the last frame's red";
}

TEST_F(GLStateRecorderTest, TheCallLogIsWrittenOnlyWhileEnabledAndKeepsTheNewestLines) {
    glEnable(GL_BLEND);
    EXPECT_TRUE(gl().calls().empty()) << "off in a fresh context";

    gl().setCallLogEnabled(true);
    struct Case {
        void (*call)();
        const char* line;
    };
    // Fixes the text of the lines: capabilities and targets by name, blend factors as four hex
    // digits, the texture unit by its index, an empty list as nothing after the comma, and a
    // uniform by its location without the value. The lambdas capture nothing, which lets them
    // convert to plain function pointers.
    const Case cases[] = {
        {[] { glEnable(GL_SCISSOR_TEST); }, "glEnable(GL_SCISSOR_TEST)"},
        {[] { glDisable(GL_DEPTH_TEST); }, "glDisable(GL_DEPTH_TEST)"},
        {[] { glBindTexture(GL_TEXTURE_2D, 0); }, "glBindTexture(GL_TEXTURE_2D, 0)"},
        {[] { glActiveTexture(GL_TEXTURE0 + 3); }, "glActiveTexture(GL_TEXTURE3)"},
        {[] { glPixelStorei(GL_UNPACK_ALIGNMENT, 2); }, "glPixelStorei(GL_UNPACK_ALIGNMENT, 2)"},
        {[] { glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); }, "glBlendFunc(0x0001, 0x0303)"},
        {[] { glLineWidth(2.5f); }, "glLineWidth(2.5)"},
        {[] { glScissor(-1, 2, 30, 40); }, "glScissor(-1, 2, 30, 40)"},
        {[] { glDeleteTextures(0, nullptr); }, "glDeleteTextures(0, )"},
        {[] { glUniform1i(-1, 7); }, "glUniform1i(-1)"},
        {[] { glCreateProgram(); }, "glCreateProgram()"},
    };
    for (const Case& c : cases) {
        c.call();
        ASSERT_FALSE(gl().calls().empty()) << c.line;
        EXPECT_EQ(gl().calls().back(), c.line);
    }

    // Runs one time more than the limit, so old lines have to go whatever the log held before. The
    // last width is kCallLogLimit + 1, the number expected in the newest line.
    for (size_t i = 0; i <= GLStateRecorder::kCallLogLimit; ++i) {
        glLineWidth(static_cast<GLfloat>(i + 1));
    }
    // At most, not exactly: the recorder is free to drop several old lines at once.
    EXPECT_LE(gl().calls().size(), GLStateRecorder::kCallLogLimit);
    EXPECT_EQ(gl().calls().back(), "glLineWidth(" + std::to_string(GLStateRecorder::kCallLogLimit + 1) + ")");

    // Turning the log off stops the writing but keeps the lines already there.
    gl().setCallLogEnabled(false);
    const size_t kept = gl().calls().size();
    glEnable(GL_BLEND);
    EXPECT_EQ(gl().calls().size(), kept);
}

TEST_F(GLStateRecorderTest, ProgramsCompileLinkAndKeepTheirUniforms) {
    CCGLProgram program;
    ASSERT_TRUE(
        program.initWithVertexShaderByteArray("void main() {}",
                                              "uniform mediump vec2 u_offset;\nuniform float u_amount;\n"
                                              "void main() {}"));
    ASSERT_TRUE(program.link());
    // Comes after link(), since uniform locations exist only in a linked program.
    program.updateUniforms();
    const GLint amount = program.getUniformLocationForName("u_amount");
    const GLint offset = program.getUniformLocationForName("u_offset");
    EXPECT_GE(amount, 0);
    EXPECT_GE(offset, 0);
    EXPECT_NE(amount, offset);
    // -1 is GL's own answer for a uniform the program doesn't have; a null name gets the same.
    EXPECT_EQ(program.getUniformLocationForName("u_missing"), -1);
    EXPECT_EQ(program.getUniformLocationForName(nullptr), -1);
    // The built-ins come with every program.
    EXPECT_GE(program.getUniformLocationForName(kCCUniformMVPMatrix_s), 0);

    GLfloat offsets[] = {1, 2, 3, 4};
    // The count is in vectors of two, so 2 covers all four floats.
    program.setUniformLocationWith2fv(offset, offsets, 2);
    // GL ignores location -1, so the value recorded for u_offset must be untouched by this.
    program.setUniformLocationWith1f(-1, 9.0f);
    const GLUniformValue* value = gl().uniformValue(program.getProgram(), "u_offset");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->kind, "2fv");
    EXPECT_EQ(value->floats, (std::vector<GLfloat>{1, 2, 3, 4}));
}

TEST_F(GLStateRecorderTest, ProgramsThatCannotBuildSayWhy) {
    struct Case {
        const char* name;
        const char* vertex;
        const char* fragment;
    };
    // Null, empty and blank sources fail just like one with a compile error, which #error forces.
    const Case cases[] = {
        {"null vertex source", nullptr, "void main() {}"},
        {"null fragment source", "void main() {}", nullptr},
        {"failing fragment", "void main() {}", "#error broken\nvoid main() {}"},
        {"empty vertex source", "", "void main() {}"},
        {"blank fragment source", "void main() {}", " \n\t"},
    };
    for (const Case& c : cases) {
        CCGLProgram program;
        EXPECT_FALSE(program.initWithVertexShaderByteArray(c.vertex, c.fragment)) << c.name;
        // A failed build leaves no program name behind, so 0 can be taken as "not built".
        EXPECT_EQ(program.getProgram(), 0u) << c.name;
    }
    CCGLProgram failing;
    failing.initWithVertexShaderByteArray("void main() {}", "#error broken");
    // The log of the failed shader stays readable after init has returned false.
    EXPECT_NE(std::string(failing.fragmentShaderLog()), "");
    CCGLProgram unlinked;
    EXPECT_FALSE(unlinked.link());
}

}  // namespace
