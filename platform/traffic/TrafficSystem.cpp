/*
 * Moves a fixed pool of cars along a lane graph, one call of step at a time, and keeps those in
 * play within a ring around a moving centre. Each step first rebuilds what the cars react to: the
 * lights, the cars sorted on each lane, the obstacles projected onto lanes and the junctions
 * already taken. Then each car on a lane gets an acceleration and a limit on how far it may go,
 * may change lane, and is moved. Cars too far out are dropped, and free slots are filled at short
 * intervals. Slots are reused, and the two hooks tell the owner when one comes into or goes out of
 * play.
 */
#include "platform/traffic/TrafficSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bh {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// Metres to either side of a lane's middle that a car fills, with some room to spare.
constexpr float kLaneBand = 1.2f;
// A car held at a line stands this far before it (m).
constexpr float kLineMargin = 0.5f;
constexpr float kLookAhead = 150.0f;      // m
constexpr float kSpawnInterval = 0.2f;    // s between tries to fill free slots
constexpr float kSpawnStep = 10.0f;       // m between the places a new car may take
// s a free slot waits for a place out of view; then a car may appear in view, far off.
constexpr float kViewPatience = 3.0f;
constexpr float kFarInView = 15.0f;       // m within the remove distance that counts as far off
constexpr float kClearOfObstacles = 30.0f;  // m a new car keeps from the rig
constexpr float kLaneChangeTime = 3.0f;   // s from one lane to the next
// Metres more than the minimum gap a car keeps behind an obstacle: room for a rig that stops
// and backs up a little, and for a car that came loose and may still move.
constexpr float kObstacleClearance = 6.0f;

glm::vec3 flat(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}

float flatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(flat(a - b)); }

}  // namespace

// sizes gives length (x) and width (y) for each slot, so its size is the size of the pool, and the
// wanted count is clamped to it. The per-lane and per-junction vectors are indexed by graph
// position, so they must keep the graph's sizes and order.
TrafficSystem::TrafficSystem(LaneGraph graph, const TrafficSettings& settings, std::vector<glm::vec2> sizes)
    : graph_(std::move(graph)), settings_(settings), random_(settings.seed) {
    cars_.resize(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        cars_[i].length = sizes[i].x;
        cars_[i].width = sizes[i].y;
    }
    settings_.count = std::clamp(settings_.count, 0, static_cast<int>(sizes.size()));
    const std::size_t n = graph_.lanes().size();
    laneCars_.resize(n);
    laneObstacles_.resize(n);
    laneStops_.resize(n);
    // Each junction gets a light, even one that does not use it, so that a junction's index also
    // finds its light.
    for (const auto& j : graph_.junctions())
        lights_.emplace_back(j.approaches, settings_.greenLightTime, settings_.yellowLightTime);
    junctionTaken_.assign(graph_.junctions().size(), -1);
    // Lanes with a negative road are the ones inside junctions; leaving them out means no car
    // appears in the middle of a crossing, and stopAhead does not search them either.
    for (std::size_t l = 0; l < n; ++l)
        if (graph_.lanes()[l].road >= 0) spawnLanes_.push_back(static_cast<int>(l));
}

// Loose cars are still active and count here, so a car knocked off its lane is not replaced until
// it is released.
int TrafficSystem::activeCount() const {
    int n = 0;
    for (const Car& c : cars_) n += c.active ? 1 : 0;
    return n;
}

void TrafficSystem::setHooks(Hook activate, Hook deactivate) {
    onActivate_ = std::move(activate);
    onDeactivate_ = std::move(deactivate);
}

// The returned id is an index into stopperActive_, and entries are not removed, so ids stay valid.
// A stopper starts active. With a halfWidth of 4 m, a lane whose middle is 4.4 m away is held and
// one 4.6 m away is not.
int TrafficSystem::addStopper(const glm::vec3& position, float halfWidth) {
    const int id = static_cast<int>(stopperActive_.size());
    stopperActive_.push_back(true);
    for (std::size_t l = 0; l < graph_.lanes().size(); ++l) {
        const int lane = static_cast<int>(l);
        if (graph_.lane(lane).road < 0 || !graph_.near(lane, position, halfWidth + 4.0f)) continue;
        const auto p = graph_.projectNear(lane, position, halfWidth + 0.5f);
        // The stop is stored half a metre before the stopper, and holdAt takes off another half
        // metre, so a car's front comes to rest about 1 m short of it.
        if (p.distance <= halfWidth + 0.5f) laneStops_[l].push_back({id, p.s - kLineMargin});
    }
    return id;
}

