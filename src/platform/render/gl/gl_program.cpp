/*
 * Builds shader programs, reports their failures through the log and uploads uniform values. Build
 * compiles both stages with Compile, links them and keeps the program in id_, which the destructor
 * deletes; InfoLog fetches the driver's message for either kind of object. The SetUniform
 * overloads write to whichever program is in use, so Use has to come before them.
 */
#include "platform/render/gl/gl_program.h"

#include <cstdio>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "platform/log/log.h"

namespace deepreef::gl {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The reported length counts the terminating zero and is 0 when there is no log; at least one
    // zeroed character keeps the buffer a valid C string.
    std::string text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    // Going through c_str() cuts the text at its first zero, dropping the terminator and unused
    // space.
    return text.c_str();
}

// Returns 0 on failure, which is never a valid shader name, with the shader already deleted.
GLuint Compile(std::string_view name, GLenum stage, std::initializer_list<const char*> parts) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, static_cast<GLsizei>(parts.size()), parts.begin(), nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        Log::Error("renderer: the " + std::string(name) +
                   (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                   " shader does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

int DrainErrors(const char* where) {
    int count = 0;
    // The cap of 16 ends the loop even if glGetError keeps reporting errors.
    for (GLenum e = glGetError(); e != GL_NO_ERROR && count < 16; e = glGetError()) {
        ++count;
        char code[16];
        std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(e));
        Log::Error(std::string("renderer: GL error ") + code + " in " + where);
    }
    return count;
}

Program::~Program() {
    if (id_ != 0) glDeleteProgram(id_);
}

bool Program::Build(std::string_view name, const char* vertexSource,
                    std::initializer_list<const char*> fragmentParts) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, {vertexSource});
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentParts);
    // Both stages are compiled before this test, so one build logs the errors of both; the stage
    // that did compile is released here.
    if (vs == 0 || fs == 0) {
        if (vs != 0) glDeleteShader(vs);
        if (fs != 0) glDeleteShader(fs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are only marked for deletion and go away with the program, so no later
    // cleanup is needed on either outcome.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        Log::Error("renderer: the " + std::string(name) +
                   " program does not link: " + InfoLog(id_, true));
        glDeleteProgram(id_);
        // Reset so that the destructor does not delete the name again.
        id_ = 0;
        return false;
    }
    return true;
}

// A location of -1, as Uniform returns for a name the linked program does not use, is silently
// ignored by GL.
void SetUniform(GLint location, float value) {
    glUniform1f(location, value);
}
void SetUniform(GLint location, int value) {
    glUniform1i(location, value);
}
void SetUniform(GLint location, vec2 value) {
    glUniform2fv(location, 1, glm::value_ptr(value));
}
void SetUniform(GLint location, vec3 value) {
    glUniform3fv(location, 1, glm::value_ptr(value));
}
void SetUniform(GLint location, vec4 value) {
    glUniform4fv(location, 1, glm::value_ptr(value));
}
void SetUniform(GLint location, const glm::mat4& value) {
    // No transpose: glm stores matrices by column, as GL reads them.
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace deepreef::gl
