#pragma once
// The truck's link to the level: relays its engine, gear and fuel events to the level
// controller, the HUD and fuel, switches the dashboard between its lit and unlit look with the
// engine, and shows the truck's rain and snow effects.

#include <memory>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class CameraInsideVehicle;
class FuelManager;
class GameManager;
class Material;
class MeshRenderer;
class UIManager;

class TruckUtils : public Component {
public:
    static void describe(ComponentType<TruckUtils>& t);

    GameManager* manager = nullptr;    // found on "GameManager" when the component starts
    UIManager* uiManager = nullptr;    // found on "UIManager"
    FuelManager* fuel = nullptr;       // found on "FuelManager"
    bool isRain = false;               // the level controller's, copied at start
    GameObject* rainEffect = nullptr;  // may be empty: the truck then stays dry
    GameObject* snowEffect = nullptr;
    GameObject* MainCameraRainEffect = nullptr;
    CameraInsideVehicle* Dashcamera = nullptr;  // the cabin view; its windscreen drops follow the rain
    bool isEngineStarter = false;      // a template setting nothing reads
    int DashboardIndex = 0;            // slot of `Buttons`
    int DashboardSpeedoIndex = 0;      // slot of `SpeedoMeter`
    GameObject* DrlON = nullptr;
    GameObject* DrlOFF = nullptr;
    MeshRenderer* Buttons = nullptr;
    MeshRenderer* SpeedoMeter = nullptr;
    std::shared_ptr<Material> DashON;
    std::shared_ptr<Material> DashOFF;
    std::shared_ptr<Material> ButtonsON;
    std::shared_ptr<Material> ButtonsOFF;
    GameObject* Map = nullptr;
    int DrlIndex = 0;                  // slot of `DrlMesh`
    MeshRenderer* DrlMesh = nullptr;
    std::shared_ptr<Material> DrlOnMaterial;
    std::shared_ptr<Material> DrlOffMaterial;
    GameObject* SpeedoNeedle = nullptr;

    // Bound to the vehicle's events on the truck template.
    void StartEngine();
    void StopEngine();
    void CurrGear();
    void OOF();
    // Lit dashboard with the engine running, unlit without; a part that is not there is skipped.
    void EngineToggle(bool isStarted);
    void ShowSnowEffect(bool isSnow);

    void onStart() override;

private:
    void findCollaborators();
    void putMaterial(MeshRenderer* renderer, int slot, const std::shared_ptr<Material>& material) const;
};

}  // namespace bh
