#pragma once
// The GL side of the particle emitters: one program that places every particle in its vertex
// shader from its instance number and the time, drawn as instanced quads with no buffers, blended
// over the view after its transparent surfaces, depth-tested and not written to depth.

#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "platform/render/GlProgram.h"

namespace bh {

struct ParticleDraw;
struct RenderStats;

class GlParticles {
public:
    GlParticles() = default;
    ~GlParticles();
    GlParticles(const GlParticles&) = delete;
    GlParticles& operator=(const GlParticles&) = delete;

    // "" or the compiler's message.
    std::string build(bool gles);
    // The view's state (framebuffer, viewport) is already set.
    void draw(const std::vector<ParticleDraw>& particles, const glm::mat4& viewProjection, const glm::vec3& eye,
              RenderStats& stats);

private:
    GlProgram program_;
    GLuint vao_ = 0;
};

}  // namespace bh
