#pragma once
// Weather-like particles drawn by the GPU: rain streaks, snowflakes or splashes on the ground.
// Nothing is simulated on the CPU: each particle's place is a function of its number and the time,
// worked out in the vertex shader, so an emitter costs only its draw, and nothing when no window
// draws. The particles fill a box that wraps around a centre (the camera drawing, or the
// emitter's object), so rain follows the view while each drop stays put in the world; they fade
// out towards the box's edge and close to the camera (a cabin view sees no rain inside the cab).

#include "platform/core/Color.h"
#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace bh {

template <class C>
class ComponentType;

enum class ParticleShape {
    Streaks,   // thin quads along the velocity, as long as `streakTime` of travel
    Flakes,    // soft round dots facing the camera, swaying by `drift`
    Splashes,  // rings lying flat at the centre's height, growing and fading over `lifetime`
};

class ParticleEmitter : public Component {
public:
    static void describe(ComponentType<ParticleEmitter>& t);

    // How many of `count` a quality level draws; the frame as a whole never draws more than
    // `frameBudget` of the level, whatever the emitters ask.
    static float qualityShare(int qualityLevel);
    static int frameBudget(int qualityLevel);

    ParticleShape shape() const { return shape_; }
    int count() const { return count_; }
    const glm::vec3& size() const { return size_; }
    const glm::vec3& velocity() const { return velocity_; }
    float width() const { return width_; }
    float streakTime() const { return streakTime_; }
    float drift() const { return drift_; }
    float lifetime() const { return lifetime_; }
    const Color& color() const { return color_; }
    float nearFade() const { return nearFade_; }
    float edgeFade() const { return edgeFade_; }
    bool followCamera() const { return followCamera_; }

    void setShape(ParticleShape s) { shape_ = s; }
    void setCount(int n) { count_ = n; }
    void setSize(const glm::vec3& s) { size_ = s; }
    void setVelocity(const glm::vec3& v) { velocity_ = v; }
    void setWidth(float m) { width_ = m; }
    void setColor(const Color& c) { color_ = c; }
    void setFollowCamera(bool f) { followCamera_ = f; }
    void setNearFade(float m) { nearFade_ = m; }

    void onEnable() override;
    void onDisable() override;

private:
    ParticleShape shape_ = ParticleShape::Streaks;
    int count_ = 2000;                    // at the top quality level
    glm::vec3 size_{40.0f, 24.0f, 40.0f};  // m, the whole box
    glm::vec3 velocity_{0.0f, -9.0f, 0.0f};  // m/s in world axes
    float width_ = 0.012f;                // m
    float streakTime_ = 0.04f;            // s of travel a streak is long
    float drift_ = 0.0f;                  // m of sway
    float lifetime_ = 0.4f;               // s, splashes
    Color color_{0.78f, 0.82f, 0.88f, 0.45f};
    float nearFade_ = 0.0f;  // m from the camera within which particles fade out
    float edgeFade_ = 0.3f;  // fraction of the half box over which they fade at its edge
    bool followCamera_ = true;
};

}  // namespace bh
