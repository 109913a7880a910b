#pragma once
// An offscreen framebuffer: a colour texture (or, multisampled, a colour renderbuffer that is
// resolved by a blit) and a depth buffer, remade when its size or sample count changes.

#include <glm/glm.hpp>

#include <epoxy/gl.h>

namespace bh {

class GlTarget {
public:
    GlTarget() = default;
    ~GlTarget() { release(); }
    GlTarget(const GlTarget&) = delete;
    GlTarget& operator=(const GlTarget&) = delete;

    // `samples` 0: a texture one can sample. `depth`: give it a depth buffer.
    void ensure(const glm::ivec2& size, int samples, bool depth);
    GLuint fbo() const { return fbo_; }
    GLuint texture() const { return texture_; }
    const glm::ivec2& size() const { return size_; }
    int samples() const { return samples_; }

private:
    void release();
    GLuint fbo_ = 0, texture_ = 0, colorBuffer_ = 0, depth_ = 0;
    glm::ivec2 size_{0};
    int samples_ = -1;
    bool hasDepth_ = false;
};

}  // namespace bh
