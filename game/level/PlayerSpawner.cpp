/*
 * Reads the truck index from the profile, works out where that truck goes, builds it there and
 * hands it to the dashboard, all within onCreate. resumesHere chooses between the two starting
 * places; when it answers true it has already left a pose in lastPostion and rotY, moved to a save
 * point or onto the road if need be, and the truck and the trailer are both placed from that pose.
 * SpawnedTruck carries the outcome: when it is still null in onStart, the menu scene is loaded.
 */
#include "game/level/PlayerSpawner.h"

#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/level/LevelRoute.h"
#include "game/level/SavePoints.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/SavedJob.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Euler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/vehicle/VehicleLights.h"
#include "platform/store/KeyValueStore.h"
#include "platform/vehicle/DashboardDisplay.h"

namespace bh {

// lastPostion, rotY, TruckID and SpawnedTruck are left out because they are filled at run time
// from the profile and the spawn.
void PlayerSpawner::describe(ComponentType<PlayerSpawner>& t) {
    t.field("spawnPos", &PlayerSpawner::spawnPos).required()
        .field("Trucks", &PlayerSpawner::Trucks).required()
        .field("GUI", &PlayerSpawner::GUI)
        .field("Trailer", &PlayerSpawner::Trailer)
        .field("TrailerGUI", &PlayerSpawner::TrailerGUI)
        .field("TrailerSpawnY", &PlayerSpawner::TrailerSpawnY)
        .field("isOpenWorld", &PlayerSpawner::isOpenWorld)
        .field("headLightsOn", &PlayerSpawner::headLightsOn);
}

// The ranges are tried from top to bottom and the first match wins, so a heading on a shared edge
// belongs to the earlier line: 100 takes the first, 260 the 260 to 280 one. Heading 90 faces +x,
// so a checkpoint at (100, 0, 50) with s = 1.75 puts the trailer at (75, 1.75, 50), 25 m behind.
// Some ranges use a fixed height of 1 or 1.25 instead of s. Headings outside the table get the
// last line's offset.
glm::vec3 PlayerSpawner::trailerPlacement(const glm::vec3& c, float h, float s) {
    const auto in = [h](float lo, float hi) { return h >= lo && h <= hi; };
    if (in(80.0f, 100.0f)) return {c.x - 25.0f, c.y + s, c.z};
    if (h > 100.0f && h <= 120.0f) return {c.x - 25.0f, c.y + s, c.z + 8.0f};
    if (in(-10.0f, 10.0f)) return {c.x, c.y + s, c.z - 25.0f};
    if (in(260.0f, 280.0f)) return {c.x + 25.0f, c.y + 1.0f, c.z};
    if (in(318.0f, 325.0f)) return {c.x + 18.0f, c.y + 1.0f, c.z - 20.0f};
    if (in(175.0f, 185.0f)) return {c.x, c.y + 1.25f, c.z + 25.0f};
    if (in(282.0f, 290.0f)) return {c.x + 20.0f, c.y + 1.25f, c.z - 6.0f};
    if (in(138.0f, 146.0f)) return {c.x - 16.0f, c.y + 1.25f, c.z + 20.0f};
    if (in(250.0f, 260.0f)) return {c.x + 20.0f, c.y + s, c.z + 5.0f};
    if (in(338.0f, 346.0f)) return {c.x + 5.0f, c.y + s, c.z - 20.0f};
    return {c.x + 5.0f, c.y + s, c.z - 10.0f};
}

namespace {

// How far outside the box around the level's colliders a checkpoint may lie and still be a place
// in the level. Save points stand on the road, well inside the ground (which reaches at least
// 50 m past the road on every side), so a checkpoint farther out only comes from a broken profile.
constexpr float kOffLevelMargin = 50.0f;  // m

// Starts inside out, with lo at the largest float and hi at the lowest, so the first point added
// becomes both corners. Until then holds is false for every point.
struct Bounds {
    glm::vec3 lo{std::numeric_limits<float>::max()};
    glm::vec3 hi{std::numeric_limits<float>::lowest()};
    void add(const glm::vec3& p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bool holds(const glm::vec3& p, float margin) const {
        // A NaN coordinate fails these comparisons, so a corrupt position counts as outside.
        return glm::all(glm::greaterThanEqual(p, lo - margin)) && glm::all(glm::lessThanEqual(p, hi + margin));
    }
};

// The world box around every box collider of the scene (the ground, the road's pieces and the
// features) and `also`.
Bounds levelBounds(const Scene& scene, const glm::vec3& also) {
    Bounds b;
    // Adding this point first keeps the box valid in a scene without box colliders.
    b.add(also);
    for (const auto& o : scene.objects()) {
        if (o->isDestroyed()) continue;
        for (const auto& c : o->components()) {
            const auto* box = dynamic_cast<const BoxCollider*>(c.get());
            glm::vec3 half;
            if (!box || !box->boxHalfExtents(glm::vec3(1.0f), half)) continue;
            // The three bits of the number pick the signs of x, y and z: 5 is binary 101 and gives
            // (+, -, +). Transforming all eight corners, not just two, keeps a rotated box fully
            // enclosed.
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                                     (corner & 4) ? 1.0f : -1.0f);
                b.add(o->transform().transformPoint(box->center() + sign * half));
            }
        }
    }
    return b;
}

// Reads the raw stored numbers instead of a SavedPose, because it also has to describe a
// checkpoint from which no pose could be made.
std::string poseText(const KeyValueStore& store) {
    std::ostringstream s;
    s << "(" << store.getFloat(profile::LastchkX) << ", " << store.getFloat(profile::LastchkY) << ", "
      << store.getFloat(profile::LastchkZ) << ") heading " << store.getFloat(profile::LastchkRotY);
    return s.str();
}

}  // namespace