void TrafficSystem::setStopperActive(int id, bool active) {
    if (id >= 0 && id < static_cast<int>(stopperActive_.size())) stopperActive_[static_cast<std::size_t>(id)] = active;
}

// Puts a car in by hand, without the checks spawnAt makes for spacing, obstacles, view or the
// wanted count. It refuses a bad slot or lane and a slot already in play, but takes s and v as
// given.
bool TrafficSystem::place(int slot, int lane, float s, float v) {
    if (slot < 0 || slot >= static_cast<int>(cars_.size()) || cars_[static_cast<std::size_t>(slot)].active) return false;
    if (lane < 0 || lane >= static_cast<int>(graph_.lanes().size())) return false;
    activate(slot, lane, s, v);
    return true;
}

void TrafficSystem::activate(int slot, int lane, float s, float v) {
    Car& c = cars_[static_cast<std::size_t>(slot)];
    const float length = c.length, width = c.width;
    // The reset clears whatever the slot's last use left behind, such as a lane change or a claim.
    // Length and width belong to the slot rather than to one use of it, so they are carried over.
    c = Car{};
    c.length = length;
    c.width = width;
    c.active = true;
    c.lane = lane;
    c.s = s;
    c.v = v;
    c.desiredFactor = random_.range(0.85f, 1.05f);
    c.laneChangeWait = random_.range(0.5f, 2.0f);
    // The way on is picked when a lane is entered, not at its end, because leaderOn and
    // accelerationOn already need it to look past the lane's end.
    c.nextLane = pickNext(lane);
    updatePose(c);
    // Called last, so the hook finds the car with its pose already set.
    if (onActivate_) onActivate_(slot);
}

void TrafficSystem::deactivate(int slot) {
    Car& c = cars_[static_cast<std::size_t>(slot)];
    // Makes a repeated call harmless: the hook runs once for each time the car was in play. active
    // is cleared before the hook, so a call back into here from the hook returns at once.
    if (!c.active) return;
    c.active = false;
    c.loose = false;
    c.claim = -1;
    if (onDeactivate_) onDeactivate_(slot);
}

void TrafficSystem::clearArea(const glm::vec3& point, float radius) {
    for (std::size_t i = 0; i < cars_.size(); ++i)
        if (cars_[i].active && flatDistance(cars_[i].position, point) <= radius) deactivate(static_cast<int>(i));
}

// The car stays active, so its slot cannot be given to a new car, but it leaves the lane lists and
// is no longer driven. Its claim is dropped, otherwise it could keep a junction blocked while it
// lies elsewhere.
void TrafficSystem::loosen(int slot) {
    Car& c = cars_[static_cast<std::size_t>(slot)];
    if (!c.active) return;
    c.loose = true;
    c.claim = -1;
}

void TrafficSystem::release(int slot) { deactivate(slot); }

// Gives -1 at a dead end, where moveAlong takes the car out of play. The size is passed as the
// upper bound, so the index relies on range leaving that bound out.
int TrafficSystem::pickNext(int lane) {
    const auto& next = graph_.lane(lane).next;
    if (next.empty()) return -1;
    if (next.size() == 1) return next.front();
    return next[static_cast<std::size_t>(random_.range(0, static_cast<int>(next.size())))];
}

void TrafficSystem::sortLanes() {
    for (auto& l : laneCars_) l.clear();
    for (std::size_t i = 0; i < cars_.size(); ++i) {
        const Car& c = cars_[i];
        if (!c.active || c.loose) continue;
        laneCars_[static_cast<std::size_t>(c.lane)].push_back(static_cast<int>(i));
        // A car changing lanes is listed on both until moveAlong clears fromLane, so the cars on
        // either lane see it. Its one s, measured on the new lane, stands for both.
        if (c.fromLane >= 0) laneCars_[static_cast<std::size_t>(c.fromLane)].push_back(static_cast<int>(i));
    }
    for (auto& l : laneCars_)
        std::sort(l.begin(), l.end(), [&](int a, int b) {
            const float sa = cars_[static_cast<std::size_t>(a)].s, sb = cars_[static_cast<std::size_t>(b)].s;
            // Equal positions are ordered by slot; leaderOn breaks ties the same way, so of two
            // cars level with each other just one sees the other as its leader.
            return sa != sb ? sa < sb : a < b;
        });
}

