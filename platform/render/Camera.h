#pragma once
// A perspective view of the scene. Cameras draw in order of depth (lower first) into the screen
// or into a render-target texture (a mirror), each into its viewport: x, y, width, height as
// shares of the target, measured from the lower left. Image effects on the same object
// (PostProcessing, Sharpen, MaskEffect) apply to what the camera drew.

#include <cstdint>
#include <limits>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class Scene;
class Texture;

enum class CameraClear {
    Sky,    // the environment's sky gradient
    Color,  // the camera's background colour
    Depth,  // keep what earlier cameras drew, clear only depth (overlays, cockpit views)
    None,
};

class Camera : public Component {
public:
    Camera();
    static void describe(ComponentType<Camera>& t);

    // Vertical field of view in degrees.
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClip() const { return near_; }
    void setNearClip(float n) { near_ = n; }
    float farClip() const { return far_; }
    void setFarClip(float f) { far_ = f; }
    float depth() const { return depth_; }
    void setDepth(float d) { depth_ = d; }
    const glm::vec4& viewport() const { return viewport_; }
    void setViewport(const glm::vec4& rect) { viewport_ = rect; }
    CameraClear clear() const { return clear_; }
    void setClear(CameraClear c) { clear_ = c; }
    const Color& background() const { return background_; }
    void setBackground(const Color& c) { background_ = c; }
    // Layers drawn: bit n set draws objects on layer n.
    std::uint32_t cullingMask() const { return cullingMask_; }
    void setCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
    // Draw into this render target instead of the screen (null: the screen).
    const std::shared_ptr<Texture>& targetTexture() const { return target_; }
    void setTargetTexture(std::shared_ptr<Texture> t) { target_ = std::move(t); }

    // A small view that does not need every pixel or every frame (a mirror) is drawn at this
    // share of its viewport's width and height (0.1 … 1) and scaled up, and redrawn every
    // `interval`-th frame; the frames between show its last picture again. Only views that clear
    // (sky or colour) are kept this way.
    float resolutionScale() const { return resolutionScale_; }
    void setResolutionScale(float scale);
    int updateInterval() const { return updateInterval_; }
    void setUpdateInterval(int frames) { updateInterval_ = frames < 1 ? 1 : frames; }
    bool keepsPicture() const;
    // Surfaces farther than this from the camera take no sun shadows (metres; the quality level's
    // shadow box bounds it too).
    float shadowDistance() const { return shadowDistance_; }
    void setShadowDistance(float metres) { shadowDistance_ = metres; }
    // Unique for the run: what a kept picture belongs to.
    std::uint64_t id() const { return id_; }
    // An id no camera will have, for views that have no camera.
    static std::uint64_t reserveId();

    // World to camera space (+z forward, as the world).
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    // The viewport in pixels of a target of this size: x, y from the lower left, width, height.
    glm::ivec4 pixelViewport(const glm::ivec2& targetSize) const;
    // A world point on a target of this size: x, y in pixels from the top left (as the screen and
    // the interface count), z the distance in front of the camera (negative: behind it).
    glm::vec3 worldToScreenPoint(const glm::vec3& world, const glm::ivec2& targetSize) const;

    // The camera the game looks through: the enabled one tagged "MainCamera", else the
    // lowest-depth camera that draws to the screen.
    static Camera* main(const Scene& scene);

    void onEnable() override;
    void onDisable() override;

private:
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float depth_ = 0.0f;
    glm::vec4 viewport_{0.0f, 0.0f, 1.0f, 1.0f};
    CameraClear clear_ = CameraClear::Sky;
    Color background_{0.19f, 0.30f, 0.47f, 1.0f};
    std::uint32_t cullingMask_ = 0xffffffffu;
    std::shared_ptr<Texture> target_;
    float resolutionScale_ = 1.0f;
    int updateInterval_ = 1;
    float shadowDistance_ = std::numeric_limits<float>::infinity();
    std::uint64_t id_;
};

}  // namespace bh