// The checks run from cheap to costly, and the box around the level is built only for a checkpoint
// of this scene. lastPostion and rotY are written only once all of them have passed. A checkpoint
// of another scene stays in the profile untouched, whereas one of this scene with an unusable pose
// has its flag set to 0.
bool PlayerSpawner::resumesHere() {
    KeyValueStore& store = runtime().service<KeyValueStore>();
    if (isOpenWorld || store.getInt(profile::checkpoint) != profile::kDone) return false;
    // The resume data holds another level's coordinates: they mean nothing on this road.
    const int saved = store.getInt(profile::SaveScene);
    if (saved != scene().buildIndex()) {
        runtime().log().write("checkpoint of scene " + std::to_string(saved) + " ignored in scene " +
                              std::to_string(scene().buildIndex()));
        return false;
    }
    const std::optional<profile::SavedPose> pose = profile::savedPose(store);
    // The spawn point goes into the box too, so the level's own starting place lies within the
    // bounds even where no collider reaches it.
    const glm::vec3 spawn = (spawnPos ? spawnPos->transform() : transform()).position();
    if (!pose || !levelBounds(scene(), spawn).holds(pose->position, kOffLevelMargin)) {
        // Nothing can be resumed from there: the job starts afresh, and is no longer offered at launch.
        runtime().log().write("checkpoint " + poseText(store) + " is no place in scene " +
                              std::to_string(scene().buildIndex()) + ", so the job starts at the spawn point");
        store.setInt(profile::checkpoint, 0);
        return false;
    }
    lastPostion = pose->position;
    rotY = pose->heading;
    // Has to follow the two assignments above, since it measures from lastPostion and may replace
    // both values.
    resumeAtNearestSavePointWhenOffTheRoad();
    return true;
}

// Changes nothing when the scene has no route, when the route has no length, or when the
// checkpoint is still on the road. Otherwise lastPostion and rotY are replaced together, so the
// heading fits the new place.
void PlayerSpawner::resumeAtNearestSavePointWhenOffTheRoad() {
    const LevelRoute* route = nullptr;
    std::vector<const SavePoints*> saves;
    for (const auto& o : scene().objects()) {
        if (o->isDestroyed()) continue;
        // The first route found is used, while save points are gathered from the whole scene.
        if (!route) route = o->getComponent<LevelRoute>();
        if (const auto* s = o->getComponent<SavePoints>()) saves.push_back(s);
    }
    if (!route || route->length() <= 0.0f) return;
    const glm::vec3 on = route->pointAt(route->distanceAlong(lastPostion));
    // Measured on the ground plane, so a road that was only raised or lowered does not count as
    // moved. With a 10 m road the limit is 5 + 2 = 7 m from the centreline.
    const float off = glm::length(glm::vec2(on.x - lastPostion.x, on.z - lastPostion.z));
    if (off <= route->width / 2.0f + kOffRoadMargin) return;
    // The level was changed since the job was saved: its road no longer runs there.
    const SavePoints* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const SavePoints* s : saves) {
        const float d = glm::distance(s->transform().position(), lastPostion);
        // Strictly less, so of two save points equally far away the first found is kept.
        if (d < best) {
            best = d;
            nearest = s;
        }
    }
    // The old position is written out here, before either branch below overwrites it.
    std::ostringstream line;
    line << "checkpoint (" << lastPostion.x << ", " << lastPostion.y << ", " << lastPostion.z << ") is " << off
         << " m off the road of scene " << scene().buildIndex();
    if (!nearest) {
        lastPostion = on;
        // The heading is the angle from +z towards +x in degrees: a road running along (1, 0, 0)
        // gives atan2(1, 0), which is 90. The truck therefore faces along the route's direction.
        rotY = wrapDegrees360(std::atan2(route->directionAt(route->distanceAlong(lastPostion)).x,
                                         route->directionAt(route->distanceAlong(lastPostion)).z) * 57.2957795f);
        line << ", so the job resumes on the road nearest to it";
    } else {
        lastPostion = nearest->transform().position();
        rotY = wrapDegrees360(eulerFromQuat(nearest->transform().rotation()).y);
        line << ", so the job resumes at its nearest save point, " << nearest->gameObject().name();
    }
    runtime().log().write(line.str());
}

