#pragma once
// Makes the rows of a world's job list from what the build list holds (the level catalog): one
// row per job, in the order of the jobs' numbers, each from `rowTemplate` with the job's title
// and reward, its unlocked look starting that job's level and its locked look shown until the
// job list opens it. The rows are handed to `jobs` before it starts, so it unlocks them. A
// long list is laid out in columns in a box grown to hold them.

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
    GameObject* rows = nullptr;      // where the rows go (the list's box)
    GameObject* heading = nullptr;   // optional: the box's title, kept above the rows
    const ObjectTemplate* rowTemplate = nullptr;
    MenuManager* menu = nullptr;
    int world = 1;
    // One column, in the box as the scene sizes it: the rows' area in its local units.
    float top = 140.0f;
    float bottom = -250.0f;
    float width = 900.0f;
    int perColumn = 4;  // more rows than fit one column go into columns of this many
    // More columns: each this wide, a row every `pitch`, the box grown around them.
    float columnWidth = 860.0f;
    float pitch = 170.0f;

    // "Job 3: Gravel run", "$4,500".
    static std::string rowName(int levelnum, const std::string& title);
    static std::string rewardText(int reward);

    void onCreate() override;

private:
    // Shrinks a row made for a full-width cell (its boxes, fonts and corners) by `s`.
    static void scaleRow(GameObject& row, float s);
};

}  // namespace bh
