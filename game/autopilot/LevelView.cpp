/*
 * Fills a set of pointers into a loaded scene and says which pieces needed for a drive are absent.
 * The lookup runs in order of dependence: the managers, the spawner, the truck it made, the
 * trailer, then the HUD, whose controls are reached through fields of the managers or, failing
 * that, by scene path. What is stored are raw pointers and copied positions, so the view owns
 * nothing and holds the scene as it was at the lookup. The small helpers after it answer questions
 * about live objects, such as whether a button is showing or a barrier's arm is raised.
 */
#include "game/autopilot/LevelView.h"

#include <cmath>

#include "game/level/GameManager.h"
#include "game/level/GearLever.h"
#include "game/level/LevelRoute.h"
#include "game/level/PlayerSpawner.h"
#include "game/level/UIManager.h"
#include "game/level/parkingTrigger.h"
#include "game/missions/BoomBarrier.h"
#include "game/missions/FuelFiller.h"
#include "game/missions/FuelManager.h"
#include "game/missions/PickupMission.h"
#include "game/missions/PickupTrigger.h"
#include "game/missions/TollGate.h"
#include "game/missions/Trailer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/SteerButton.h"
#include "platform/ui/SteeringWheel.h"
#include "platform/ui/TiltSteering.h"
#include "platform/vehicle/FuelTank.h"
#include "platform/vehicle/TrailerHitch.h"
#include "platform/vehicle/TrailerVehicle.h"
#include "platform/vehicle/VehicleController.h"