// Turns each obstacle's box into a stretch from sMin to sMax on the lanes it covers; one obstacle
// can lie on several lanes at once. It must run before claimJunctions, which fills only junctions
// still at -1, so that an obstacle's mark outranks the cars' claims.
void TrafficSystem::projectObstacles() {
    for (auto& l : laneObstacles_) l.clear();
    for (const Obstacle& o : obstacles_) {
        glm::vec3 fwd = flat(o.forward);
        fwd = glm::length(fwd) > 1e-4f ? glm::normalize(fwd) : glm::vec3(0.0f, 0.0f, 1.0f);
        const glm::vec3 right = glm::cross(kUp, fwd);
        const glm::vec3 corners[4] = {
            o.position + fwd * o.halfLength + right * o.halfWidth, o.position + fwd * o.halfLength - right * o.halfWidth,
            o.position - fwd * o.halfLength + right * o.halfWidth, o.position - fwd * o.halfLength - right * o.halfWidth};
        const float reach = o.halfLength + o.halfWidth + 4.0f;
        for (std::size_t l = 0; l < graph_.lanes().size(); ++l) {
            const int lane = static_cast<int>(l);
            if (!graph_.near(lane, o.position, reach)) continue;
            if (graph_.projectNear(lane, o.position, reach).distance > reach) continue;
            float sMin = kInf, sMax = -kInf, latMin = kInf, latMax = -kInf;
            // Only the part of it that lies along the lane: a rig standing short of where a
            // lane begins is not in the way of the cars that join it there.
            for (const glm::vec3& c : corners) {
                const auto p = graph_.projectNear(lane, c, 2.0f * reach);
                if (p.beyond || p.distance > 2.0f * reach) continue;
                sMin = std::min(sMin, p.s);
                sMax = std::max(sMax, p.s);
                latMin = std::min(latMin, p.lateral);
                latMax = std::max(latMax, p.lateral);
            }
            // sMin stays above sMax when no corner lies along the lane. Otherwise the box must
            // overlap the band of 1.2 m to either side: corners from 1.0 to 3.5 m to one side
            // block the lane, corners from 1.5 to 4.0 m do not.
            if (sMin > sMax || latMax < -kLaneBand || latMin > kLaneBand) continue;
            // Speed along the lane, which is negative for something coming the other way; leaderOn
            // treats that as standing still.
            const float v = glm::dot(o.velocity, graph_.directionAt(lane, 0.5f * (sMin + sMax)));
            laneObstacles_[l].push_back({sMin, sMax, v});
            // Something big standing in a junction (the rig crossing it) keeps everyone out of it
            // until it is through, whatever the light says by then.
            const int j = graph_.lane(lane).junction;
            if (graph_.lane(lane).road < 0 && j >= 0) junctionTaken_[static_cast<std::size_t>(j)] = kTakenByObstacle;
        }
    }
}

// step clears junctionTaken_ every time, so the claims are written back from the cars that hold
// them. A junction therefore comes free by itself once its last claim is dropped. Where claims
// from different approaches meet, the lowest slot's is kept.
void TrafficSystem::claimJunctions() {
    for (const Car& c : cars_)
        if (c.active && !c.loose && c.claim >= 0 && junctionTaken_[static_cast<std::size_t>(c.claim)] == -1)
            junctionTaken_[static_cast<std::size_t>(c.claim)] = c.claimApproach;
}

