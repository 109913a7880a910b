#pragma once
// A trailer: wheels and brakes of its own that follow the truck it is coupled to, a kingpin the
// truck's hitch couples to, and landing legs that carry its front while it stands alone.

#include <glm/glm.hpp>

#include "platform/core/Event.h"
#include "platform/vehicle/WheeledVehicle.h"

namespace bh {

template <class C>
class ComponentType;
class Collider;
class TrailerHitch;

class TrailerVehicle final : public WheeledVehicle {
public:
    glm::vec3 kingpin{0.0f, 1.25f, 0.0f};  // coupling point, in the trailer's object space
    int index = -1;                         // the trailer's number in the game's lists
    Collider* landingGear = nullptr;        // solid while uncoupled, gone while coupled
    float parkingBrake = 1.0f;              // brake applied while it stands uncoupled
    Event<> onCoupled;
    Event<> onUncoupled;

    bool coupled() const { return hitch_ != nullptr; }
    TrailerHitch* hitch() const { return hitch_; }
    glm::vec3 kingpinWorld() const;

    void onDisable() override;

    static void describe(ComponentType<TrailerVehicle>& type);

protected:
    void prepareStep(float dt) override;

private:
    friend class TrailerHitch;
    void attachTo(TrailerHitch& hitch);
    void detach();
    TrailerHitch* hitch_ = nullptr;
};

}  // namespace bh
