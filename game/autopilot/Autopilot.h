#pragma once
// The computer player: plays the level's job through the controls a player has — the pedals,
// the steering channel of the chosen control layout, the gear lever and the HUD's buttons —
// and never moves anything or writes game state itself. A state machine:
//
//   Starting -> Coupling -> (Loading) -> Hauling <-> Refuelling -> Parking -> Result -> Done
//
// On a free-roam level (no job) it tours instead: couples the trailer, drives the road to its
// end (a loop comes back to the start) with the same stops for tolls, barriers and fuel, stops,
// and goes home through the pause menu:
//
//   Starting -> Coupling -> Hauling <-> Refuelling -> Parking (to the road's end) -> Leaving -> Done
//
// Coupling backs the truck onto the trailer until the attach button shows and presses it.
// Loading (pickup jobs) stops with the trailer on the loading bay's four sensors and waits for
// the cargo. Hauling follows the road's lane by pure pursuit at a speed planned from the bends
// ahead, slows through tolls and waits for a barrier's arm. Refuelling stops at the pump and
// fills when the tank holds less than the rest of the road needs. Parking stops with the
// trailer on the target bay's sensors and holds the brake until the level completes; Result
// lets the counters run and presses continue. A dry tank is paid for, or an ad watched, in any
// phase; an ad on screen is closed once it allows. It gives up after `timeLimit` seconds of
// game time, or when a step cannot be done, and says why.
//
// The app adds it to a level at run time (--autopilot); it is also a registered component so
// a scene may carry one.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/autopilot/AutopilotReport.h"
#include "game/autopilot/DrivingHands.h"
#include "game/autopilot/FuelBudget.h"
#include "game/autopilot/LanePath.h"
#include "game/autopilot/LevelView.h"
#include "game/autopilot/SpeedPlan.h"
#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class Button;
class LevelCrossing;

class Autopilot : public Component {
public:
    static void describe(ComponentType<Autopilot>& t);

    enum class Phase { Starting, Coupling, Loading, Hauling, Refuelling, Parking, Result, Leaving, Done, GaveUp };
    // Where a tour stops: the trailer's middle this far short of the road's end.
    static constexpr float kTourEnd = 30.0f;  // m
    static const char* phaseName(Phase p);

    float timeLimit = 900.0f;  // s of game time
    float cruise = 16.0f;      // m/s on open road

    Phase phase() const { return phase_; }
    const AutopilotReport& report() const { return *report_; }
    const LevelView& view() const { return view_; }
    const LanePath& path() const { return path_; }
    // The rear axle's distance along the road.
    float progress() const { return progress_; }
    // The speed the plan allows where the truck is now, m/s.
    float speedLimitHere() const;

    void onStart() override;
    void onLateUpdate() override;

private:
    // One frame of each phase.
    void starting();
    void coupling(float dt);
    void loading(float dt);
    void hauling(float dt);
    void refuelling(float dt);
    void parking(float dt);
    void result();
    void leaving();

    // Things that come before the phase in any frame; true when they took the frame.
    bool closeAd();
    bool outOfFuel();
    bool tutorialPanel();
    bool engineStopped();

    void enter(Phase p);
    void giveUp(const std::string& why);
    // Once the rig has stood still on a bay's mark without all four sensors, moves the mark.
    void nudgeWhenSettled(const char* bay);
    void finish();
    void readings(float dt);
    void planFeatures();
    // The speed the traffic ahead on the rig's lane allows, by the same car following the
    // traffic's own cars use; `speed` when there is none.
    float trafficAllows(float speed) const;
    // A stop short of a level crossing that is closed or not yet open.
    void planCrossings();
    // A stop for the next red light or stop sign on the rig's lane.
    void planTrafficStop(double now);
    // Whether a traffic car stands in the strip up to `metres` behind the rig's tail (before backing up).
    bool trafficNearTail(float metres) const;
    // Follows the lane at no more than `speed` m/s.
    void follow(float speed, float dt);
    // Stops with a point of the rig `remaining` metres short of where it should be (negative:
    // past it); true once it stands there.
    bool approach(float remaining, float limit, float dt);
    bool standing() const;
    // Clicks as a finger would, at most every half second; true when it clicked.
    bool press(Button* b, const char* what);
    // The money after and the run's analytics events, then the summary into the log.
    void closeReport();
    glm::vec3 rearAxle() const;
    glm::vec3 forward() const;
    float trailerProgress() const;
    bool refuelWanted(float pumpAt);

    Phase phase_ = Phase::Starting;
    AutopilotReport ownReport_;
    AutopilotReport* report_ = &ownReport_;
    LevelView view_;
    DrivingHands hands_;
    LanePath path_;
    SpeedPlan plan_;
    FuelBudget budget_;

    float wheelbase_ = 3.8f;
    float rearAxleZ_ = 0.0f;   // m along the truck's axis from its origin
    float frontOverhang_ = 4.9f;
    float progress_ = 0.0f;
    bool progressKnown_ = false;

    double startTime_ = 0.0;
    double phaseTime_ = 0.0;  // game time the phase began
    double lastPress_ = -10.0;  // real time of the last button press
    double settledSince_ = -1.0;
    glm::vec3 signDone_{1e9f};      // the stop sign's line it last halted at
    struct Crossing {
        const LevelCrossing* crossing;
        float at;  // road distance of the track
    };
    std::vector<Crossing> crossings_;
    bool crossingsFound_ = false;
    bool crossingHeld_ = false;     // waiting at a crossing (it keeps waiting till it opens)
    double signStoodSince_ = -1.0;
    float nudge_ = 0.0;         // m added to a stop's aim after a miss
    int nudges_ = 0;
    int retries_ = 0;
    float bestGap_ = 1e9f;
    double bestGapTime_ = 0.0;
    bool clicked_ = false;
    float bestProgress_ = 0.0f;  // the furthest down the road this phase, and when
    double bestProgressTime_ = 0.0;

    // Features on the road (route distances of the rear axle's reference or of the bay centres).
    float loadAt_ = -1.0f;
    float targetAt_ = 0.0f;
    struct Pump {
        float at = 0.0f;
        bool used = false;
    };
    std::vector<Pump> pumps_;
    int pumpIndex_ = -1;
    std::vector<float> tollAt_;
    std::vector<float> barrierAt_;
    std::vector<double> armUpSince_;  // game time each arm has stood up since, -1 while it is not
    std::vector<bool> tollCharged_;

    bool oofChoice_ = false;
    double oofChoiceTime_ = 0.0;
    bool freeFillPending_ = false;
    bool paidFillPending_ = false;
    int fillPrice_ = 0;
    float lastFuel_ = -1.0f;
    bool tour_ = false;  // free roam: no bay to park in, home at the road's end
};

}  // namespace bh