// Finds the nearest car or obstacle ahead over at most three lanes; an infinite gap means a free
// road. reach limits which further lanes are looked at, not the gap returned. With the front at 90
// m on a 100 m lane, base becomes 10 for the next one, so a 4 m car at 8 m there gives a gap of 10
// + 8 - 2 = 16 m.
TrafficSystem::Leader TrafficSystem::leaderOn(int lane, float front, int next, int self, float reach) const {
    Leader best{kInf, 0.0f};
    const Car* me = self >= 0 ? &cars_[static_cast<std::size_t>(self)] : nullptr;
    float base = -front;  // add a position on the lane being looked at to get the gap from the front
    int l = lane;
    for (int depth = 0; depth < 3 && l >= 0 && base < reach; ++depth) {
        const auto& lc = laneCars_[static_cast<std::size_t>(l)];
        for (int slot : lc) {
            if (slot == self) continue;
            const Car& o = cars_[static_cast<std::size_t>(slot)];
            // On its own lane only what is ahead of the car's middle counts.
            if (depth == 0 && me && (o.s < me->s || (o.s == me->s && slot < self))) continue;
            const float gap = base + o.s - 0.5f * o.length;
            if (gap < best.gap) best = {gap, o.v};
            break;  // sorted by s: the first one ahead is the nearest
        }
        for (const LaneObstacle& ob : laneObstacles_[static_cast<std::size_t>(l)]) {
            // Only an obstacle wholly behind the car's tail is passed over. One alongside still
            // counts and can give a negative gap, which holds the car where it is.
            if (depth == 0 && me && ob.sMax < front - me->length) continue;  // behind the car
            const float gap = base + ob.sMin - kObstacleClearance;
            if (gap < best.gap) best = {gap, std::max(0.0f, ob.v)};
        }
        // Whatever lies on a later lane is farther away, so the first lane with something on it
        // settles the search.
        if (best.gap < kInf) break;
        base += graph_.lane(l).length;
        if (depth == 0) l = next;
        else {
            const auto& n = graph_.lane(l).next;
            // Beyond the next lane no choice has been made yet, so the search goes on only where
            // there is a single way.
            l = n.size() == 1 ? n.front() : -1;
        }
    }
    return best;
}

// Relies on the lanes being sorted by s: the last car passed before s is exceeded is the nearest
// one behind. A car exactly at s counts as behind, and -1 means there is none.
int TrafficSystem::followerOn(int lane, float s) const {
    int found = -1;
    for (int slot : laneCars_[static_cast<std::size_t>(lane)]) {
        if (cars_[static_cast<std::size_t>(slot)].s > s) break;
        found = slot;
    }
    return found;
}

// Answers whether the car may cross the line toGate metres ahead, and records its claim on the
// junction as it does so. It changes the car and junctionTaken_, so it must be asked only for the
// lane the car is really on. Cars of one approach may share a junction; other approaches wait.
bool TrafficSystem::mayEnter(Car& car, const LaneGraph::Lane& lane, float toGate) {
    const int j = lane.junction;
    const auto& jn = graph_.junctions()[static_cast<std::size_t>(j)];
    bool go = true;
    if (jn.lights) {
        const TrafficLight& light = lights_[static_cast<std::size_t>(j)];
        switch (light.colour(lane.approach)) {
        case TrafficLight::Colour::Green: break;
        // A car that already holds the junction goes on through red, so one committed at the line
        // does not stop halfway in.
        case TrafficLight::Colour::Red: go = car.claim == j; break;
        case TrafficLight::Colour::Yellow:
            if (car.yellowSerial != light.phaseSerial()) {
                // Stop only when it can be done braking comfortably; otherwise carry on through.
                car.yellowSerial = light.phaseSerial();
                // The braking needed to stop at the line, v²/2d: at 10 m/s with 20 m left it is
                // 2.5 m/s². The answer is kept for the whole yellow phase, since asking again at
                // each step could flip it while the car brakes.
                const float need = car.v * car.v / (2.0f * std::max(0.1f, toGate));
                car.stopForYellow = toGate > 0.0f && need <= idm_.comfortableDecel;
            }
            go = !car.stopForYellow;
            break;
        }
        // Only yellow comes here with a claim, as red lets its holder go. Giving it up lets other
        // approaches in while this car waits.
        if (!go && car.claim == j) car.claim = -1;
    }
    if (go && car.claim != j) {
        const int taken = junctionTaken_[static_cast<std::size_t>(j)];
        if (taken != -1 && taken != lane.approach) go = false;
        if (jn.stopSigns && car.stoodAtLine < 1.0f) go = false;
        // The claim is taken late, so a car far off does not block the others: within 10 m, or the
        // braking distance plus 5 m if that is more. At 10 m/s with a comfortable braking of 2
        // m/s² that is 25 + 5 = 30 m. Until then the car may drive on without a claim.
        const float braking = car.v * car.v / (2.0f * idm_.comfortableDecel);
        if (go && toGate < std::max(10.0f, braking + 5.0f)) {
            car.claim = j;
            car.claimApproach = lane.approach;
            junctionTaken_[static_cast<std::size_t>(j)] = lane.approach;
        }
    }
    return go;
}

