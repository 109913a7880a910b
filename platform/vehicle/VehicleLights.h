#pragma once
// The truck's lights: head lights, the two blinkers and the hazard lights, blinking at 1.5 Hz,
// with the dashboard's indicator lights following them. The lamps' lit lenses are objects shown
// while their lamp is lit: the tail lights with the head lights, the brake lights while the
// driver brakes (read from the vehicle controller on the same object, if there is one). On a
// trailer they show the lights of the truck it is coupled to, and are dark while it stands alone.
// A lamp's lenses are drawn shaded like the rest of the truck until the lights start; then each
// group wears its glowing material (headLit, tailLit, brakeLit, indicatorLit), where given.

#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class DashboardLight;
class GameObject;
class Material;
class TrailerVehicle;
class VehicleController;

class VehicleLights final : public Component {
public:
    DashboardLight* headLightIndicator = nullptr;
    DashboardLight* leftIndicator = nullptr;
    DashboardLight* rightIndicator = nullptr;
    DashboardLight* hazardIndicator = nullptr;
    std::vector<GameObject*> headLamps, tailLamps, brakeLamps, leftLamps, rightLamps;
    std::shared_ptr<Material> headLit, tailLit, brakeLit, indicatorLit;

    bool headLights() const { return head_; }
    bool leftBlinker() const { return left_; }
    bool rightBlinker() const { return right_; }
    bool hazard() const { return hazard_; }
    void setHeadLights(bool on);
    void setLeftBlinker(bool on);
    void setRightBlinker(bool on);
    void setHazard(bool on);
    void ToggleHeadLights() { setHeadLights(!head_); }
    void ToggleLeftBlinker() { setLeftBlinker(!left_); }
    void ToggleRightBlinker() { setRightBlinker(!right_); }
    void ToggleHazard() { setHazard(!hazard_); }
    // Whether the blinking lamps are lit at this moment.
    bool blinkPhase() const { return phase_ < 0.5f * kPeriod; }
    bool leftLampLit() const { return (left_ || hazard_) && blinkPhase(); }
    bool rightLampLit() const { return (right_ || hazard_) && blinkPhase(); }
    bool brakeLampsLit() const { return braking_; }

    void onStart() override;

    void onUpdate() override;

    static void describe(ComponentType<VehicleLights>& type);

private:
    static constexpr float kPeriod = 1.0f / 1.5f;
    void refresh();
    static constexpr float kBrakeLampInput = 0.05f;  // brake input (0..1) that lights the brake lights
    VehicleController* vehicle_ = nullptr;
    TrailerVehicle* trailer_ = nullptr;
    void follow(const VehicleLights* truck);
    bool head_ = false, left_ = false, right_ = false, hazard_ = false, braking_ = false;
    float phase_ = 0.0f;
};

}  // namespace bh
