#pragma once
// The truck's fifth wheel. On request it couples the trailer whose kingpin is nearest to the
// coupling point, if that is within the attach distance, with a joint made from where both stand
// (no snap); it uncouples on request. Coupled, the trailer's brakes follow the truck's.

#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace bh {

template <class C>
class ComponentType;
class Joint;
class TrailerVehicle;
class VehicleController;

class TrailerHitch final : public Component {
public:
    TrailerHitch();
    ~TrailerHitch() override;

    float attachDistance = 2.0f;                 // metres from the coupling point to a kingpin
    glm::vec3 couplingPoint{0.0f, 1.25f, 0.3f};  // in the truck's object space
    float pitchLimit = 20.0f;                    // ± degrees the trailer may nod
    float rollLimit = 8.0f;                      // ± degrees it may lean against the truck
    Event<> onCoupled;
    Event<int> onCoupledTrailer;  // with the trailer's index
    Event<> onUncoupled;

    // True when a trailer is coupled afterwards.
    bool couple();
    void uncouple();
    void ToggleCoupling();

    bool coupled() const { return trailer_ != nullptr; }
    TrailerVehicle* trailer() const { return trailer_; }
    Joint* joint() const { return joint_.get(); }
    glm::vec3 couplingPointWorld() const;
    // The trailer nearest the coupling point and within reach, or null.
    TrailerVehicle* trailerInReach() const;
    // Degrees the trailer's heading is turned from the truck's (positive: trailer to the right).
    float articulation() const;

    void onFixedUpdate() override;
    void onDisable() override;

    static void describe(ComponentType<TrailerHitch>& type);

private:
    VehicleController* truck() const;
    TrailerVehicle* trailer_ = nullptr;
    std::unique_ptr<Joint> joint_;
};

}  // namespace bh