// With withRules the result is for the car's real lane, and its claim and room are updated.
// Without it this is only a trial for another lane, which must leave both alone.
float TrafficSystem::accelerationOn(const Car& car, int slot, int lane, float s, bool withRules) {
    const LaneGraph::Lane& l = graph_.lane(lane);
    const float front = s + 0.5f * car.length;
    // The car's chosen way on belongs to its own lane; for a trial on another lane the first way
    // on stands in for it.
    const int next = lane == car.lane ? car.nextLane : (l.next.empty() ? -1 : l.next.front());
    float v0 = l.speedLimit * car.desiredFactor;
    if (next >= 0) {
        // Slow down in time for a slower lane ahead (a turn, a bend through a junction).
        const float vNext = graph_.lane(next).speedLimit * car.desiredFactor;
        // The highest speed from which comfortable braking still reaches vNext at the lane's end.
        // For 5 m/s there, 2 m/s² and 30 m to go, it is the root of 25 + 120, about 12 m/s.
        if (vNext < v0)
            v0 = std::min(v0, std::sqrt(vNext * vNext + 2.0f * idm_.comfortableDecel * std::max(0.0f, l.length - front)));
    }
    const Leader ahead = leaderOn(lane, front, next, slot, kLookAhead);
    float a = idm_.acceleration(car.v, v0, ahead.gap, car.v - ahead.v);
    float room = ahead.gap - idm_.minimumGap;
    const auto holdAt = [&](float toLine) {
        a = std::min(a, idm_.acceleration(car.v, v0, std::max(0.05f, toLine - kLineMargin + idm_.minimumGap), car.v));
        room = std::min(room, toLine - kLineMargin);
    };
    for (const LaneStop& st : laneStops_[static_cast<std::size_t>(lane)])
        if (stopperActive_[static_cast<std::size_t>(st.stopper)] && st.s - front > -1.0f) holdAt(st.s - front);
    if (next >= 0)
        for (const LaneStop& st : laneStops_[static_cast<std::size_t>(next)])
            if (stopperActive_[static_cast<std::size_t>(st.stopper)]) holdAt(l.length - front + st.s);
    if (withRules && l.road >= 0 && l.junction >= 0) {
        const float gate = l.stopLine >= 0.0f ? l.stopLine : l.length;
        const float toGate = gate - front;
        if (toGate > -1.0f && toGate < kLookAhead && !mayEnter(cars_[static_cast<std::size_t>(slot)], l, toGate))
            holdAt(toGate);
    }
    if (withRules) cars_[static_cast<std::size_t>(slot)].room = room;
    return a;
}

