#pragma once
// Makes the rows of a world's job list from what the build list holds (the level catalog): one
// row per job, in the order of the jobs' numbers, each from `rowTemplate` with the job's title
// and reward, its unlocked look starting that job's level and its locked look shown until the
// job list opens it. The rows are handed to `jobs` before it starts, so it unlocks them.

#include <string>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class JobSystem;
class MenuManager;
class ObjectTemplate;

class JobList : public Component {
public:
    static void describe(ComponentType<JobList>& t);

    JobSystem* jobs = nullptr;
    GameObject* rows = nullptr;  // where the rows go (the list's box)
    const ObjectTemplate* rowTemplate = nullptr;
    MenuManager* menu = nullptr;
    int world = 1;
    // The rows' area in the box, in its local units: top edge, bottom edge, width.
    float top = 140.0f;
    float bottom = -250.0f;
    float width = 900.0f;
    int perColumn = 4;  // rows before a second column starts

    // "Job 3: Gravel run", "$4,500".
    static std::string rowName(int levelnum, const std::string& title);
    static std::string rewardText(int reward);

    void onCreate() override;
};

}  // namespace bh
