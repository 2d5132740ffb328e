// A linked shader program (GLSL ES 3.00 vertex and fragment sources) and its uniforms by name.
#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/math/math.h"
#include "platform/render/gl/gl_api.h"

namespace deepreef::gl {

class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Compiles and links; false, with the compiler's log as an error line, on failure. The
    // fragment shader is the concatenation of its parts.
    [[nodiscard]] bool Build(std::string_view name, const char* vertexSource,
                             std::initializer_list<const char*> fragmentParts);
    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
};

void SetUniform(GLint location, float value);
void SetUniform(GLint location, int value);
void SetUniform(GLint location, vec2 value);
void SetUniform(GLint location, vec3 value);
void SetUniform(GLint location, vec4 value);
void SetUniform(GLint location, const glm::mat4& value);

}  // namespace deepreef::gl