void TrafficSystem::considerLaneChange(int slot, float dt, float aHere) {
    Car& car = cars_[static_cast<std::size_t>(slot)];
    car.laneChangeWait -= dt;
    if (car.laneChangeWait > 0.0f) return;
    // Set before the checks, so a refused try also waits 1 to 2 s before the next one.
    car.laneChangeWait = random_.range(1.0f, 2.0f);
    const LaneGraph::Lane& l = graph_.lane(car.lane);
    // No change starts inside a junction, during another change, just after the lane begins or in
    // its last 40 m, where the car must settle for the junction.
    if (l.road < 0 || car.fromLane >= 0 || car.s < 10.0f || car.s > l.length - 40.0f) return;
    for (int target : {l.left, l.right}) {
        if (target < 0) continue;
        const auto p = graph_.projectNear(target, car.position, 2.0f * graph_.lane(target).width);
        const LaneGraph::Lane& t = graph_.lane(target);
        if (p.distance > 2.0f * t.width) continue;
        if (p.s < 10.0f || p.s > t.length - 40.0f) continue;
        // Room on the other lane: the car ahead and the one behind both keep the minimum gap.
        const Leader ahead = leaderOn(target, p.s + 0.5f * car.length, -1, -1, kLookAhead);
        if (ahead.gap < idm_.minimumGap + car.v * 0.5f) continue;
        const int behind = followerOn(target, p.s);
        float followerDecel = 0.0f;
        if (behind >= 0) {
            const Car& f = cars_[static_cast<std::size_t>(behind)];
            const float gapBack = p.s - 0.5f * car.length - (f.s + 0.5f * f.length);
            if (gapBack < idm_.minimumGap + f.v * 0.5f) continue;
            followerDecel = idm_.acceleration(f.v, graph_.lane(f.lane).speedLimit * f.desiredFactor, gapBack, f.v - car.v);
            if (followerDecel < -3.0f) continue;
        }
        const float aThere = accelerationOn(car, slot, target, p.s, false);
        // Overtake on the left for a clear gain; keep right whenever it costs next to nothing.
        const bool toLeft = target == l.left;
        // With 1.0 m/s² here, the left lane must offer more than 1.4 and the right lane more than
        // 0.9. Left is tried first and is taken if both would do.
        const float threshold = toLeft ? 0.4f : -0.1f;
        if (aThere - aHere <= threshold) continue;
        car.fromLane = car.lane;
        car.lane = target;
        car.s = p.s;
        // The car belongs to the new lane from now on, and only its drawn place is still off to
        // the side; moveAlong shrinks the shift to zero.
        car.laneShift = p.lateral;
        car.nextLane = pickNext(target);
        return;
    }
}

// Uses the a and room that accelerationOn left in the car in this same step. With no leader or
// line room is infinite and the cap does nothing.
void TrafficSystem::moveAlong(int slot, float dt) {
    Car& c = cars_[static_cast<std::size_t>(slot)];
    float v = std::max(0.0f, c.v + c.a * dt);
    float ds = 0.5f * (c.v + v) * dt;
    // The model's discrete steps may eat a few centimetres into the minimum gap; never let them.
    if (ds > c.room) {
        ds = std::max(0.0f, c.room);
        // The speed must fall with the shortened way, or the car would carry speed it did not use
        // into the next step.
        v = std::min(v, ds / dt);
    }
    c.s += ds;
    c.v = v;
    // Fade the sideways shift of a lane change out; the old lane lets the car go once it is over.
    if (c.laneShift != 0.0f) {
        // On a 3.6 m lane the shift shrinks by 1.2 m each second. The old lane is let go once the
        // shift is under half the car's width plus 0.2 m, which is 1.1 m for a car 1.8 m wide, so
        // before the move is quite finished.
        const float rate = graph_.lane(c.lane).width / kLaneChangeTime * dt;
        c.laneShift = std::abs(c.laneShift) <= rate ? 0.0f : c.laneShift - std::copysign(rate, c.laneShift);
        if (std::abs(c.laneShift) < 0.5f * c.width + 0.2f) c.fromLane = -1;
    }
    // A loop, because a short lane can be crossed whole within one step. The claim is kept on the
    // junction's own lanes and dropped on reaching a road lane again.
    while (c.s > graph_.lane(c.lane).length) {
        if (c.nextLane < 0) {
            deactivate(slot);
            return;
        }
        c.s -= graph_.lane(c.lane).length;
        c.lane = c.nextLane;
        c.nextLane = pickNext(c.lane);
        c.fromLane = -1;
        c.laneShift = 0.0f;
        c.stoodAtLine = 0.0f;
        if (graph_.lane(c.lane).road >= 0) c.claim = -1;  // through the junction
    }
    const LaneGraph::Lane& l = graph_.lane(c.lane);
    if (l.junction >= 0 && l.road >= 0 && graph_.junctions()[static_cast<std::size_t>(l.junction)].stopSigns) {
        const float gate = l.stopLine >= 0.0f ? l.stopLine : l.length;
        const float toGate = gate - (c.s + 0.5f * c.length);
        // Counts only unbroken standing near the line; any roll of 0.2 m/s or more starts the
        // count again. mayEnter asks for a full second at a stop sign.
        c.stoodAtLine = (c.v < 0.2f && toGate < 3.0f) ? c.stoodAtLine + dt : 0.0f;
    }
    updatePose(c);
}

