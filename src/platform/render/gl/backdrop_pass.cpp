#include "platform/render/gl/backdrop_pass.h"

#include "platform/render/gl/shaders.h"

namespace deepreef::gl {
namespace {

// The depths' grid: cells about 53 pixels square at 1280x720, two or three to each light shaft.
constexpr int kDepthsColumns = 24;
constexpr int kDepthsRows = 14;

}  // namespace

BackdropPass::~BackdropPass() {
    if (emptyArray_ != 0) glDeleteVertexArrays(1, &emptyArray_);
}

bool BackdropPass::Init() {
    if (!sky_.Build("sky", shaders::kSkyVertex, {shaders::kSkyFragment})) return false;
    if (!depths_.Build("depths", shaders::kDepthsVertex, {shaders::kDepthsFragment})) return false;
    // The corners come from gl_VertexID; the array only has to be bound.
    glGenVertexArrays(1, &emptyArray_);
    return true;
}

void BackdropPass::Draw(const FrameView& v) {
    // At the far plane, after the opaque models: only the pixels they left empty are shaded.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    const Program& program = v.underwater ? depths_ : sky_;
    program.Use();
    // Directions only: the view without its translation keeps the numbers small.
    glm::mat4 rotationOnly = v.view;
    rotationOnly[3] = vec4(0, 0, 0, 1);
    SetUniform(program.Uniform("uInverseViewProjection"),
               glm::inverse(v.projection * rotationOnly));
    SetUniform(program.Uniform("uFogColor"), v.fogColor);
    SetUniform(program.Uniform("uLightColor"), v.lightColor);
    glBindVertexArray(emptyArray_);
    if (v.underwater) {
        SetUniform(program.Uniform("uTime"), v.time);
        SetUniform(program.Uniform("uColumns"), kDepthsColumns);
        SetUniform(program.Uniform("uRows"), kDepthsRows);
        glDrawArrays(GL_TRIANGLES, 0, kDepthsColumns * kDepthsRows * 6);
    } else {
        SetUniform(program.Uniform("uSkyColor"), v.clearColor);
        SetUniform(program.Uniform("uLightDirection"), v.lightDirection);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace deepreef::gl
