#pragma once
// Everything of a level that the computer player looks at, found once when it starts: the
// level's managers, the spawned truck and the trailer, the road, the bays, pumps, tolls and
// barriers along it, and the HUD controls it presses. A free-roam level has no target bay. It only reads; pressing goes through
// the buttons' own click, as a finger would.

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace bh {

class BoomBarrier;
class Button;
class FuelFiller;
class FuelManager;
class FuelTank;
class GameManager;
class GameObject;
class GearLever;
class LevelRoute;
class PickupMission;
class Scene;
class SteerButton;
class SteeringWheel;
class TiltSteering;
class TollGate;
class Trailer;
class TrailerHitch;
class TrailerVehicle;
class UIManager;
class VehicleController;

struct LevelView {
    GameManager* manager = nullptr;
    UIManager* ui = nullptr;
    FuelManager* fuel = nullptr;
    PickupMission* pickup = nullptr;  // pickup jobs only
    LevelRoute* route = nullptr;

    GameObject* truck = nullptr;
    VehicleController* vehicle = nullptr;
    TrailerHitch* hitch = nullptr;
    FuelTank* tank = nullptr;

    GameObject* trailerObject = nullptr;
    TrailerVehicle* trailer = nullptr;
    Trailer* trailerPrompt = nullptr;  // the trailer's attach-button side
    GameObject* trailerDeck = nullptr;  // its load-carrying body: what the bay sensors feel

    GearLever* lever = nullptr;
    TiltSteering* tilt = nullptr;
    SteeringWheel* wheel = nullptr;
    SteerButton* steerLeft = nullptr;
    SteerButton* steerRight = nullptr;
    Button* attachButton = nullptr;
    Button* engineButton = nullptr;
    Button* tutorialStartButton = nullptr;  // the first-time tutorial panel's start control
    Button* fillButton = nullptr;
    Button* payButton = nullptr;
    Button* watchAdButton = nullptr;
    Button* continueButton = nullptr;
    Button* pauseButton = nullptr;
    Button* homeButton = nullptr;  // the pause menu's way back to the main menu
    GameObject* pauseMenu = nullptr;
    GameObject* gasPanel = nullptr;
    GameObject* outOfFuelPanel = nullptr;
    GameObject* fadeScreen = nullptr;

    std::vector<glm::vec3> loadingSensors;  // the pickup bay's four sensors
    std::vector<glm::vec3> targetSensors;   // the target bay's four sensors
    std::vector<FuelFiller*> pumps;
    std::vector<TollGate*> tolls;
    std::vector<BoomBarrier*> barriers;

    // Looks everything up; returns what is missing that the job cannot be played without, or "".
    std::string find(Scene& scene);

    // The trailer's load-carrying middle, in world space.
    glm::vec3 trailerCentre() const;
    // True when the button's object is shown (and may be pressed).
    static bool shown(const Button* b);
    static bool shown(const GameObject* o);
    // The arm of a barrier is up far enough to drive under.
    static bool armUp(const BoomBarrier& barrier);
    static glm::vec3 centreOf(const std::vector<glm::vec3>& points);
};

}  // namespace bh
