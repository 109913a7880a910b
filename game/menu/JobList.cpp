/*
 * On creation, asks the level catalog for one world's jobs, picks a layout from their number, and
 * instantiates a row for each. Every row is shrunk to its cell if needed, placed, filled with text
 * and wired to start its level. The unlocked and locked children of each row then go to `jobs` in
 * catalog order, so an index there means the same job in both lists. All of this happens in
 * onCreate, because the job system needs the lists filled before it starts. The text helpers are
 * static and hold no state.
 */
#include "game/menu/JobList.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "game/level/LevelCatalog.h"
#include "game/menu/MenuManager.h"
#include "game/missions/JobSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bh {

void JobList::describe(ComponentType<JobList>& t) {
    t.field("jobs", &JobList::jobs).required()
        .field("rows", &JobList::rows).required()
        .field("heading", &JobList::heading)
        .field("rowTemplate", &JobList::rowTemplate).required()
        .field("menu", &JobList::menu).required()
        .field("world", &JobList::world)
        .field("top", &JobList::top)
        .field("bottom", &JobList::bottom)
        .field("width", &JobList::width)
        .field("perColumn", &JobList::perColumn)
        .field("columnWidth", &JobList::columnWidth)
        .field("pitch", &JobList::pitch);
}

std::string JobList::rowName(int levelnum, const std::string& title) {
    return "Job " + std::to_string(levelnum) + ": " + title;
}

// Groups digits in threes from the right, so inserting a comma never shifts a place still to be
// visited: 1234567 gets one at 4, then at 1, giving "1,234,567". With three digits or fewer the
// loop does not run.
std::string JobList::rewardText(int reward) {
    // Widened before abs, since the lowest int has no positive counterpart in int.
    std::string digits = std::to_string(std::abs(static_cast<long long>(reward)));
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return (reward < 0 ? "-$" : "$") + digits;
}

namespace {

// The object at `path` ("Unlocked/Name") below `root`, or null.
GameObject* below(GameObject& root, std::string_view path) {
    // Goes down one path part per turn. A part that is not found makes `t` null and ends the walk;
    // an empty path returns the root itself.
    Transform* t = &root.transform();
    while (t && !path.empty()) {
        const std::size_t slash = path.find('/');
        t = t->find(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return t ? &t->gameObject() : nullptr;
}

void setText(GameObject& row, std::string_view path, const std::string& text) {
    if (GameObject* o = below(row, path))
        if (auto* t = o->getComponent<Text>()) t->setText(text);
}

}  // namespace

void JobList::scaleRow(GameObject& row, float s) {
    for (auto* rect : row.getComponentsInChildren<RectTransform>()) {
        // Stretched boxes follow their parent; the others shrink with their places.
        if (rect->anchorMin() != rect->anchorMax()) continue;
        // The row's own size shrinks too, but its position is left alone because onCreate sets it
        // after this call.
        rect->setSizeDelta(rect->sizeDelta() * s);
        if (&rect->gameObject() != &row) rect->setAnchoredPosition(rect->anchoredPosition() * s);
    }
    // Rounded down so text does not outgrow its shrunken box, yet kept at 1 or more.
    for (auto* text : row.getComponentsInChildren<Text>())
        text->setFontSize(std::max(1, static_cast<int>(std::floor(static_cast<float>(text->fontSize()) * s))));
    for (auto* image : row.getComponentsInChildren<Image>()) image->setCornerRadius(image->cornerRadius() * s);
}

void JobList::onCreate() {
    const LevelCatalog* catalog = runtime().services().find<LevelCatalog>();
    if (!catalog) {
        runtime().log().write("JobList: no level catalog, so the world " + std::to_string(world) + " list stays empty");
        return;
    }
    const std::vector<LevelCatalog::Entry> entries = catalog->jobsOf(world);
    if (entries.empty()) return;

    // One column while the rows fit the box as it is; else columns of `perColumn` rows in a box
    // grown around them, the heading above.
    const int n = static_cast<int>(entries.size());
    // At least 1, as it is a divisor below.
    const int tall = std::max(1, perColumn);
    const int columns = n < tall ? 1 : (n + tall - 1) / tall;
    // Spreads the rows evenly instead of filling the first columns: with `perColumn` 4, five jobs
    // make 2 columns of at most 3 rows, so 3 and 2, not 4 and 1.
    const int perCol = (n + columns - 1) / columns;
    float areaTop = top, areaBottom = bottom, areaWidth = width;
    if (columns > 1) {
        areaWidth = columnWidth * static_cast<float>(columns);
        // With the defaults and five jobs: height 510, heading room 130, box 700 high and 1800
        // wide. The rows' area then runs from 200 down to -310, which leaves 40 below it, and the
        // heading sits at 280.
        const float height = pitch * static_cast<float>(perCol);
        const float headingRoom = top > 0.0f ? 130.0f : 0.0f;
        const float boxHeight = height + headingRoom + 60.0f;
        if (auto* box = rows->getComponent<RectTransform>()) box->setSizeDelta({areaWidth + 80.0f, boxHeight});
        areaTop = boxHeight / 2.0f - headingRoom - 20.0f;
        areaBottom = areaTop - height;
        if (heading)
            if (auto* h = heading->getComponent<RectTransform>()) h->setAnchoredY(boxHeight / 2.0f - 70.0f);
    }
    // With several columns this comes out as `pitch` again; with one column the rows share the
    // fixed area, so four rows in 390 units get 97.5 each.
    const float pitchY = (areaTop - areaBottom) / static_cast<float>(perCol);
    const float cellW = areaWidth / static_cast<float>(columns);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LevelCatalog::Entry& e = entries[i];
        GameObject& row = scene().instantiate(*rowTemplate, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), rows);
        row.setName("Job" + std::to_string(i));
        if (auto* rect = row.getComponent<RectTransform>()) {
            const glm::vec2 size = rect->sizeDelta();
            // The tighter of the two directions decides, leaving 20 units between columns and 16
            // between rows. The cap of 1 means a row is never enlarged.
            const float s = std::min({1.0f, (cellW - 20.0f) / size.x, (pitchY - 16.0f) / size.y});
            if (s < 1.0f) scaleRow(row, s);
            // Fills down a column before starting the next: with 3 rows per column, job 3 opens
            // the second column.
            const int col = static_cast<int>(i) / perCol, line = static_cast<int>(i) % perCol;
            rect->setAnchoredPosition({-areaWidth / 2.0f + cellW * (static_cast<float>(col) + 0.5f),
                                       areaTop - pitchY * (static_cast<float>(line) + 0.5f)});
        }

        setText(row, "Unlocked/Name", rowName(e.levelnum, e.title));
        setText(row, "Locked/Name", rowName(e.levelnum, e.title));
        setText(row, "Unlocked/Reward", rewardText(e.reward));
        GameObject* open = below(row, "Unlocked");
        GameObject* shut = below(row, "Locked");
        if (open)
            if (auto* button = open->getComponent<Button>()) {
                // Copied into the handler by value, since `e` refers to a local list that is gone
                // by the time the button is clicked.
                const int level = e.buildIndex;
                MenuManager* m = menu;
                button->onClick().add([m, level] { m->LoadLevel(level); });
            }
        // Pushed even when the template lacks the child, so both lists keep one entry per job and
        // their indices stay matched.
        jobs->unlocked.push_back(open);
        jobs->locked.push_back(shut);
    }
}

}  // namespace bh
