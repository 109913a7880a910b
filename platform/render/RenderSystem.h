#pragma once
// Draws the current scene at the end of every frame: gathers its cameras (by depth), renderers
// (culled per camera by view, layer, the quality level's draw distance and small-object cull),
// the sun with its shadow casters, point lights and the environment, adds the 2D layer, and
// hands it all to the backend. Screenshots and read-backs are taken here too.
//
// The caller owns it and registers it on the runtime (runtime.addSystem), after every system
// whose endFrame should come before drawing.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/FrameSystem.h"
#include "platform/render/CapturedImage.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/FrameDesc.h"
#include "platform/render/Frustum.h"
#include "platform/render/GraphicsSettings.h"
#include "platform/render/SteppedPoseSource.h"

namespace bh {

class Camera;
class Material;
class Mesh;
class MeshRenderer;
class OverlayPainter;
class RenderBackend;
class RenderWorld;
class Runtime;
class Scene;
class Transform;
class Window;

// A directional light after the first (a lightning flash) joins the sun for as long as it is
// enabled: the scene is lit by both, from between their directions, and the sky, the fog and
// the ambient light take on its colour by its intensity.
void addFlash(SunLight& sun, EnvironmentSettings& env, const glm::vec3& direction, const Color& color, float intensity);

class RenderSystem : public FrameSystem {
public:
    // Without a window the screen is `setScreenSize` pixels (1280×720 at first).
    RenderSystem(Runtime& runtime, RenderBackend& backend, Window* window = nullptr);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    GraphicsSettings& settings() { return settings_; }
    const GraphicsSettings& settings() const { return settings_; }
    RenderBackend& backend() const { return backend_; }

    glm::ivec2 screenSize() const;
    void setScreenSize(const glm::ivec2& size) { screenSize_ = size; }

    // Objects that move in fixed steps are drawn between their last two step poses; none: every
    // object is drawn at its transform.
    void setPoseSource(SteppedPoseSource* source) { poseSource_ = source; }

    void addOverlayPainter(OverlayPainter& painter) { painters_.push_back(&painter); }
    void removeOverlayPainter(OverlayPainter& painter);
    // Drawn over everything at the end of this frame, then emptied.
    DrawList2D& overlay() { return overlay_; }

    // Reads the next frame back; takeCapture hands it over once it is drawn.
    void requestCapture() { captureRequested_ = true; }
    bool takeCapture(CapturedImage& out);
    // Writes the next frame to a PNG; the outcome goes to the debug log and lastScreenshotError.
    void requestScreenshot(std::string path);
    const std::string& lastScreenshotError() const { return screenshotError_; }

    const RenderStats& stats() const { return stats_; }
    const FrameDesc& lastFrame() const { return frame_; }

    void endFrame(float interpolation) override;
    // Draws the current scene now (loading screens draw between frames this way).
    void renderNow();

    // Gets the backend ready for what drawing `scene` at the current quality level will need
    // (the shader variants of its materials, lights, fog, shadows and effects, and the current
    // 2D layer's fonts and pictures), by handing it a frame of stand-ins that is never shown: a
    // software rasterizer compiles each variant on its first draw, which would otherwise stall
    // the scene's first frame. Works on a scene held back from starting as on a running one; a
    // scene needing nothing new costs next to nothing.
    void prepare(const Scene& scene);
    // A background load is ready to switch (behind the loading screen), and the scene that took
    // over (after its creation hooks set the quality level, before its first frame).
    void sceneBuilt(Scene& scene) override { prepare(scene); }
    void sceneEntered(Scene& scene) override { prepare(scene); }

private:
    void gather(Scene* scene);
    void gatherCamera(Camera& camera, CameraView& view, const RenderWorld& world);
    void gatherSun(const RenderWorld& world, const Camera* main);
    void gatherPointLights(const RenderWorld& world, const glm::vec3& around);
    // The particle emitters the view's mask lets through, within the quality level's budget.
    void gatherParticles(CameraView& view, std::uint32_t mask, const RenderWorld& world);
    void gatherSpotLights(const RenderWorld& world, const glm::vec3& around);
    // Frames a renderer must stay put (and hang under no stepped object) before it counts as static.
    static constexpr int kSettleFrames = 30;

    struct CameraCull {
        Frustum frustum;
        Frustum shadowBox;
        glm::vec3 forward;
        float tanHalf;
        float pixelsPerRadian;  // projected radius in pixels = radius / distance · this
        std::uint32_t mask;
        bool shadows;
        float shadowDistance;  // m: beyond it the camera draws no shadows
    };
    // The draw items of one renderer that passed the view's frustum.
    void addDrawItems(CameraView& view, const CameraCull& cull, const MeshRenderer& r, const glm::mat4& model,
                      const glm::vec3& center, float radius);
    // The stand-in a shadow caster is drawn with, as the main view would pick it.
    const Mesh& casterMesh(const Mesh& mesh, const glm::vec3& center, float radius) const;
    // Moves the moving renderers that have stayed put into the static grid.
    void settle(RenderWorld& world);
    // From the poses of the last two steps: for each stepped object, what takes its transform's
    // pose to where it is drawn this frame.
    void gatherDrawOffsets(Scene& scene);
    // The offset of the nearest stepped object `t` hangs under (or is); none: drawn as it is.
    const glm::mat4* drawOffset(const Transform& t) const;

    // Whether kept view `camera` (drawn at `size`) is drawn anew this frame.
    bool redrawKept(const Camera& camera, const glm::ivec2& size);

    struct KeptView {
        std::int64_t drawnFrame = 0;
        std::int64_t seenFrame = 0;
        glm::ivec2 size{0};
    };

    struct RendererCache {
        glm::mat4 model;
        glm::vec3 center;
        float radius;
        const glm::mat4* offset;
    };

    Runtime& runtime_;
    RenderBackend& backend_;
    Window* window_;
    GraphicsSettings settings_;
    glm::ivec2 screenSize_{1280, 720};
    FrameDesc frame_;
    RenderStats stats_;
    DrawList2D overlay_;
    std::vector<OverlayPainter*> painters_;
    std::vector<RendererCache> cache_;  // for each of the render world's moving renderers
    std::int64_t frameNumber_ = 0;
    std::unordered_map<std::uint64_t, KeptView> kept_;
    std::vector<std::size_t> settled_;
    glm::vec3 casterEye_{0.0f};
    float casterPixelsPerRadian_ = 0.0f;
    std::unordered_set<const Transform*> bodies_;
    SteppedPoseSource* poseSource_ = nullptr;
    std::vector<SteppedPose> poses_;
    std::unordered_map<const Transform*, glm::mat4> drawOffsets_;
    std::shared_ptr<Material> defaultMaterial_;
    std::shared_ptr<Mesh> standIn_;  // what a prepared frame draws
    FrameDesc prepared_;
    DrawList2D preparedOverlay_;
    std::string preparedFor_;  // what the last prepared frame held
    bool captureRequested_ = false;
    bool captureReady_ = false;
    CapturedImage capture_;
    std::string screenshotPath_;
    std::string screenshotError_;
};

}  // namespace bh
