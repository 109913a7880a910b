#pragma once
// Whether the profile holds an interrupted job to resume at launch, its level and where in it.

#include <optional>

#include <glm/glm.hpp>

namespace bh {
class DebugLog;
class KeyValueStore;
class SceneSource;
}  // namespace bh

namespace bh::profile {

// No level is built that far from its origin (a job's road is a few km long), and out there a
// float keeps less than a centimetre, too coarse to drive on: a checkpoint beyond it, in any
// direction, can only come from a broken profile.
inline constexpr float kFarthestCheckpoint = 100000.0f;  // m

// Where a save point left the truck.
struct SavedPose {
    glm::vec3 position{0.0f};
    float heading = 0.0f;  // degrees about +y
};

// The checkpoint's position and heading ("LastchkX" ... "LastchkRotY"), or none when one of them
// is not a finite number or the position lies beyond kFarthestCheckpoint.
std::optional<SavedPose> savedPose(const KeyValueStore& store);

// The build index stored in "SaveScene" when "checkpoint" is 5 and that index names a level
// of this build (2 or above, and a scene of `scenes`). A checkpoint pointing at the splash, the menu
// or a scene that does not exist cannot be resumed: loading it would bring the player straight
// back here, forever, so it counts as no checkpoint. So does one whose pose savedPose() refuses;
// `log`, when given, gets a line saying so.
std::optional<int> savedJobScene(const KeyValueStore& store, const SceneSource* scenes, DebugLog* log = nullptr);

}  // namespace bh::profile