namespace bh {

namespace {

// Takes at most one T from each object, in the scene's own order. Activity is not tested, so a
// component on a switched-off object in the list is returned too.
template <class T>
std::vector<T*> all(const Scene& scene) {
    std::vector<T*> found;
    for (const auto& o : scene.objects())
        if (!o->isDestroyed())
            if (T* c = o->getComponent<T>()) found.push_back(c);
    return found;
}

// Walks the whole scene even though one match is wanted. With several matches, the scene's object
// order decides which one is returned.
template <class T>
T* first(const Scene& scene) {
    auto v = all<T>(scene);
    return v.empty() ? nullptr : v.front();
}

// Searches depth first and never compares root itself. A deep match under an earlier child
// therefore wins over a direct child that comes later.
GameObject* childNamed(GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    for (Transform* c : root->transform().children()) {
        GameObject& o = c->gameObject();
        if (o.name() == name) return &o;
        if (GameObject* deeper = childNamed(&o, name)) return deeper;
    }
    return nullptr;
}

// Accepts null, so the result of a failed lookup can be passed straight in.
Button* buttonOf(GameObject* o) { return o ? o->getComponentInChildren<Button>() : nullptr; }

Button* buttonAt(const Scene& scene, const char* path) { return buttonOf(scene.findIncludingInactive(path)); }

}  // namespace

// Assigns or clears each field of the view, so a repeated call leaves nothing from an earlier
// scene behind.
std::string LevelView::find(Scene& scene) {
    GameObject* gm = scene.findIncludingInactive("GameManager");
    // The search by type runs when no object has the expected name. An object of that name without
    // the component leaves the pointer null.
    manager = gm ? gm->getComponent<GameManager>() : first<GameManager>(scene);
    GameObject* um = scene.findIncludingInactive("UIManager");
    ui = um ? um->getComponent<UIManager>() : first<UIManager>(scene);
    GameObject* fm = scene.findIncludingInactive("FuelManager");
    fuel = fm ? fm->getComponent<FuelManager>() : first<FuelManager>(scene);
    pickup = first<PickupMission>(scene);
    route = first<LevelRoute>(scene);

    PlayerSpawner* spawner = manager && manager->playerSpawner ? manager->playerSpawner : first<PlayerSpawner>(scene);
    // The vehicle, hitch and tank all hang on this pointer: without a spawned truck they are null
    // as well.
    truck = spawner ? spawner->GetSpawnedTruck() : nullptr;
    vehicle = truck ? truck->getComponent<VehicleController>() : nullptr;
    hitch = truck ? truck->getComponentInChildren<TrailerHitch>() : nullptr;
    tank = truck ? truck->getComponentInChildren<FuelTank>() : nullptr;

    trailerObject = spawner && spawner->Trailer ? spawner->Trailer : nullptr;
    if (!trailerObject)
        if (TrailerVehicle* t = first<TrailerVehicle>(scene)) trailerObject = &t->gameObject();
    trailer = trailerObject ? trailerObject->getComponent<TrailerVehicle>() : nullptr;
    trailerPrompt = trailerObject ? trailerObject->getComponentInChildren<Trailer>() : nullptr;
    // The biggest solid box of the trailer is its deck.
    trailerDeck = nullptr;
    // Starting at zero with a strict comparison means a flat box of no volume is never the deck,
    // and the first of two equal boxes wins.
    float biggest = 0.0f;
    if (trailerObject)
        for (BoxCollider* b : trailerObject->getComponentsInChildren<BoxCollider>()) {
            if (b->isTrigger()) continue;
            // Scaled to world size, since a unit box scaled by (2.5, 0.5, 12) has a volume of 15.
            // The absolute value below keeps a mirrored (negative) scale from hiding a box.
            const glm::vec3 s = b->size() * b->transform().lossyScale();
            const float volume = std::abs(s.x * s.y * s.z);
            if (volume > biggest) {
                biggest = volume;
                trailerDeck = &b->gameObject();
            }
        }

    lever = first<GearLever>(scene);
    tilt = first<TiltSteering>(scene);
    wheel = first<SteeringWheel>(scene);
    // Cleared first because the loop writes just the sides it finds. If two buttons share a side,
    // the later one is kept.
    steerLeft = steerRight = nullptr;
    for (SteerButton* b : all<SteerButton>(scene)) (b->side() == SteerSide::Left ? steerLeft : steerRight) = b;

    // The HUD, through the references of the components that show it, else by its names.
    attachButton = trailerPrompt ? buttonOf(trailerPrompt->trailerAttachGUI) : nullptr;
    if (!attachButton && manager) attachButton = buttonOf(manager->TrailerAttachGUI);
    if (!attachButton) attachButton = buttonAt(scene, "/LevelSystems/HUD/TrailerAttach");
    engineButton = ui ? buttonOf(ui->EngineOnOffButton) : nullptr;
    if (!engineButton) engineButton = buttonAt(scene, "/LevelSystems/HUD/EngineButton");
    continueButton = ui ? buttonOf(ui->ContinueBtn) : nullptr;
    if (!continueButton) continueButton = buttonAt(scene, "/LevelSystems/HUD/Result/Continue");
    pauseMenu = manager ? manager->pauseMenu : nullptr;
    if (!pauseMenu) pauseMenu = scene.findIncludingInactive("/LevelSystems/HUD/PauseMenu");
    pauseButton = buttonAt(scene, "/LevelSystems/HUD/Pause");
    tutorialStartButton = buttonAt(scene, "/LevelSystems/HUD/TutorialPanel/Start");
    // Searched below the pause menu and not by a full path, so it also works when the menu came
    // from the manager's reference. Without a menu the result is null.
    homeButton = buttonOf(childNamed(pauseMenu, "Home"));
    gasPanel = fuel ? fuel->gasSationFuelUI : nullptr;
    if (!gasPanel) gasPanel = scene.findIncludingInactive("/LevelSystems/HUD/GasStation");
    outOfFuelPanel = fuel ? fuel->OOFPanel : nullptr;
    if (!outOfFuelPanel) outOfFuelPanel = scene.findIncludingInactive("/LevelSystems/HUD/OutOfFuel");
    fillButton = buttonOf(childNamed(gasPanel, "Fill"));
    payButton = buttonOf(childNamed(outOfFuelPanel, "Pay"));
    watchAdButton = buttonOf(childNamed(outOfFuelPanel, "WatchAd"));
    fadeScreen = pickup ? pickup->FadeScreen : nullptr;

    loadingSensors.clear();
    // A sensor counts when it reports to the mission found above and is numbered 1 to 4. Its
    // position is copied, so later movement is not followed.
    for (PickupTrigger* t : all<PickupTrigger>(scene))
        if (t->tManager == pickup && t->tNum >= 1 && t->tNum <= 4) loadingSensors.push_back(t->transform().position());
    targetSensors.clear();
    for (parkingTrigger* t : all<parkingTrigger>(scene))
        if (t->tManager == manager && t->tNum >= 1 && t->tNum <= 4) targetSensors.push_back(t->transform().position());
    pumps = all<FuelFiller>(scene);
    tolls = all<TollGate>(scene);
    barriers = all<BoomBarrier>(scene);

    std::string missing;
    // Joins the missing pieces with commas, so one message names them all instead of stopping at
    // the first.
    auto need = [&missing](bool ok, const char* what) {
        if (!ok) missing += (missing.empty() ? "" : ", ") + std::string(what);
    };
    // Pieces not asked for here, such as the fuel manager, the tank or the steering controls, may
    // still be null after a successful lookup and must be tested before use.
    need(manager, "the level controller (GameManager)");
    need(route, "the road (LevelRoute)");
    need(truck && vehicle, "a spawned truck");
    need(hitch, "the truck's trailer hitch");
    need(trailer, "the level's trailer");
    need(lever, "the HUD's gear lever (GearLever)");
    need(attachButton, "the HUD's trailer attach button");
    if (manager && manager->isOpenWorld) {
        // Free roam ends when the player goes home through the pause menu.
        need(pauseButton && homeButton, "the HUD's pause button and the pause menu's Home button");
    } else {
        need(!targetSensors.empty(), "the target bay's sensors (parkingTrigger)");
    }
    return missing;
}

// Read from the live transform, so it follows the trailer as it moves. Without any trailer it
// gives the world origin, which a caller cannot tell from a real place.
glm::vec3 LevelView::trailerCentre() const {
    if (trailerDeck) return trailerDeck->transform().position();
    return trailerObject ? trailerObject->transform().position() : glm::vec3(0.0f);
}

// Asks about the whole hierarchy, so an object inside a closed panel counts as hidden even if it
// is switched on itself.
bool LevelView::shown(const GameObject* o) { return o && !o->isDestroyed() && o->activeInHierarchy(); }

bool LevelView::shown(const Button* b) { return b && shown(&b->gameObject()); }

bool LevelView::armUp(const BoomBarrier& barrier) {
    if (!barrier.boom) return true;
    // The w of a unit quaternion is the cosine of half the turn: 0.7071 gives 45 degrees, doubled
    // to 90. The absolute value is there because q and -q are the same rotation, and the cap at 1
    // keeps a rounding error from making acos return NaN.
    const glm::quat q = barrier.boom->transform().localRotation();
    const float angle = glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(q.w))));
    return angle >= BoomBarrier::kOpenAngle - 10.0f;
}

// An empty list gives the origin instead of a division by zero, so callers should test for
// emptiness first.
glm::vec3 LevelView::centreOf(const std::vector<glm::vec3>& points) {
    glm::vec3 sum(0.0f);
    for (const glm::vec3& p : points) sum += p;
    return points.empty() ? sum : sum / static_cast<float>(points.size());
}

}  // namespace bh
