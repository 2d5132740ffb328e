// What lies behind every model: a full-screen sky above water, the depths below it, drawn at
// the far plane after the opaque models so that it shades only what they leave uncovered.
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
    Program program_;
    GLuint emptyArray_ = 0;
};

}  // namespace deepreef::gl
