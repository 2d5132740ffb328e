// What lies behind every model: a full-screen sky above water, the depths below it (coloured at
// the corners of a screen grid), drawn at the far plane after the opaque models so that it
// shades only what they leave uncovered. One draw either way.
#pragma once

#include "platform/render/frame_view.h"
#include "platform/render/gl/gl_program.h"

namespace deepreef::gl {

class BackdropPass {
public:
    BackdropPass() = default;
    ~BackdropPass();
    BackdropPass(const BackdropPass&) = delete;
    BackdropPass& operator=(const BackdropPass&) = delete;

    [[nodiscard]] bool Init();
    void Draw(const FrameView& view);

private:
    Program sky_;
    Program depths_;
    GLuint emptyArray_ = 0;
};

}  // namespace deepreef::gl
