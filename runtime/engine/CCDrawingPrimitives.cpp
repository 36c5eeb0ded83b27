/*
 * Turns points, lines, rectangles and polygons into vertex lists and draws each list with a single
 * GL call. The shape functions meet in drawVertices, which has prepare set up the program and its
 * uniforms before the vertices are handed over. Colour and point size are shared by the whole file
 * and stay in force between calls until set again or reset; the solid shapes take their own colour
 * and leave the shared one alone. No model-view is set here, so the drawing node sets up its own
 * beforehand.
 */
#include "CCDrawingPrimitives.h"

#include <vector>

#include "CCGLProgram.h"
#include "CCShaderCache.h"
#include "GLStateRecorder.h"
#include "ccGLStateCache.h"
#include "ccVertexTypes.h"

namespace cocos2d {

namespace {

ccColor4F s_tColor = {1.0f, 1.0f, 1.0f, 1.0f};
GLfloat s_fPointSize = 1.0f;

// Uses the program with the colour given; the program comes from the shader cache each time, so
// a purged cache never leaves a stale one here.
void prepare(const ccColor4F& color) {
    CCGLProgram* program = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_Position_uColor);
    if (program == nullptr) {
        return;
    }
    // GL sets uniforms on the program in use, so this has to come before the uniform calls below.
    program->use();
    program->setUniformsForBuiltins();
    GLfloat rgba[4] = {color.r, color.g, color.b, color.a};
    program->setUniformLocationWith4fv(program->getUniformLocationForName("u_color"), rgba, 1);
    program->setUniformLocationWith1f(program->getUniformLocationForName("u_pointSize"), s_fPointSize);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position);
}

void drawVertices(GLenum mode, const std::vector<ccVertex2F>& vertices, const ccColor4F& color) {
    if (vertices.empty()) {
        return;
    }
    prepare(color);
    // Stride 0 means tightly packed float pairs. GL gets a pointer into the vector, not a copy, so
    // the vector has to live until glDrawArrays returns.
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, vertices.data());
    glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
}

ccVertex2F vertexOf(const CCPoint& point) {
    return ccVertex2F{point.x, point.y};
}

}  // namespace

void ccDrawInit() {
    s_tColor = ccColor4F{1.0f, 1.0f, 1.0f, 1.0f};
    s_fPointSize = 1.0f;
}

void ccDrawFree() {
    ccDrawInit();
}

void ccDrawColor4B(GLubyte r, GLubyte g, GLubyte b, GLubyte a) {
    // The float divisor matters: 51 becomes 0.2, where an integer division would turn everything
    // below 255 into 0.
    s_tColor = ccColor4F{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

void ccDrawColor4F(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    s_tColor = ccColor4F{r, g, b, a};
}

void ccPointSize(GLfloat pointSize) {
    s_fPointSize = pointSize;
}

void ccDrawPoint(const CCPoint& point) {
    drawVertices(GL_POINTS, {vertexOf(point)}, s_tColor);
}

void ccDrawLine(const CCPoint& origin, const CCPoint& destination) {
    drawVertices(GL_LINES, {vertexOf(origin), vertexOf(destination)}, s_tColor);
}

void ccDrawRect(CCPoint origin, CCPoint destination) {
    // The corners go round the rectangle: (0,0) and (4,2) give (0,0), (4,0), (4,2), (0,2).
    // Swapping two neighbours would draw crossing lines.
    drawVertices(GL_LINE_LOOP,
                 {vertexOf(origin), ccVertex2F{destination.x, origin.y}, vertexOf(destination),
                  ccVertex2F{origin.x, destination.y}},
                 s_tColor);
}

void ccDrawSolidRect(CCPoint origin, CCPoint destination, ccColor4F color) {
    drawVertices(GL_TRIANGLE_FAN,
                 {vertexOf(origin), ccVertex2F{destination.x, origin.y}, vertexOf(destination),
                  ccVertex2F{origin.x, destination.y}},
                 color);
}

void ccDrawPoly(const CCPoint* vertices, unsigned int numOfVertices, bool closePolygon) {
    if (vertices == nullptr || numOfVertices == 0) {
        return;
    }
    std::vector<ccVertex2F> points;
    for (unsigned int i = 0; i < numOfVertices; ++i) {
        points.push_back(vertexOf(vertices[i]));
    }
    drawVertices(closePolygon ? GL_LINE_LOOP : GL_LINE_STRIP, points, s_tColor);
}

void ccDrawSolidPoly(const CCPoint* poli, unsigned int numberOfPoints, ccColor4F color) {
    if (poli == nullptr || numberOfPoints == 0) {
        return;
    }
    std::vector<ccVertex2F> points;
    for (unsigned int i = 0; i < numberOfPoints; ++i) {
        points.push_back(vertexOf(poli[i]));
    }
    // The fan joins the first point to each later edge, so it fills a convex outline exactly but
    // can spill outside a concave one.
    drawVertices(GL_TRIANGLE_FAN, points, color);
}

}  // namespace cocos2d