void TrafficSystem::updatePose(Car& car) const {
    // The heading is the line between two points of the lane, 1.4 m before and behind the middle
    // for a 4 m car, so it turns gradually through bends and follows slopes. If the points
    // coincide, the lane's own direction is used.
    const float half = 0.35f * car.length;
    const glm::vec3 a = graph_.pointAt(car.lane, car.s - half), b = graph_.pointAt(car.lane, car.s + half);
    const glm::vec3 d = b - a;
    car.forward = glm::length(d) > 1e-4f ? glm::normalize(d) : graph_.directionAt(car.lane, car.s);
    car.position = graph_.pointAt(car.lane, car.s);
    if (car.laneShift != 0.0f) {
        const glm::vec3 r = glm::cross(kUp, flat(car.forward));
        if (glm::length(r) > 1e-4f) car.position += glm::normalize(r) * car.laneShift;
    }
}

// Puts the first free slot on the lane if the place is clear, and returns false with nothing
// changed otherwise.
bool TrafficSystem::spawnAt(int lane, float s, bool mayBeSeen) {
    const LaneGraph::Lane& l = graph_.lane(lane);
    int slot = -1;
    for (std::size_t i = 0; i < cars_.size() && slot < 0; ++i)
        if (!cars_[i].active) slot = static_cast<int>(i);
    if (slot < 0) return false;
    const Car& me = cars_[static_cast<std::size_t>(slot)];
    const float v = l.speedLimit * 0.8f;
    const glm::vec3 p = graph_.pointAt(lane, s);
    for (const Obstacle& o : obstacles_)
        if (flatDistance(o.position, p) < kClearOfObstacles) return false;
    for (int other : laneCars_[static_cast<std::size_t>(lane)]) {
        const Car& o = cars_[static_cast<std::size_t>(other)];
        // The faster of the two speeds is used, so the spacing holds whichever car is behind. With
        // two 4 m cars, a 2 m gap, 1.5 s of headway and 10 m/s, it is 4 + 2 + 15 = 21 m.
        const float need = 0.5f * (o.length + me.length) + idm_.minimumGap + std::max(v, o.v) * idm_.timeHeadway;
        if (std::abs(o.s - s) < need) return false;
    }
    if (visible_ && !mayBeSeen && visible_(p)) return false;
    activate(slot, lane, s, v);
    // The new car joins the sorted list at once, so the next try in the same round keeps its
    // distance from it.
    laneCars_[static_cast<std::size_t>(lane)].push_back(slot);
    std::sort(laneCars_[static_cast<std::size_t>(lane)].begin(), laneCars_[static_cast<std::size_t>(lane)].end(),
              [&](int a, int b) { return cars_[static_cast<std::size_t>(a)].s < cars_[static_cast<std::size_t>(b)].s; });
    return true;
}

void TrafficSystem::spawn(float waited) {
    if (activeCount() >= settings_.count || spawnLanes_.empty()) {
        spawnDeficit_ = 0.0f;
        return;
    }
    spawnDeficit_ += waited;
    // The outer edge lies 10 m inside the remove distance, so that a new car is not dropped
    // straight away. With 100 and 150 m the ring runs from 100 to 140 m, and places from 125 m out
    // count as far off.
    const float inner = settings_.minDistanceToAdd, outer = std::max(inner, settings_.distanceToRemove - 10.0f);
    // The places on road lanes within the ring where cars may appear.
    struct Spot {
        int lane;
        float s;
    };
    std::vector<Spot> spots;
    for (int lane : spawnLanes_) {
        const LaneGraph::Lane& l = graph_.lane(lane);
        if (!graph_.near(lane, centre_, outer)) continue;
        // Places keep 15 m from the lane's ends, and the shift of up to 4 m either way added later
        // still leaves 11 m.
        for (float s = 15.0f; s < l.length - 15.0f; s += kSpawnStep) {
            const float d = flatDistance(graph_.pointAt(lane, s), centre_);
            if (d >= inner && d <= outer) spots.push_back({lane, s});
        }
    }
    for (int tries = 0; tries < 4 && !spots.empty() && activeCount() < settings_.count; ++tries) {
        const std::size_t k = static_cast<std::size_t>(random_.range(0, static_cast<int>(spots.size())));
        const Spot spot = spots[k];
        // A place is tried once per round, whether or not a car fits there.
        spots.erase(spots.begin() + static_cast<std::ptrdiff_t>(k));
        const float s = spot.s + random_.range(-0.4f, 0.4f) * kSpawnStep;
        const bool far = flatDistance(graph_.pointAt(spot.lane, s), centre_) >= outer - kFarInView;
        if (spawnAt(spot.lane, s, far && spawnDeficit_ > kViewPatience)) spawnDeficit_ = 0.0f;
    }
}

