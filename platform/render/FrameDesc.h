#pragma once
// One frame as the render system hands it to a backend: what each camera sees (already culled),
// the sun and its shadow casters, the point lights, the environment and the 2D layer.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/QualityLevel.h"

namespace bh {

class DrawList2D;
class Material;
class Mesh;
class Texture;

struct DrawItem {
    // A caster whose every submesh casts draws them all as one: the index range of the whole mesh.
    static constexpr std::uint32_t kWholeMesh = 0xFFFFFFFFu;
    const Mesh* mesh = nullptr;
    std::uint32_t submesh = 0;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    float distance = 0.0f;  // from the camera, for sorting transparent surfaces
    // The sun's shadows can fall on it: it takes them and lies in the shadow map's box. Those
    // outside skip the shadow lookups altogether.
    bool receiveShadows = true;
};

// One emitter's particles as a view draws them (see ParticleEmitter): the GPU places each one.
struct ParticleDraw {
    int shape = 0;  // ParticleShape
    int count = 0;
    glm::vec3 center{0.0f};  // the box wraps around it, m in world axes
    glm::vec3 size{1.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};  // splashes lie in the plane across it, through the centre
    float width = 0.01f;
    float streakTime = 0.0f;
    float drift = 0.0f;
    float lifetime = 1.0f;
    Color color;
    float nearFade = 0.0f;
    float edgeFade = 0.3f;
    float time = 0.0f;  // s of game time, wrapped
};

struct ImageEffects {
    bool grading = false;
    ColorGrading grade;
    float sharpen = 0.0f;
    const Material* mask = nullptr;
    // The grade is done by the surfaces' and the sky's shaders as they draw (`grade` holds it),
    // so no pass runs over the picture: quality levels without an effects pass.
    bool gradeInShading = false;
    // Whether a pass over the finished picture is needed.
    bool any() const { return grading || sharpen > 0.0f || mask; }
};

// A level without an effects pass grades in the shaders and leaves sharpening out, unless a mask
// needs a pass anyway.
inline void foldEffectsInto(ImageEffects& e, bool effectsPass) {
    if (effectsPass || e.mask || !e.grading) return;
    e.grading = false;
    e.sharpen = 0.0f;
    e.gradeInShading = true;
}

struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    glm::ivec2 targetSize{0};
    glm::ivec4 viewport{0};  // pixels in the target, from the lower left
    CameraClear clear = CameraClear::Sky;
    Color background;
    Texture* target = nullptr;  // null: the screen
    ImageEffects effects;
    // A kept view (Camera::keepsPicture) is drawn at `keptSize` into a buffer of its own that
    // lives from frame to frame, then scaled into `viewport`; without `redraw` (and no items) the
    // kept picture shows again. 0: drawn straight into the viewport.
    std::uint64_t keptId = 0;
    glm::ivec2 keptSize{0};
    bool redraw = true;
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    std::vector<ParticleDraw> particles;  // drawn after the transparent surfaces
};

struct SunLight {
    bool present = false;
    glm::vec3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels
    Color color;
    float intensity = 1.0f;
    bool shadows = false;
    float shadowStrength = 0.8f;
    int shadowResolution = 1024;
    int filterTaps = 1;  // QualityLevel::shadowTaps
    glm::mat4 shadowViewProjection{1.0f};
    std::vector<DrawItem> casters;
};

struct PointLightDesc {
    glm::vec3 position{0.0f};
    Color color;
    float intensity = 1.0f;
    float range = 10.0f;
};

struct SpotLightDesc {
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    Color color;
    float intensity = 1.0f;
    float range = 10.0f;
    float cosOuter = 0.9f;  // cosines of the cone's edge and of where its fade begins
    float cosInner = 0.95f;
};
inline constexpr int kMaxSpotLights = 2;

struct FrameDesc {
    glm::ivec2 screenSize{0};
    glm::ivec2 sceneSize{0};  // the 3D view's buffer: the screen times the render scale
    QualityLevel quality;
    EnvironmentSettings environment;
    SunLight sun;
    std::vector<PointLightDesc> pointLights;
    std::vector<SpotLightDesc> spotLights;  // at most kMaxSpotLights, nearest the main camera
    std::vector<CameraView> cameras;  // in drawing order
    const DrawList2D* overlay = nullptr;
    bool capture = false;  // read the finished frame back
};

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int instances = 0;
    long long triangles = 0;
    int shadowCasters = 0;
    int overlayBatches = 0;
    int particles = 0;
    int culled = 0;
};

}  // namespace bh
