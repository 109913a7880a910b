#pragma once
// GPU copies of meshes and textures, made on first use, refreshed when their revision changes
// and freed once they have not been drawn for a while (the CPU object may be long gone by
// then: copies are keyed by id, never by pointer).

#include <cstdint>
#include <unordered_map>

#include <epoxy/gl.h>

namespace bh {

class Mesh;
class Texture;

class GlResources {
public:
    // Attribute slots of a mesh VAO: 0 position, 1 normal, 2 uv; 3..6 the per-instance model
    // matrix, 7 per-instance flags, read from `instanceBuffer`.
    static constexpr GLuint kInstanceStride = 20 * sizeof(float);

    explicit GlResources(GLuint instanceBuffer) : instanceBuffer_(instanceBuffer) {}
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    // Binds the mesh's VAO with its instance attributes starting at byte `instanceOffset`.
    void bindMesh(const Mesh& mesh, std::size_t instanceOffset);
    // The index buffer of a mesh bound before (to give its VAO back after drawing other indices).
    GLuint indexBuffer(const Mesh& mesh) const;
    GLuint texture(const Texture& texture);
    // The framebuffer drawing into a render-target texture (with its own depth buffer).
    GLuint framebuffer(const Texture& renderTarget);
    GLuint white();

    // Frees what was not used in the last `keepFrames` frames.
    void collect(std::int64_t frame, std::int64_t keepFrames = 240);

private:
    struct MeshCopy {
        GLuint vao = 0, vbo = 0, ibo = 0;
        std::uint64_t revision = 0;
        std::int64_t used = 0;
    };
    struct TextureCopy {
        GLuint texture = 0, fbo = 0, depth = 0;
        std::uint64_t revision = 0;
        int width = 0, height = 0;
        std::int64_t used = 0;
    };
    void upload(const Texture& t, TextureCopy& copy);

    GLuint instanceBuffer_;
    GLuint white_ = 0;
    std::int64_t frame_ = 0;
    std::unordered_map<std::uint64_t, MeshCopy> meshes_;
    std::unordered_map<std::uint64_t, TextureCopy> textures_;
};

}  // namespace bh
