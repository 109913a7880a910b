#pragma once
// The truck's lights: head lights, the two blinkers and the hazard lights, blinking at 1.5 Hz,
// with the dashboard's indicator lights following them.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class DashboardLight;

class VehicleLights final : public Component {
public:
    DashboardLight* headLightIndicator = nullptr;
    DashboardLight* leftIndicator = nullptr;
    DashboardLight* rightIndicator = nullptr;
    DashboardLight* hazardIndicator = nullptr;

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

    void onUpdate() override;

    static void describe(ComponentType<VehicleLights>& type);

private:
    static constexpr float kPeriod = 1.0f / 1.5f;
    void refresh();
    bool head_ = false, left_ = false, right_ = false, hazard_ = false;
    float phase_ = 0.0f;
};

}  // namespace bh