// Tells a driver outside the pool where to stop next, or nothing if the way is free. The lane must
// be within 8 m, under the position and pointing within about 45 degrees of forward, which
// therefore needs some horizontal length. Distances run from position itself, not from the front
// of a vehicle.
std::optional<TrafficSystem::Stop> TrafficSystem::stopAhead(const glm::vec3& position, const glm::vec3& forward,
                                                            float speed, float reach) const {
    int best = -1;
    LaneGraph::Projection on;
    for (int lane : spawnLanes_) {
        if (!graph_.near(lane, position, 8.0f)) continue;
        const auto p = graph_.projectNear(lane, position, 8.0f);
        const LaneGraph::Lane& l = graph_.lane(lane);
        if (p.distance > 8.0f || p.beyond || std::abs(p.lateral) > 0.5f * l.width + 0.5f) continue;
        if (glm::dot(flat(graph_.directionAt(lane, p.s)), glm::normalize(flat(forward))) < 0.7f) continue;
        if (best < 0 || p.distance < on.distance) {
            best = lane;
            on = p;
        }
    }
    if (best < 0) return std::nullopt;
    const LaneGraph::Lane& l = graph_.lane(best);
    if (l.stopLine < 0.0f || l.junction < 0 || on.s > l.stopLine) return std::nullopt;
    const float d = l.stopLine - on.s;
    if (d > reach) return std::nullopt;
    const auto& jn = graph_.junctions()[static_cast<std::size_t>(l.junction)];
    Stop stop{graph_.pointAt(best, l.stopLine), d, false};
    if (jn.lights) {
        switch (lights_[static_cast<std::size_t>(l.junction)].colour(l.approach)) {
        case TrafficLight::Colour::Green: return std::nullopt;
        case TrafficLight::Colour::Red: return stop;
        case TrafficLight::Colour::Yellow:
            // The same test as for the cars, but made afresh on each call with the present speed,
            // so the answer can change during one yellow phase.
            if (speed * speed / (2.0f * std::max(0.1f, d)) <= idm_.comfortableDecel) return stop;
            return std::nullopt;
        }
    }
    // Reported for as long as the position is before the line; whether the driver has already
    // stood there is for the caller to keep track of.
    if (jn.stopSigns) {
        stop.stopSign = true;
        return stop;
    }
    return std::nullopt;
}

void TrafficSystem::step(float dt) {
    for (TrafficLight& l : lights_) l.advance(dt);
    std::fill(junctionTaken_.begin(), junctionTaken_.end(), -1);
    sortLanes();
    projectObstacles();
    claimJunctions();
    // All cars get their acceleration before any moves along, so gaps are measured from the places
    // at the start of the step. Claims and lane changes do take effect at once, so of two cars
    // wanting a free junction from different sides the lower slot gets it.
    for (std::size_t i = 0; i < cars_.size(); ++i) {
        Car& c = cars_[i];
        if (!c.active || c.loose) continue;
        c.a = accelerationOn(c, static_cast<int>(i), c.lane, c.s, true);
        considerLaneChange(static_cast<int>(i), dt, c.a);
    }
    for (std::size_t i = 0; i < cars_.size(); ++i)
        if (cars_[i].active && !cars_[i].loose) moveAlong(static_cast<int>(i), dt);
    // Loose cars are included here, unlike in the two loops above.
    for (std::size_t i = 0; i < cars_.size(); ++i)
        if (cars_[i].active && flatDistance(cars_[i].position, centre_) > settings_.distanceToRemove)
            deactivate(static_cast<int>(i));
    spawnWait_ -= dt;
    if (spawnWait_ <= 0.0f) {
        spawnWait_ = kSpawnInterval;
        // Cars have moved, changed lanes or been dropped since the first sort, and spawnAt
        // measures its spacing from these lists.
        sortLanes();
        spawn(kSpawnInterval);
    }
}

}  // namespace bh
