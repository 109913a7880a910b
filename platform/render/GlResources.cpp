/*
 * Keeps OpenGL objects in step with meshes and textures and hands out their names for drawing.
 * Binding a mesh or asking for a texture finds or creates the entry for its id, stamps it with the
 * current frame and uploads data only when the stored revision differs. Render targets take the
 * same texture path before a framebuffer is attached. collect advances the stamp the other calls
 * use and deletes idle entries. The calls that touch GL, the destructor included, need a current
 * context.
 */
#include "platform/render/GlResources.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace bh {

namespace {
// With a buffer bound to GL_ARRAY_BUFFER, glVertexAttribPointer reads its pointer argument as a
// byte offset into that buffer, hence the cast.
const void* byteOffset(std::size_t n) { return reinterpret_cast<const void*>(n); }
}  // namespace

// The instance buffer is not deleted here, since its name was handed in through the constructor.
GlResources::~GlResources() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : textures_) {
        glDeleteTextures(1, &t.texture);
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    }
    if (white_) glDeleteTextures(1, &white_);
}

void GlResources::bindMesh(const Mesh& mesh, std::size_t instanceOffset) {
    MeshCopy& m = meshes_[mesh.id()];
    m.used = frame_;
    // The VAO records the vertex layout once, so later calls only rebind it. Slots 3 to 7 are
    // enabled here with divisor 1, advancing once per instance, but get their pointers further
    // down.
    if (!m.vao) {
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ibo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), byteOffset(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), byteOffset(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), byteOffset(offsetof(MeshVertex, uv)));
        for (GLuint a = 3; a <= 7; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    } else {
        glBindVertexArray(m.vao);
    }
    if (m.revision != mesh.revision()) {
        m.revision = mesh.revision();
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(MeshVertex)),
                     mesh.vertices().data(), GL_STATIC_DRAW);
        // This fills whatever element buffer the VAO holds, so a caller that drew with other
        // indices has to put this mesh's own back first.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                     mesh.indices().data(), GL_STATIC_DRAW);
    }
    // An attribute pointer captures the buffer bound at that moment, and the offset can differ
    // from draw to draw, so these are set on every call. An offset of 160 puts the matrix columns
    // at 160, 176, 192 and 208 and the flags at 224.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, kInstanceStride, byteOffset(instanceOffset + c * 16));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, kInstanceStride, byteOffset(instanceOffset + 64));
}

GLuint GlResources::indexBuffer(const Mesh& mesh) const {
    const auto found = meshes_.find(mesh.id());
    return found == meshes_.end() ? 0 : found->second.ibo;
}

GLuint GlResources::white() {
    if (!white_) {
        const std::uint8_t px[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        // GL's default minifying filter expects mipmaps; with only level 0 present the texture
        // would be incomplete and not sample as white.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

void GlResources::upload(const Texture& t, TextureCopy& c) {
    if (!c.texture) glGenTextures(1, &c.texture);
    glBindTexture(GL_TEXTURE_2D, c.texture);
    const GLint wrap = t.wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    const bool linear = t.filter() == TextureFilter::Linear;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    if (t.isRenderTarget()) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
        // Storage is reallocated only on a size change, so a new revision at the same size keeps
        // the picture. The depth buffer still has the old size, so it and the framebuffer are
        // dropped for framebuffer() to rebuild.
        if (c.width != t.width() || c.height != t.height()) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            if (c.depth) {
                glDeleteRenderbuffers(1, &c.depth);
                c.depth = 0;
            }
            if (c.fbo) {
                glDeleteFramebuffers(1, &c.fbo);
                c.fbo = 0;
            }
        }
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
        // GL's rows go bottom up: the image's last row is uploaded first, so uv (0, 0) is its
        // lower left as meshes expect.
        const std::size_t stride = static_cast<std::size_t>(t.width()) * 4;
        std::vector<std::uint8_t> flipped(t.pixels().size());
        for (int y = 0; y < t.height(); ++y)
            std::copy_n(t.pixels().data() + static_cast<std::size_t>(t.height() - 1 - y) * stride, stride,
                        flipped.data() + static_cast<std::size_t>(y) * stride);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
        if (linear) glGenerateMipmap(GL_TEXTURE_2D);
    }
    c.width = t.width();
    c.height = t.height();
    c.revision = t.revision();
}

GLuint GlResources::texture(const Texture& t) {
    TextureCopy& c = textures_[t.id()];
    c.used = frame_;
    if (c.revision != t.revision()) upload(t, c);
    return c.texture;
}

// Runs texture() first, so that a resize has already dropped the old framebuffer when fbo is
// tested. Only a call that builds one leaves it bound.
GLuint GlResources::framebuffer(const Texture& t) {
    texture(t);
    TextureCopy& c = textures_[t.id()];
    if (!c.fbo) {
        glGenFramebuffers(1, &c.fbo);
        glGenRenderbuffers(1, &c.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, c.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width(), t.height());
        glBindFramebuffer(GL_FRAMEBUFFER, c.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, c.texture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, c.depth);
    }
    return c.fbo;
}

void GlResources::collect(std::int64_t frame, std::int64_t keepFrames) {
    frame_ = frame;
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // With keepFrames 240, an entry last used in frame 10 survives frame 250 (240 is not more
        // than 240) and goes in frame 251.
        if (frame - it->second.used > keepFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame - it->second.used > keepFrames) {
            glDeleteTextures(1, &it->second.texture);
            if (it->second.fbo) glDeleteFramebuffers(1, &it->second.fbo);
            if (it->second.depth) glDeleteRenderbuffers(1, &it->second.depth);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace bh