// Accepts the index only if it is in range and its slot is filled; with three trucks, index 3 or
// -1 falls through to truck 0. The result may still be null, when the list is empty or its first
// slot is, so the caller has to check it.
const ObjectTemplate* PlayerSpawner::truckTemplate() {
    const auto count = static_cast<int>(Trucks.size());
    if (TruckID >= 0 && TruckID < count && Trucks[static_cast<std::size_t>(TruckID)])
        return Trucks[static_cast<std::size_t>(TruckID)];
    // A broken profile must not leave the player without a truck: drive the first one.
    runtime().log().write("no truck " + std::to_string(TruckID) + ", spawning truck 0");
    // Keeps spawnedTruckId in step with the truck really built. The profile's own value is not
    // changed.
    TruckID = 0;
    return count > 0 ? Trucks.front() : nullptr;
}

void PlayerSpawner::onCreate() {
    KeyValueStore& store = runtime().service<KeyValueStore>();
    TruckID = store.getInt(profile::CurrentTruckID);
    const ObjectTemplate* truck = truckTemplate();
    if (!truck) {
        runtime().log().write("PlayerSpawner: no truck templates in " + gameObject().path() +
                              ", so the level goes back to the menu");
        // SpawnedTruck is still null here, which is what sends onStart to the menu.
        return;
    }

    std::vector<std::string> problems;
    // Must be asked before lastPostion and rotY are read in the other branch, as the call fills
    // them.
    if (!resumesHere()) {
        const Transform& at = spawnPos ? spawnPos->transform() : transform();
        SpawnedTruck = &scene().instantiate(*truck, at.position(), at.rotation(), nullptr, &problems);
    } else {
        if (TrailerGUI) TrailerGUI->setActive(false);
        const glm::quat heading = quatFromEuler({0.0f, rotY, 0.0f});
        SpawnedTruck = &scene().instantiate(*truck, lastPostion, heading, nullptr, &problems);
        if (Trailer) {
            // Uses the pose after any move back to the road, so truck and trailer stay together.
            Trailer->transform().setPosition(trailerPlacement(lastPostion, rotY, TrailerSpawnY));
            Trailer->transform().setRotation(heading);
        }
    }
    if (!problems.empty()) {
        // Half a truck would drive wrong or not at all; the job is better tried again later.
        runtime().log().write("PlayerSpawner: truck " + std::to_string(TruckID) + " (" + truck->name() +
                              ") could not be built, so the level goes back to the menu: " + problems.front());
        // The pointer is cleared along with the object, so GetSpawnedTruck and the dashboard get
        // null and not a destroyed truck.
        scene().destroy(*SpawnedTruck);
        SpawnedTruck = nullptr;
    }
    // At dusk and at night the truck starts with its head lights on.
    if (SpawnedTruck && headLightsOn)
        if (auto* lights = SpawnedTruck->getComponent<VehicleLights>()) lights->setHeadLights(true);
    if (GUI) GUI->Truck = SpawnedTruck;
}

// Covers both ways onCreate can fail: no usable template, and a truck built with problems.
void PlayerSpawner::onStart() {
    if (!SpawnedTruck) runtime().loadSceneAsync(kMenuScene);
}

}  // namespace bh
