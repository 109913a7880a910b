#pragma once
// The HUD's buttons that act on the player's truck, which only exists once the level's spawner
// has made it: each operation finds the spawned truck through the spawner when it is pressed
// and does nothing while there is none. It also hands the HUD's blinker lamps to the truck's
// lights, and keeps the handbrake applied while it is set.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class DashboardLight;
class GameObject;
class PlayerSpawner;
class VehicleController;

class TruckButtons : public Component {
public:
    static void describe(ComponentType<TruckButtons>& t);

    PlayerSpawner* playerSpawner = nullptr;    // none: the first PlayerSpawner of the scene
    DashboardLight* leftIndicator = nullptr;   // the HUD lamps the truck's blinkers light
    DashboardLight* rightIndicator = nullptr;
    bool handbrake = false;                    // the handbrake is set (follows the truck's parking brake)

    // The attach button: the truck's hitch couples the trailer in reach, if there is one.
    void RequestCoupling();
    void NextCamera();
    void ToggleEngine();
    void ToggleLeftBlinker();
    void ToggleRightBlinker();
    void SetHazard(bool on);
    void ToggleHazard();
    void ToggleHandbrake() { SetHandbrake(!handbrake); }
    void SetHandbrake(bool on);
    void PlayHorn();
    void StopHorn();

    GameObject* truck() const;
    VehicleController* vehicle() const;

    void onStart() override;
    void onLateUpdate() override;

private:
    void connectIndicators();
    GameObject* connectedTruck_ = nullptr;
    VehicleController* brakedTruck_ = nullptr;
};

}  // namespace bh
