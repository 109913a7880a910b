/*
 * Decides from the stored profile whether an interrupted job can be resumed, and reads its pose.
 * The tests run from flag to scene index to pose, and the first failure ends the check with no
 * job.
 */
#include "game/profile/SavedJob.h"

#include <cmath>
#include <sstream>

#include "game/profile/ProfileKeys.h"
#include "platform/core/DebugLog.h"
#include "platform/core/SceneLoading.h"
#include "platform/store/KeyValueStore.h"

namespace bh::profile {

namespace {
constexpr int kFirstLevelIndex = 2;  // 0 is the splash, 1 the menu

// The limit itself still passes: 100000 is usable, 100001 is not, and NaN or infinity fails the
// first test.
bool usable(float v) { return std::isfinite(v) && std::abs(v) <= kFarthestCheckpoint; }
}  // namespace

std::optional<SavedPose> savedPose(const KeyValueStore& store) {
    const SavedPose pose{{store.getFloat(LastchkX), store.getFloat(LastchkY), store.getFloat(LastchkZ)},
                         store.getFloat(LastchkRotY)};
    // The heading needs no range limit, since an angle of any size is still a direction; it must
    // just be finite.
    if (!usable(pose.position.x) || !usable(pose.position.y) || !usable(pose.position.z) ||
        !std::isfinite(pose.heading))
        return std::nullopt;
    return pose;
}

std::optional<int> savedJobScene(const KeyValueStore& store, const SceneSource* scenes, DebugLog* log) {
    if (store.getInt(checkpoint) != kDone) return std::nullopt;
    const int scene = store.getInt(SaveScene);
    // Without a scene source no index can be confirmed, so the job counts as absent.
    if (scene < kFirstLevelIndex || !scenes || !scenes->hasScene(scene)) return std::nullopt;
    if (!savedPose(store)) {
        if (log) {
            std::ostringstream line;
            line << "the saved job in scene " << scene << " is not resumed: its checkpoint ("
                 << store.getFloat(LastchkX) << ", " << store.getFloat(LastchkY) << ", " << store.getFloat(LastchkZ)
                 << ") heading " << store.getFloat(LastchkRotY) << " is no place in a level";
            log->write(line.str());
        }
        return std::nullopt;
    }
    return scene;
}

}  // namespace bh::profile
