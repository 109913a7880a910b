/*
 * Compiles a vertex and a fragment stage from source text, links them into one program and feeds
 * its uniforms. A failed build comes back as text, not as an exception. The setters write to
 * whichever program is current, so use() has to run before set().
 */
#include "platform/render/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>

namespace bh {

namespace {

// GLSL ES has no default precision for floats in fragment shaders or for sampler2DShadow, so the
// ES header declares them.
std::string header(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n"
                : "#version 330 core\n";
}

// Returns 0 with `error` filled on failure, and the failed shader is already deleted. The log is
// cut to fit 2048 bytes.
GLuint compile(GLenum kind, std::string_view body, bool gles, std::string_view defines, std::string& error) {
    const std::string src = header(gles) + std::string(defines) + std::string(body);
    const char* text = src.c_str();
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

std::string GlProgram::build(std::string_view name, std::string_view vertex, std::string_view fragment, bool gles,
                             std::string_view defines) {
    std::string error;
    GLuint vs = compile(GL_VERTEX_SHADER, vertex, gles, defines, error);
    if (!vs) return std::string(name) + " " + error;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, gles, defines, error);
    if (!fs) {
        glDeleteShader(vs);
        return std::string(name) + " " + error;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Shaders attached to a program are only marked here; GL frees them once the program itself is
    // deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        return std::string(name) + " link: " + log;
    }
    return {};
}

// A -1 is cached too, so a uniform the linker dropped costs one GL query, not one per call. The
// std::string copy also supplies the terminating zero GL needs.
GLint GlProgram::location(std::string_view name) {
    auto it = locations_.find(std::string(name));
    if (it != locations_.end()) return it->second;
    const std::string key(name);
    const GLint loc = glGetUniformLocation(program_, key.c_str());
    locations_.emplace(key, loc);
    return loc;
}

void GlProgram::set(std::string_view name, float v) {
    if (GLint l = location(name); l >= 0) glUniform1f(l, v);
}
void GlProgram::set(std::string_view name, int v) {
    if (GLint l = location(name); l >= 0) glUniform1i(l, v);
}
void GlProgram::set(std::string_view name, const glm::vec2& v) {
    if (GLint l = location(name); l >= 0) glUniform2fv(l, 1, glm::value_ptr(v));
}
void GlProgram::set(std::string_view name, const glm::vec3& v) {
    if (GLint l = location(name); l >= 0) glUniform3fv(l, 1, glm::value_ptr(v));
}
void GlProgram::set(std::string_view name, const glm::vec4& v) {
    if (GLint l = location(name); l >= 0) glUniform4fv(l, 1, glm::value_ptr(v));
}
void GlProgram::set(std::string_view name, const glm::mat4& v) {
    // GL_FALSE because glm already stores matrices column by column, as GL expects.
    if (GLint l = location(name); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace bh
