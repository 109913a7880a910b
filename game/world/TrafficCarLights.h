#pragma once
// The look of a traffic car in motion: its wheels roll with its speed and the front ones steer
// with its turning, and its brake lamps light while it slows down or stands.

#include <vector>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class MeshRenderer;
class RigidBody;

class TrafficCarLights : public Component {
public:
    static void describe(ComponentType<TrafficCarLights>& t);
    static constexpr float kBrakingDecel = 0.4f;  // m/s²: slowing harder than this lights the lamps
    static constexpr float kStanding = 0.5f;      // m/s: below this the driver holds the brake

    std::vector<GameObject*> frontWheels;
    std::vector<GameObject*> rearWheels;
    std::vector<MeshRenderer*> brakeLights;
    float wheelRadius = 0.32f;  // m
    float wheelbase = 2.7f;     // m

    bool braking() const { return braking_; }

    void onEnable() override;
    void onUpdate() override;

private:
    void showBrakes(bool on);
    RigidBody* body_ = nullptr;
    float spin_ = 0.0f;  // radians
    float lastSpeed_ = 0.0f;
    bool braking_ = false;
    bool shown_ = false;
};

}  // namespace bh
