#include "game/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "game/autopilot/Pursuit.h"
#include "game/level/GameManager.h"
#include "game/level/LevelRoute.h"
#include "game/missions/BoomBarrier.h"
#include "game/world/LevelCrossing.h"
#include "game/missions/FuelFiller.h"
#include "game/missions/FuelManager.h"
#include "game/missions/PickupMission.h"
#include "game/missions/TollGate.h"
#include "game/profile/Money.h"
#include "game/profile/ProfileKeys.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/DebugLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/services/AdService.h"
#include "platform/services/Analytics.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrivingControls.h"
#include "platform/ui/TiltSteering.h"
#include "platform/vehicle/FuelTank.h"
#include "platform/vehicle/TrailerHitch.h"
#include "platform/traffic/Idm.h"
#include "platform/traffic/TrafficService.h"
#include "platform/vehicle/TrailerVehicle.h"
#include "platform/vehicle/VehicleAxle.h"
#include "platform/vehicle/VehicleController.h"

namespace bh {

namespace {

constexpr float kStopTolerance = 0.3f;   // m a stop may miss by
constexpr float kSettle = 1.0f;          // s standing before the sensors are judged
constexpr float kPressGap = 0.5f;        // s of real time between presses of one button
constexpr float kCoupleReach = 1.0f;     // m from hitch to kingpin to press attach at
constexpr float kTollSpeed = 5.0f;       // m/s through a toll plaza
constexpr float kBarrierSpeed = 4.0f;    // m/s under a raised arm
constexpr float kBarrierGap = 3.0f;      // m the truck's nose waits short of a lowered arm
constexpr float kTrafficGap = 5.0f;      // m the nose keeps from a car ahead, standing
constexpr float kTrafficLane = 2.4f;     // m to the side of the line that a car shares the lane
constexpr float kTrafficBraking = 1.2f;  // m/s² for a car ahead, as for the plan's stops
constexpr float kTrafficReaction = 0.8f; // s over which the model's acceleration sets the speed
constexpr float kTrafficTail = 14.0f;    // m: no backing up with a car this near the rig's tail
constexpr float kTailCorridor = 3.5f;    // m either side of the rig's axis that backing up sweeps
constexpr float kTailHalfLength = 8.0f;  // m: the tail's centre to its front, still in the way
constexpr float kLineGap = 1.0f;         // m the nose stops short of a stop line
constexpr float kCrossingGap = 12.0f;    // m short of a level crossing's track that the nose waits
constexpr float kCrossingBrake = 3.0f;   // m/s²: the hardest it brakes for a crossing closing
constexpr double kStopSignHold = 1.0;    // s standing at a stop sign's line
constexpr float kApproachZone = 25.0f;   // m before a stop where the careful approach begins
// Tries alternate sides, so eight reach four steps each way from the mark: 2.4 m in a bay at 0.6 m
// a step, 3.2 m at a pump at 0.8 m.
constexpr int kMaxNudges = 8;
constexpr float kBehind = 30.0f;       // m behind the rig beyond which a bay is out of reach
constexpr double kStuckAfter = 90.0;   // s of game time without progress on the road
constexpr double kArmSettle = 0.5;     // s an arm stays up before the truck goes under it

}  // namespace

void Autopilot::describe(ComponentType<Autopilot>& t) {
    t.field("timeLimit", &Autopilot::timeLimit).field("cruise", &Autopilot::cruise);
}

const char* Autopilot::phaseName(Phase p) {
    switch (p) {
        case Phase::Starting: return "starting";
        case Phase::Coupling: return "coupling";
        case Phase::Loading: return "loading";
        case Phase::Hauling: return "hauling";
        case Phase::Refuelling: return "refuelling";
        case Phase::Parking: return "parking";
        case Phase::Result: return "result";
        case Phase::Leaving: return "leaving";
        case Phase::Done: return "done";
        case Phase::GaveUp: return "gave up";
    }
    return "?";
}

// ---- Set-up -------------------------------------------------------------------------------

void Autopilot::onStart() {
    if (auto* shared = runtime().services().find<AutopilotReport>()) report_ = shared;
    *report_ = AutopilotReport{};
    report_->scene = scene().buildIndex();
    startTime_ = runtime().time().time();
    const std::string missing = view_.find(scene());
    KeyValueStore& store = runtime().service<KeyValueStore>();
    report_->moneyBefore = report_->moneyAfter = store.getInt(profile::PlayerMoney);
    if (!missing.empty()) {
        giveUp("this level lacks " + missing);
        return;
    }
    hands_ = DrivingHands(runtime().services().find<DrivingControls>(), runtime().services().find<Input>(),
                          view_.vehicle, view_.lever);
    if (view_.tilt) hands_.setTiltSensitivity(view_.tilt->sensitivity());
    hands_.setSteeringControls(view_.wheel, view_.steerLeft, view_.steerRight);
    if (!runtime().services().find<DrivingControls>()) {
        giveUp("no on-screen driving controls in this run");
        return;
    }

    // The truck's own measures: wheelbase from its steered to its other axles.
    float steeredZ = 0.0f, otherZ = 0.0f;
    int steered = 0, others = 0;
    for (VehicleAxle* a : view_.truck->getComponentsInChildren<VehicleAxle>()) {
        const float z = view_.truck->transform().inverseTransformPoint(a->transform().position()).z;
        if (a->steered) {
            steeredZ += z;
            ++steered;
        } else {
            otherZ += z;
            ++others;
        }
    }
    if (steered > 0 && others > 0) {
        rearAxleZ_ = otherZ / static_cast<float>(others);
        wheelbase_ = std::max(1.0f, steeredZ / static_cast<float>(steered) - rearAxleZ_);
        frontOverhang_ = wheelbase_ + 1.1f;
    }

    path_ = LanePath(*view_.route);
    plan_.cruise = cruise;
    tour_ = view_.manager->isOpenWorld;
    report_->tour = tour_;
    planFeatures();
    lastFuel_ = view_.tank ? view_.tank->amount() : -1.0f;
    runtime().log().write(std::string("autopilot: ") + (tour_ ? "touring scene " : "driving the job of scene ") +
                          std::to_string(scene().buildIndex()) + ", " + std::to_string(static_cast<int>(path_.length())) +
                          " m of road");
}

void Autopilot::planFeatures() {
    const float width = view_.route->width;
    auto nearRoad = [&](const LanePath::Place& p) { return std::abs(p.offset) <= width * 1.5f + 6.0f; };
    if (view_.pickup && !view_.loadingSensors.empty()) {
        const LanePath::Place p = path_.place(LevelView::centreOf(view_.loadingSensors));
        loadAt_ = p.distance;
        path_.addStop(p.distance, p.offset);
    }
    if (tour_) {
        targetAt_ = std::max(0.0f, path_.length() - kTourEnd);
    } else {
        const LanePath::Place target = path_.place(LevelView::centreOf(view_.targetSensors));
        targetAt_ = target.distance;
        path_.addStop(target.distance, target.offset);
    }
    for (FuelFiller* f : view_.pumps) {
        const LanePath::Place p = path_.place(f->transform().position());
        if (nearRoad(p)) pumps_.push_back({p.distance, false});
    }
    std::sort(pumps_.begin(), pumps_.end(), [](const Pump& a, const Pump& b) { return a.at < b.at; });
    // Toll lanes stand side by side: of each plaza, drive through the lane nearest our own.
    struct Lane {
        LanePath::Place at;
    };
    std::vector<Lane> lanes;
    for (TollGate* t : view_.tolls) lanes.push_back({path_.place(t->transform().position())});
    std::sort(lanes.begin(), lanes.end(), [](const Lane& a, const Lane& b) { return a.at.distance < b.at.distance; });
    for (std::size_t i = 0; i < lanes.size();) {
        std::size_t j = i;
        const Lane* best = &lanes[i];
        while (j < lanes.size() && lanes[j].at.distance - lanes[i].at.distance < 15.0f) {
            if (std::abs(lanes[j].at.offset - path_.laneOffset()) < std::abs(best->at.offset - path_.laneOffset()))
                best = &lanes[j];
            ++j;
        }
        tollAt_.push_back(best->at.distance);
        if (nearRoad(best->at)) path_.addStop(best->at.distance, best->at.offset);
        i = j;
    }
    tollCharged_.assign(view_.tolls.size(), false);
    for (std::size_t i = 0; i < view_.tolls.size(); ++i) tollCharged_[i] = view_.tolls[i]->isTollDeducted;
    for (BoomBarrier* b : view_.barriers) barrierAt_.push_back(path_.place(b->transform().position()).distance);
    armUpSince_.assign(view_.barriers.size(), -1.0);
}

// ---- Every frame --------------------------------------------------------------------------

void Autopilot::onLateUpdate() {
    if (phase_ == Phase::Done || phase_ == Phase::GaveUp) return;
    const float dt = runtime().time().deltaTime();
    const double now = runtime().time().time();
    report_->gameSeconds = now - startTime_;
    if (const auto* traffic = scene().findSystem<TrafficService>()) report_->trafficHits = traffic->hits();
    if (now - startTime_ > timeLimit) {
        giveUp("the job was not finished within " + std::to_string(static_cast<int>(timeLimit)) +
               " s of game time (stuck " + phaseName(phase_) + " at " + std::to_string(static_cast<int>(progress_)) +
               " m)");
        return;
    }
    readings(dt);
    if (closeAd() || tutorialPanel() || outOfFuel() || engineStopped()) return;
    switch (phase_) {
        case Phase::Starting: starting(); break;
        case Phase::Coupling: coupling(dt); break;
        case Phase::Loading: loading(dt); break;
        case Phase::Hauling: hauling(dt); break;
        case Phase::Refuelling: refuelling(dt); break;
        case Phase::Parking: parking(dt); break;
        case Phase::Result: result(); break;
        case Phase::Leaving: leaving(); break;
        case Phase::Done:
        case Phase::GaveUp: break;
    }
}

void Autopilot::readings(float dt) {
    const LanePath::Place here = progressKnown_ ? path_.place(rearAxle(), progress_ - 40.0f, progress_ + 80.0f)
                                                : path_.place(rearAxle());
    progress_ = here.distance;
    progressKnown_ = true;
    if (view_.tank) budget_.update(view_.tank->amount(), std::abs(view_.vehicle->forwardSpeed()) * dt);
    for (std::size_t i = 0; i < view_.tolls.size(); ++i) {
        const bool charged = view_.tolls[i]->isTollDeducted;
        if (charged && !tollCharged_[i]) {
            report_->tollsPaid = profile::addMoney(report_->tollsPaid, TollGate::kToll);
            ++report_->tollPasses;
        }
        tollCharged_[i] = charged;
    }
    // An arm bounces as it lifts: it counts as up once it has stayed up a moment.
    const double now = runtime().time().time();
    for (std::size_t i = 0; i < view_.barriers.size(); ++i) {
        if (!LevelView::armUp(*view_.barriers[i])) armUpSince_[i] = -1.0;
        else if (armUpSince_[i] < 0.0) armUpSince_[i] = now;
    }
    // A fill asked for on the out-of-fuel panel counts once the tank has it.
    if (view_.tank && lastFuel_ >= 0.0f && view_.tank->amount() > lastFuel_ + 1.0f) {
        if (paidFillPending_) {
            report_->fuelPaid = profile::addMoney(report_->fuelPaid, fillPrice_);
            ++report_->fills;
        } else if (freeFillPending_) {
            ++report_->freeFills;
        }
        paidFillPending_ = freeFillPending_ = false;
    }
    lastFuel_ = view_.tank ? view_.tank->amount() : -1.0f;
}

// Claims the frame for as long as an ad is showing, even when press() refuses because the button
// is missing or the last press was too recent; it then tries again next frame.
bool Autopilot::closeAd() {
    auto* ads = runtime().services().find<AdService>();
    if (!ads || !ads->isShowing()) return false;
    // A full-screen ad covers the controls: wait for its close button, as a player would.
    hands_.hold();
    press(ads->overlayCloseButton(), nullptr);
    return true;
}

// Pays when the money covers the price and the pay button shows, otherwise watches an ad, and
// gives up when neither is on offer. After a press it waits 12 s of real time for the panel to go
// before pressing again; once the panel is hidden the choice is forgotten, so a later dry tank
// starts afresh.
bool Autopilot::outOfFuel() {
    if (!LevelView::shown(view_.outOfFuelPanel)) {
        oofChoice_ = false;
        return false;
    }
    hands_.hold();
    const double real = runtime().time().realtimeSinceStartup();
    // Another go when the first did not take (no ad to show yet, say).
    if (oofChoice_ && real - oofChoiceTime_ < 12.0) return true;
    const int money = runtime().service<KeyValueStore>().getInt(profile::PlayerMoney);
    const float litres = view_.fuel ? view_.fuel->getFuel() : 0.0f;
    const int price = FuelManager::fillPrice(litres);
    if (money >= price && LevelView::shown(view_.payButton)) {
        if (!press(view_.payButton, "Pay")) return true;
        runtime().log().write("autopilot: tank dry, paying $" + std::to_string(price));
        fillPrice_ = price;
        paidFillPending_ = true;
    } else if (LevelView::shown(view_.watchAdButton)) {
        if (!press(view_.watchAdButton, "WatchAd")) return true;
        runtime().log().write("autopilot: tank dry and $" + std::to_string(money) + " short of $" +
                              std::to_string(price) + ", watching an ad");
        freeFillPending_ = true;
    } else {
        giveUp("the tank is dry and the out-of-fuel panel offers nothing to press");
        return true;
    }
    oofChoice_ = true;
    oofChoiceTime_ = real;
    return true;
}

bool Autopilot::tutorialPanel() {
    Button* start = view_.tutorialStartButton;
    if (!start || !start->gameObject().activeInHierarchy()) return false;
    // A first-time player takes the tour before driving off; its hints leave the controls free.
    hands_.hold();
    press(start, "the tutorial's start control");
    return true;
}

// A stopped engine is ignored in Starting and Result. In the driving phases the rig is held and
// the engine button pressed, and the phase waits until the engine runs again.
bool Autopilot::engineStopped() {
    if (phase_ == Phase::Starting || phase_ == Phase::Result || view_.vehicle->engineRunning()) return false;
    hands_.hold();
    if (view_.tank && view_.tank->amount() <= 0.0f) return true;  // the out-of-fuel offer comes
    if (!view_.engineButton) {
        giveUp("the engine is off and the HUD has no engine button");
        return true;
    }
    press(view_.engineButton, "the engine button");
    return true;
}

// One lastPress_ serves all buttons, so pressing one also delays the next. False means nothing was
// clicked, and callers must then leave their state unchanged and try again in a later frame. A
// null button does not use up the gap.
bool Autopilot::press(Button* b, const char* what) {
    const double real = runtime().time().realtimeSinceStartup();
    if (!b || real - lastPress_ < kPressGap) return false;
    lastPress_ = real;
    if (what) runtime().log().write(std::string("autopilot: pressing ") + what);
    b->click();
    return true;
}

// Clears the state that phases share, such as clicked_, settledSince_ and the nudges; setting
// phase_ directly would carry one phase's timers into the next. bestGap_ starts huge so that the
// first measured gap always counts as progress, and the stuck timer restarts from here.
void Autopilot::enter(Phase p) {
    if (p != phase_)
        runtime().log().write(std::string("autopilot: ") + phaseName(p) + " at " +
                              std::to_string(static_cast<int>(progress_)) + " m");
    phase_ = p;
    phaseTime_ = runtime().time().time();
    settledSince_ = -1.0;
    nudge_ = 0.0f;
    nudges_ = 0;
    retries_ = 0;
    bestGap_ = 1e9f;
    bestGapTime_ = phaseTime_;
    clicked_ = false;
    bestProgress_ = progress_;
    bestProgressTime_ = phaseTime_;
}

// Outcome and reason are set before closeReport(), which logs the report's lines. The phase is
// final: onLateUpdate() returns at once from then on.
void Autopilot::giveUp(const std::string& why) {
    hands_.hold();
    phase_ = Phase::GaveUp;
    report_->outcome = AutopilotReport::Outcome::GaveUp;
    report_->reason = why;
    closeReport();
}

void Autopilot::closeReport() {
    report_->moneyAfter = runtime().service<KeyValueStore>().getInt(profile::PlayerMoney);
    report_->events.clear();
    if (auto* a = runtime().services().find<Analytics>())
        for (const AnalyticsEvent& e : a->events())
            report_->events.push_back(e.parameter ? e.name + "(" + e.parameter->name + "=" +
                                                        std::to_string(e.parameter->value) + ")"
                                                  : e.name);
    for (const std::string& line : report_->lines()) runtime().log().write(line);
}

void Autopilot::finish() {
    report_->reward = view_.manager->levelReward;
    report_->bonus = view_.manager->parkBonus;
    report_->outcome = AutopilotReport::Outcome::Finished;
    phase_ = Phase::Done;
    closeReport();
    // Fingers stay down across a scene change: the next job's controls must find them lifted.
    hands_.release();
}

// ---- Measures of the rig ------------------------------------------------------------------

glm::vec3 Autopilot::forward() const { return flatForward(view_.truck->transform().forward()); }

// The point that progress_ and pursuit steering are measured from, on the truck's centre line at
// the mean position of its unsteered axles.
glm::vec3 Autopilot::rearAxle() const {
    return view_.truck->transform().transformPoint(glm::vec3(0.0f, 0.0f, rearAxleZ_));
}

// Places the trailer's centre on the path, searching from 40 m behind the truck's progress to 10 m
// ahead. Bay distances are compared with this and not with progress_, because it is the trailer
// that has to stand in the bay.
float Autopilot::trailerProgress() const {
    return path_.place(view_.trailerCentre(), progress_ - 40.0f, progress_ + 10.0f).distance;
}

bool Autopilot::standing() const { return std::abs(view_.vehicle->forwardSpeed()) < 0.15f; }

float Autopilot::speedLimitHere() const { return plan_.limitAt(path_, progress_); }

float Autopilot::trafficAllows(float speed) const {
    const auto* traffic = scene().findSystem<TrafficService>();
    if (!traffic || !traffic->started()) return speed;
    const float v = std::abs(view_.vehicle->forwardSpeed());
    const float nose = progress_ + frontOverhang_;
    Idm idm;
    idm.minimumGap = kTrafficGap;
    float allowed = speed;
    for (const auto& car : traffic->system()->cars()) {
        if (!car.active) continue;
        const LanePath::Place at = path_.place(car.position, progress_, progress_ + 150.0f);
        if (at.distance <= progress_ + 0.5f || std::abs(at.offset - path_.offsetAt(at.distance)) > kTrafficLane) continue;
        const float gap = at.distance - nose - 0.5f * car.length;
        const float carSpeed = car.loose ? 0.0f : std::max(0.0f, glm::dot(car.forward, path_.direction(at.distance)) * car.v);
        const float a = idm.acceleration(v, std::max(speed, 0.1f), gap, v - carSpeed);
        // What a comfortable stop behind it still allows, on top of the model's pull.
        const float stop = carSpeed + std::sqrt(2.0f * kTrafficBraking * std::max(0.0f, gap - kTrafficGap - idm.timeHeadway * carSpeed));
        allowed = std::min(allowed, std::min(v + a * kTrafficReaction, stop));
        if (gap < kTrafficGap) allowed = 0.0f;
    }
    return std::max(0.0f, allowed);
}

void Autopilot::planCrossings() {
    if (!crossingsFound_) {
        crossingsFound_ = true;
        for (const auto& o : scene().objects())
            if (auto* c = o->getComponent<LevelCrossing>()) crossings_.push_back({c, path_.place(c->transform().position()).distance});
    }
    const float v = std::abs(view_.vehicle->forwardSpeed());
    const float nose = progress_ + frontOverhang_;
    for (const Crossing& c : crossings_) {
        const float wait = c.at - kCrossingGap;  // where the nose waits
        if (c.crossing->open() || nose > c.at - 6.0f || nose > wait + 2.0f) continue;
        // Closing in front of a rig that cannot stop short of it any more: the train is still far.
        if (c.crossing->closed() && wait - nose < v * v / (2.0f * kCrossingBrake) && !crossingHeld_) continue;
        crossingHeld_ = true;
        bestProgressTime_ = runtime().time().time();
        plan_.addPoint(wait - frontOverhang_, 0.0f);
        return;
    }
    crossingHeld_ = false;
}

void Autopilot::planTrafficStop(double now) {
    const auto* traffic = scene().findSystem<TrafficService>();
    if (!traffic || !traffic->started()) return;
    const glm::vec3 nose = rearAxle() + forward() * frontOverhang_;
    const float v = std::abs(view_.vehicle->forwardSpeed());
    const auto stop = traffic->system()->stopAhead(nose, forward(), v, 200.0f);
    if (!stop) return;
    if (stop->stopSign) {
        // A stop sign: halt at the line for a moment, then go on.
        if (glm::length(stop->at - signDone_) < 1.0f) return;
        if (stop->distance < 3.0f && standing()) {
            if (signStoodSince_ < 0.0) signStoodSince_ = now;
            if (now - signStoodSince_ >= kStopSignHold) {
                signDone_ = stop->at;
                signStoodSince_ = -1.0;
                return;
            }
        } else {
            signStoodSince_ = -1.0;
        }
    }
    bestProgressTime_ = now;  // waiting for the light is not being stuck
    plan_.addPoint(progress_ + stop->distance - kLineGap, 0.0f);
}

bool Autopilot::trafficNearTail(float metres) const {
    const auto* traffic = scene().findSystem<TrafficService>();
    if (!traffic || !traffic->started()) return false;
    const glm::vec3 tail = view_.hitch->coupled() ? view_.trailerCentre() : view_.truck->transform().position();
    // Backing up sweeps the strip behind the rig, not a circle around it: a car passing on the
    // other lane or waiting beside it is no reason to hold, and holding for it while it waits
    // for the rig would stand both still for good.
    const glm::vec3 back = -(view_.hitch->coupled() ? flatForward(view_.trailerObject->transform().forward()) : forward());
    for (const auto& car : traffic->system()->cars()) {
        glm::vec3 d = car.position - tail;
        d.y = 0.0f;
        const float behind = glm::dot(d, back);
        const float aside = glm::length(d - back * behind);
        if (car.active && behind > -kTailHalfLength && behind < metres && aside < kTailCorridor) return true;
    }
    return false;
}

void Autopilot::follow(float speed, float dt) {
    speed = trafficAllows(speed);
    const float v = std::abs(view_.vehicle->forwardSpeed());
    const float lookahead = std::clamp(4.0f + 0.9f * v, 6.0f, 20.0f);
    const glm::vec3 target = path_.point(progress_ + lookahead);
    hands_.drive(pursuitSteer(rearAxle(), forward(), wheelbase_, target), speed, dt);
}

bool Autopilot::approach(float remaining, float limit, float dt) {
    if (std::abs(remaining) <= kStopTolerance) {
        hands_.hold();
        return standing();
    }
    if (remaining > 0.0f) {
        const float careful = std::max(0.4f, std::sqrt(2.0f * 0.6f * remaining) * 0.8f);
        follow(std::min(limit, careful), dt);
    } else if (trafficNearTail(kTrafficTail)) {
        hands_.hold();  // never back into a car
    } else {
        // Past the mark: back up straight, slowly.
        hands_.drive(0.0f, -std::clamp(0.6f * -remaining, 0.35f, 1.2f), dt);
    }
    return false;
}

// ---- Phases -------------------------------------------------------------------------------

void Autopilot::starting() {
    hands_.hold();
    // A job can begin with the trailer already attached. Loading is entered only when there is a
    // pickup still to be done, which is why loading() may use view_.pickup without a check.
    if (view_.hitch->coupled()) {
        enter(view_.pickup && !view_.pickup->isParked ? Phase::Loading : Phase::Hauling);
        if (phase_ == Phase::Hauling) plan_.clearPoints();
    } else {
        enter(Phase::Coupling);
    }
}

void Autopilot::coupling(float dt) {
    if (view_.hitch->coupled()) {
        runtime().log().write("autopilot: trailer coupled");
        progressKnown_ = false;
        enter(view_.pickup && !view_.pickup->isParked ? Phase::Loading : Phase::Hauling);
        return;
    }
    const double now = runtime().time().time();
    const glm::vec3 kingpin = view_.trailer->kingpinWorld();
    const glm::vec3 hitch = view_.hitch->couplingPointWorld();
    const glm::vec3 ft = flatForward(view_.trailerObject->transform().forward());
    const float along = glm::dot(hitch - kingpin, ft);
    const float gap = glm::length(hitch - kingpin);

    if (clicked_) {
        hands_.hold();
        if (now - phaseTime_ < 0.4) return;
        clicked_ = false;  // not in reach after all: back up a little more
        ++retries_;
        if (retries_ > 6) giveUp("the attach button did not couple the trailer");
        phaseTime_ = now;
        return;
    }
    if (gap < bestGap_ - 0.05f) {
        bestGap_ = gap;
        bestGapTime_ = now;
    } else if (now - bestGapTime_ > 12.0) {
        giveUp("the truck gets no nearer to the trailer's kingpin (" + std::to_string(gap) + " m)");
        return;
    }
    const bool prompt = LevelView::shown(view_.attachButton);
    if (prompt && (gap < kCoupleReach || along < 0.2f)) {
        hands_.hold();
        if (standing()) {
            if (press(view_.attachButton, "the attach button")) {
                clicked_ = true;
                phaseTime_ = now;
            }
        }
        return;
    }
    if (along < -0.5f) {
        // The hitch has gone past the kingpin without a prompt: pull forward and try again.
        hands_.drive(0.0f, 1.0f, dt);
        return;
    }
    // Back along the trailer's axis: aim at a point on it a little behind the hitch.
    const float lead = std::clamp(along * 0.6f, 2.0f, 6.0f);
    const glm::vec3 aim = kingpin + ft * std::max(along - lead, -1.0f);
    const float steer = pursuitSteer(rearAxle(), forward(), wheelbase_, aim);
    if (trafficNearTail(kTrafficTail)) {
        hands_.hold();
        return;
    }
    hands_.drive(steer, -std::clamp(0.5f * (gap - 0.5f), 0.4f, 1.6f), dt);
}

void Autopilot::loading(float dt) {
    PickupMission& bay = *view_.pickup;
    if (!bay.isParked && loadAt_ + nudge_ - trailerProgress() < -kBehind) {
        // A resumed job starts past its loading bay: there is no going back for the cargo.
        runtime().log().write("autopilot: the loading bay is behind the truck; hauling on");
        enter(Phase::Hauling);
        return;
    }
    if (bay.isParked) {
        // Loaded: wait until the fade is over before driving on.
        hands_.hold();
        if (!LevelView::shown(view_.fadeScreen)) {
            runtime().log().write("autopilot: cargo loaded");
            enter(Phase::Hauling);
        }
        return;
    }
    if (bay.allSensors()) {
        hands_.hold();  // the bay counts down and loads
        return;
    }
    const float remaining = loadAt_ + nudge_ - trailerProgress();
    plan_.clearPoints();
    plan_.addPoint(progress_ + remaining, 0.0f);
    if (remaining > kApproachZone) {
        follow(speedLimitHere(), dt);
        return;
    }
    if (!approach(remaining, speedLimitHere(), dt)) {
        settledSince_ = -1.0;
        return;
    }
    nudgeWhenSettled("loading bay");
}

// Compares the fuel now in the tank with the need from the pump to the target plus 30 m in
// reserve. For a pump at 1200 m and a target at 3000 m that is 1830 m. Without a tank, no stop is
// wanted.
bool Autopilot::refuelWanted(float pumpAt) {
    if (!view_.tank) return false;
    const float rest = std::max(0.0f, targetAt_ - pumpAt) + 30.0f;
    return view_.tank->amount() < budget_.needFor(rest);
}

void Autopilot::hauling(float dt) {
    const double now = runtime().time().time();
    if (progress_ > bestProgress_ + 1.0f) {
        bestProgress_ = progress_;
        bestProgressTime_ = now;
    } else if (now - bestProgressTime_ > kStuckAfter) {
        giveUp("the truck is stuck " + std::to_string(static_cast<int>(progress_)) + " m down the road");
        return;
    }
    const float trailerAt = trailerProgress();
    plan_.clearPoints();
    // The job's end: the trailer's middle on the target bay's middle.
    const float toTarget = targetAt_ - trailerAt;
    plan_.addPoint(progress_ + toTarget, 0.0f);
    if (toTarget < kApproachZone) {
        enter(Phase::Parking);
        return;
    }
    // The next pump, when the tank will not last.
    for (std::size_t i = 0; i < pumps_.size(); ++i) {
        Pump& p = pumps_[i];
        if (p.used || p.at < progress_ - 5.0f) continue;
        if (p.at - progress_ > 250.0f) break;
        if (!refuelWanted(p.at)) {
            p.used = true;  // enough fuel to pass it by
            continue;
        }
        // The truck's middle by the pump.
        const float stopAt = p.at - (rearAxleZ_ + wheelbase_ * 0.5f);
        plan_.addPoint(stopAt, 0.0f);
        if (stopAt - progress_ < kApproachZone) {
            pumpIndex_ = static_cast<int>(i);
            runtime().log().write("autopilot: " + std::to_string(static_cast<int>(view_.tank->amount())) +
                                  " l is less than the rest of the road needs; stopping at the pump");
            enter(Phase::Refuelling);
            return;
        }
        break;
    }
    for (float at : tollAt_) plan_.addPoint(at - 30.0f, kTollSpeed, at + 20.0f);
    planTrafficStop(now);
    planCrossings();
    for (std::size_t i = 0; i < view_.barriers.size(); ++i) {
        const float at = barrierAt_[i];
        const float nose = progress_ + frontOverhang_;
        if (nose > at + 2.0f || at - nose > 200.0f) continue;
        if (armUpSince_[i] >= 0.0 && runtime().time().time() - armUpSince_[i] >= kArmSettle) {
            plan_.addPoint(at - 25.0f, kBarrierSpeed, at + 20.0f);
        } else {
            // Wait at the arm; the nose inside the barrier's area lifts it.
            if (at - nose < 6.0f && standing()) {
                if (settledSince_ < 0.0) settledSince_ = now;
                if (now - settledSince_ > 20.0) {
                    giveUp("the barrier's arm does not lift");
                    return;
                }
            }
            plan_.addPoint(at - frontOverhang_ - kBarrierGap, 0.0f);
        }
    }
    follow(speedLimitHere(), dt);
}

void Autopilot::refuelling(float dt) {
    Pump& pump = pumps_[static_cast<std::size_t>(pumpIndex_)];
    const double now = runtime().time().time();
    if (clicked_) {
        hands_.hold();
        if (view_.tank && view_.tank->amount() >= FuelTank::kCapacity - 1.0f) {
            report_->fuelPaid = profile::addMoney(report_->fuelPaid, fillPrice_);
            ++report_->fills;
            runtime().log().write("autopilot: filled the tank for $" + std::to_string(fillPrice_));
            pump.used = true;
            enter(Phase::Hauling);
        } else if (now - phaseTime_ > 5.0) {
            clicked_ = false;
        }
        return;
    }
    const float stopAt = pump.at - (rearAxleZ_ + wheelbase_ * 0.5f) + nudge_;
    plan_.clearPoints();
    plan_.addPoint(stopAt, 0.0f);
    if (!approach(stopAt - progress_, speedLimitHere(), dt)) return;
    if (settledSince_ < 0.0) settledSince_ = now;
    if (LevelView::shown(view_.gasPanel) && LevelView::shown(view_.fillButton)) {
        fillPrice_ = FuelManager::fillPrice(view_.fuel ? view_.fuel->getFuel() : 0.0f);
        if (press(view_.fillButton, "Fill")) {
            clicked_ = true;
            phaseTime_ = now;
        }
        return;
    }
    if (now - settledSince_ > 3.0) {
        // Not inside the pump area yet: edge on.
        if (++nudges_ > kMaxNudges) {
            runtime().log().write("autopilot: the gas station's panel never opened; driving on");
            pump.used = true;
            enter(Phase::Hauling);
            return;
        }
        nudge_ = (nudges_ % 2 == 1 ? 1.0f : -1.0f) * 0.8f * static_cast<float>((nudges_ + 1) / 2);
        settledSince_ = -1.0;
    }
}

void Autopilot::parking(float dt) {
    if (tour_) {
        // The road's end: stop in the lane, anywhere near the mark.
        const float remaining = targetAt_ - trailerProgress();
        plan_.clearPoints();
        plan_.addPoint(progress_ + remaining, 0.0f);
        if (remaining > 1.5f) {
            approach(remaining, speedLimitHere(), dt);
            return;
        }
        hands_.hold();
        if (standing()) {
            runtime().log().write("autopilot: round the road, going home");
            enter(Phase::Leaving);
        }
        return;
    }
    GameManager& gm = *view_.manager;
    if (gm.isParked) {
        hands_.hold();
        runtime().log().write("autopilot: parked, the level is complete");
        enter(Phase::Result);
        return;
    }
    if (gm.allSensors()) {
        hands_.hold();  // two seconds on all four and the level completes
        return;
    }
    const float remaining = targetAt_ + nudge_ - trailerProgress();
    plan_.clearPoints();
    plan_.addPoint(progress_ + remaining, 0.0f);
    if (!approach(remaining, speedLimitHere(), dt)) {
        settledSince_ = -1.0;
        return;
    }
    nudgeWhenSettled("target bay");
}

// Called while the trailer stands on its mark but not all four sensors agree. After a second of
// standing it shifts the mark, and the phase's next approach() drives to the new one; after eight
// shifts the run is given up.
void Autopilot::nudgeWhenSettled(const char* bay) {
    const double now = runtime().time().time();
    if (settledSince_ < 0.0) settledSince_ = now;
    if (now - settledSince_ < kSettle) return;
    // Standing on the mark without all four sensors: try a little further on, then back.
    if (++nudges_ > kMaxNudges) {
        giveUp(std::string("the trailer does not reach all four sensors of the ") + bay);
        return;
    }
    // Integer division pairs the tries: numbers 1 and 2 give 0.6 and -0.6 m, 3 and 4 give 1.2 and
    // -1.2 m. Each value replaces the last and is measured from the bay's own middle, so the
    // shifts do not add up.
    nudge_ = (nudges_ % 2 == 1 ? 1.0f : -1.0f) * 0.6f * static_cast<float>((nudges_ + 1) / 2);
    settledSince_ = -1.0;
}

void Autopilot::result() {
    hands_.hold();
    const double now = runtime().time().time();
    // The counters run; the continue button shows when the total starts counting.
    if (LevelView::shown(view_.continueButton)) {
        if (settledSince_ < 0.0) settledSince_ = now;
        if (now - settledSince_ < 0.8) return;  // let the total count up
        Button* next = view_.continueButton;
        // The report is closed before the click, because continuing may leave the scene and
        // finish() still reads the level's manager.
        finish();
        next->click();
        return;
    }
    // If the continue button has not appeared after 20 s, the job still ends as finished, since
    // the level was completed before this phase began.
    if (now - phaseTime_ > 20.0) finish();
}

void Autopilot::leaving() {
    hands_.hold();
    // Paused, the game stands still; the presses wait in real time.
    if (!LevelView::shown(view_.pauseMenu)) {
        press(view_.pauseButton, "pause");
        return;
    }
    if (!LevelView::shown(view_.homeButton)) return;
    Button* home = view_.homeButton;
    if (!press(home, "Home")) return;
    finish();
}

}  // namespace bh
