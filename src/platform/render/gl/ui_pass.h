// Draws the frame's UI draw list over everything, blended, in one draw from the atlas texture.
#pragma once

#include <vector>

#include "platform/render/gl/gl_program.h"
#include "platform/render/ui_atlas.h"
#include "platform/render/ui_draw_list.h"

namespace deepreef::gl {

class UiPass {
public:
    UiPass() = default;
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    [[nodiscard]] bool Init(const UiAtlas& atlas);
    // Returns the number of draw calls made (0 for an empty list).
    int Draw(const UiDrawList& list, vec2 screenSize);

private:
    void Reserve(std::size_t quads);

    Program program_;
    GLuint texture_ = 0;
    GLuint vertexArray_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    std::size_t quadCapacity_ = 0;
};

}  // namespace deepreef::gl
