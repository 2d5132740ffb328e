// What lies behind every model: a full-screen sky above water, the depths below it.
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

    bool Init();
    void Draw(const FrameView& view);

private:
    Program program_;
    GLuint emptyArray_ = 0;
};

}  // namespace deepreef::gl
