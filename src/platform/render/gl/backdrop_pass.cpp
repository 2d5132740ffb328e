#include "platform/render/gl/backdrop_pass.h"

#include "platform/render/gl/shaders.h"

namespace deepreef::gl {

BackdropPass::~BackdropPass() {
    if (emptyArray_ != 0) glDeleteVertexArrays(1, &emptyArray_);
}

bool BackdropPass::Init() {
    if (!program_.Build("backdrop", shaders::kBackdropVertex, {shaders::kBackdropFragment}))
        return false;
    // The triangle's corners come from gl_VertexID; the array only has to be bound.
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
    program_.Use();
    // Directions only: the view without its translation keeps the numbers small.
    glm::mat4 rotationOnly = v.view;
    rotationOnly[3] = vec4(0, 0, 0, 1);
    SetUniform(program_.Uniform("uInverseViewProjection"),
               glm::inverse(v.projection * rotationOnly));
    SetUniform(program_.Uniform("uSkyColor"), v.clearColor);
    SetUniform(program_.Uniform("uFogColor"), v.fogColor);
    SetUniform(program_.Uniform("uLightDirection"), v.lightDirection);
    SetUniform(program_.Uniform("uLightColor"), v.lightColor);
    SetUniform(program_.Uniform("uTime"), v.time);
    SetUniform(program_.Uniform("uUnderwater"), v.underwater ? 1 : 0);
    glBindVertexArray(emptyArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace deepreef::gl
