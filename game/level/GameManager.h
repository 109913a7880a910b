#pragma once
// The level controller, on the object named "GameManager": sets the level up at creation (frame
// rate, graphics preset, control layout, vegetation), watches the four parking sensors and
// completes the level after 2 s of unbroken contact, pays the reward and unlocks the next job,
// runs the pause menu, turns the gear lever into gear changes and routes rewarded-ad rewards.
// In free roam (isOpenWorld) there is no job: nothing completes, pays or unlocks.

#include <string_view>
#include <vector>

#include "game/ads/LevelRewardReceiver.h"
#include "game/missions/BaySensors.h"
#include "game/missions/LevelJobInfo.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/input/DrivingKeyMap.h"

namespace bh {

template <class C>
class ComponentType;
class AdsManager;
class FuelManager;
class Image;
class MeshRenderer;
class PlayerSpawner;
class SFXManager;
class Text;
class UIManager;
class VehicleController;
class checkPointManager;

// The target bay's sensors are a base, not a member: t1..t4 stay fields of the component, as
// scene files name them.
class GameManager : public LevelRewardReceiver, public LevelJobInfo, public BaySensors {
public:
    static void describe(ComponentType<GameManager>& t);

    static constexpr int kFrameRate = 60;
    static constexpr float kFinishSeconds = 2.0f;  // game time: a pause holds the timer
    static constexpr int kMenuScene = 1;
    static constexpr const char* kTrailerTag = "Trailer";
    // How far each world's progress goes. Parking and skipping share the limit, so a job parked
    // properly opens the next one whenever skipping it would.
    static constexpr int kWorld1Limit = 8;
    static constexpr int kWorld2Limit = 13;
    static constexpr int kWorld3Limit = 13;

    GameObject* TrailerAttachGUI = nullptr;
    GameObject* Waypoints = nullptr;
    GameObject* levelComplete = nullptr;
    Text* Geartext = nullptr;
    bool isLevelFinished = false;
    MeshRenderer* ParkingRenderer = nullptr;
    bool isParked = false;  // set once, never cleared
    int levelReward = 0;
    int parkBonus = 0;
    bool isWorld2 = false;
    bool isWorld3 = false;
    int levelnum = 0;  // the job's number within its world, from 1; the random job's 0 opens no job past 1
    int PlayerMoney = 0;
    Text* playerMoneyTxt = nullptr;  // may be empty
    GameObject* pauseMenu = nullptr;
    GameObject* Steering = nullptr;
    GameObject* Buttons = nullptr;
    GameObject* Tilt = nullptr;
    GameObject* brakes = nullptr;
    GameObject* Horn = nullptr;
    Image* Handbrake = nullptr;
    GameObject* lBlinker = nullptr;
    GameObject* rBlinker = nullptr;
    AdsManager* adManager = nullptr;
    SFXManager* sfx = nullptr;
    FuelManager* fuel = nullptr;
    checkPointManager* towService = nullptr;
    Color fuelUIColor{};
    UIManager* uimanager = nullptr;
    int TruckID = 0;
    GameObject* ActiveTruck = nullptr;
    PlayerSpawner* playerSpawner = nullptr;
    std::vector<GameObject*> Gears;  // lit in reverse, in neutral, in a forward gear
    VehicleController* vController = nullptr;
    int previousGear = -1;
    bool isFuelReward = false;
    bool isFreeTow = false;
    GameObject* treesHigh = nullptr;
    bool isGearShift = true;
    bool isRain = false;
    bool isOversized = false;
    bool isOpenWorld = false;  // scene value: free roam, a level without a job to complete

    void skipParkingFinished();
    void PauseGame();
    void ResumeGame();
    void Home();
    void GearReverse();
    void GearDrive();
    void GearNeutral();
    void CurrentGear();
    void EngineOff();
    void runWipers();
    void FillFreeFuel();
    void FreeTowService();
    void AdRewards() override;
    bool oversizedLoad() const override { return isOversized; }
    void TrailerAttachGUIOFF();
    void ShowWaypoints();
    void Low();
    void High();
    void Ultra();

    bool finishTimerRunning() const { return finishTimer_.running(); }

    // Raises the unlocked-job count of `key` to levelnum + 1 when the job is below `limit`;
    // progress never goes down.
    void unlockNextJob(std::string_view key, int limit) const;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    Routine finishTimer();
    void complete(int bonus);
    void logLevelComplete(std::string_view parameter);
    void applyControlLayout(int layout);
    void wireSteering();
    void setTargetColor(const Color& c);
    void shift(int gear);
    // The desktop's pause key does what the pause button and the menu's resume do.
    void pauseKey();

    DrivingKeyMap keys_;
    RoutineHandle finishTimer_;
    bool steeringWired_ = false;
    bool leaving_ = false;  // Home() has started loading the menu
};

}  // namespace bh
