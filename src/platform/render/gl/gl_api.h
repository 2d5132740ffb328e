// The OpenGL ES 3.0 API for the renderer's own files; nothing outside render/gl/ and
// renderer.cpp includes GL.
#pragma once

#include <GLES3/gl3.h>

namespace deepreef::gl {

// Reads and logs every pending GL error, naming `where`; returns how many there were.
int DrainErrors(const char* where);

}  // namespace deepreef::gl
