#pragma once
// A world's job list in the menu: unlocks the buttons of the jobs the profile has opened.

#include <vector>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

class JobSystem : public Component {
public:
    static void describe(ComponentType<JobSystem>& t);

    int gameLevels = 0;  // unlocked jobs; the configured value is the fallback
    // Per job button: its locked and unlocked looks. Set in the scene, or filled at creation by
    // the list that makes the buttons (JobList).
    std::vector<GameObject*> locked;
    std::vector<GameObject*> unlocked;
    bool isWorld2 = false;
    bool isWorld3 = false;

    void onStart() override;
};

}  // namespace bh
