/*
 * Draws a frame's UI quads with one indexed call, blended over the picture and without a depth
 * test. Init uploads the atlas texture and records the vertex layout once, and must have succeeded
 * before Draw. Reserve sizes the index and vertex buffers for the same number of quads; Draw grows
 * them if needed, then writes the list's vertices from the start of the buffer.
 */
#include "platform/render/gl/ui_pass.h"

#include <cstddef>

#include "platform/render/gl/shaders.h"

namespace deepreef::gl {

UiPass::~UiPass() {
    if (texture_ != 0) glDeleteTextures(1, &texture_);
    if (vertexArray_ != 0) glDeleteVertexArrays(1, &vertexArray_);
    if (vertices_ != 0) glDeleteBuffers(1, &vertices_);
    if (indices_ != 0) glDeleteBuffers(1, &indices_);
}

bool UiPass::Init(const UiAtlas& atlas) {
    if (!program_.Build("ui", shaders::kUiVertex, {shaders::kUiFragment})) return false;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, UiAtlas::kWidth, UiAtlas::kHeight, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, atlas.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    // The vertex array remembers this binding, so it has to be made while that array is bound;
    // Reserve then reaches the index buffer by binding the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBindVertexArray(0);
    Reserve(4096);
    return true;
}

// Grows both buffers to exactly the asked number and never shrinks them. Growing throws away the
// vertices held, so Draw calls it before writing any.
void UiPass::Reserve(std::size_t quads) {
    if (quads <= quadCapacity_) return;
    quadCapacity_ = quads;
    std::vector<std::uint32_t> index(quads * 6);
    for (std::size_t q = 0; q < quads; ++q) {
        const auto v = static_cast<std::uint32_t>(q * 4);
        // Two triangles share the diagonal from corner 0 to corner 2: quad 1 starts at vertex 4
        // and gets 4, 5, 6 and 4, 6, 7.
        const std::uint32_t corners[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
        std::copy(corners, corners + 6, index.begin() + static_cast<long>(q * 6));
    }
    glBindVertexArray(vertexArray_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(index.size() * sizeof(std::uint32_t)), index.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads * 4 * sizeof(UiVertex)), nullptr,
                 GL_STREAM_DRAW);
    glBindVertexArray(0);
}

int UiPass::Draw(const UiDrawList& list, vec2 screenSize) {
    if (list.quadCount() == 0) return 0;
    Reserve(list.quadCount());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's coverage builds up: half-opaque over
    // half-opaque gives 0.5 + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    SetUniform(program_.Uniform("uScreen"), screenSize);
    SetUniform(program_.Uniform("uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(list.vertices().size() * sizeof(UiVertex)),
                    list.vertices().data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(list.quadCount() * 6), GL_UNSIGNED_INT,
                   nullptr);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    return 1;
}

}  // namespace deepreef::gl
