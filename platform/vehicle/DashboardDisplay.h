#pragma once
// The dashboard display of a level: the vehicle it shows, its named lights, and the game's
// additions: `isSpawnVehicle` (take the vehicle from `Truck` when it starts), the `Truck`
// reference and `absOn()`. It follows the vehicle's wake and sleep notifications.

#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class DashboardLight;
class GameObject;
class VehicleController;

class DashboardDisplay final : public Component {
public:
    bool isSpawnVehicle = false;
    GameObject* Truck = nullptr;
    VehicleController* vehicle = nullptr;
    std::vector<DashboardLight*> lights;

    // Switches on the truck's anti-lock brakes, speed limiter and traction control, then
    // initialises each of them again with the vehicle, in that order.
    void absOn();
    DashboardLight* light(std::string_view name) const;
    // Lit while the vehicle is awake.
    bool lit() const { return lit_; }

    // Readings for the gauges.
    float speedKmh() const;
    float rpm() const;
    int gear() const;

    void onStart() override;
    void onVehicleWake();
    void onVehicleSleep();

    static void describe(ComponentType<DashboardDisplay>& type);

private:
    bool lit_ = true;
};

}  // namespace bh
