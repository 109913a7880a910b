#pragma once
// A linked GL shader program with its uniform locations looked up once by name. The sources are
// written for both GLSL 3.30 core and GLSL ES 3.00; only the first lines differ.

#include <string>
#include <string_view>
#include <unordered_map>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace bh {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Returns "" or the compiler's or linker's message, prefixed by `name`. `defines` ("#define
    // SHADOWS\n" …) go in front of both stages, after the version line.
    std::string build(std::string_view name, std::string_view vertex, std::string_view fragment, bool gles,
                      std::string_view defines = {});
    void use() const { glUseProgram(program_); }
    GLuint id() const { return program_; }

    // -1 when the program has no such (active) uniform; setters then do nothing.
    GLint location(std::string_view name);
    void set(std::string_view name, float v);
    void set(std::string_view name, int v);
    void set(std::string_view name, const glm::vec2& v);
    void set(std::string_view name, const glm::vec3& v);
    void set(std::string_view name, const glm::vec4& v);
    void set(std::string_view name, const glm::mat4& v);

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace bh
