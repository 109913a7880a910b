#pragma once
// Whether the profile holds an interrupted job to resume at launch, and its level.

#include <optional>

namespace bh {
class KeyValueStore;
}

namespace bh::profile {

// The build index stored in "SaveScene" when "checkpoint" is 5 and that index names a level
// of this build (2 or above, below `sceneCount`). A checkpoint pointing at the splash, the menu
// or a scene that does not exist cannot be resumed: loading it would bring the player straight
// back here, forever, so it counts as no checkpoint.
std::optional<int> savedJobScene(const KeyValueStore& store, int sceneCount);

}  // namespace bh::profile
