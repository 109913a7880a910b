/*
 * Groups draw items into runs that one instanced call each can draw. batchFrontToBack sorts by
 * key, lets findRuns cut the list, then orders by distance inside the runs and among them. Runs
 * hold positions in the item list, so moving items from one run to another afterwards makes them
 * wrong.
 */
#include "platform/render/DrawBatching.h"

#include <algorithm>
#include <tuple>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace bh {

namespace {
// Every item needs a mesh, while a missing material sorts first as shader -1. Equal look() values
// only bring materials together; sameRun still asks looksLike before they share a call.
auto key(const DrawItem& d) {
    return std::make_tuple(d.material ? static_cast<int>(d.material->shader()) : -1, d.receiveShadows,
                           d.material ? d.material->look() : std::size_t{0}, d.mesh->id(), d.submesh);
}

// Copies of a material that look the same draw as one (a level's scenery has a copy per object).
bool sameMaterial(const Material* a, const Material* b) { return a == b || (a && b && a->looksLike(*b)); }

bool sameRun(const DrawItem& a, const DrawItem& b) {
    return key(a) == key(b) && sameMaterial(a.material, b.material);
}
}  // namespace

void sortForInstancing(std::vector<DrawItem>& items) {
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) { return key(a) < key(b); });
}

void sortBackToFront(std::vector<DrawItem>& items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
}

void findRuns(const std::vector<DrawItem>& items, std::vector<DrawRun>& runs) {
    runs.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!runs.empty() && sameRun(items[runs.back().first], items[i])) ++runs.back().count;
        else runs.push_back({i, 1});
    }
}

void batchFrontToBack(std::vector<DrawItem>& items, std::vector<DrawRun>& runs) {
    sortForInstancing(items);
    findRuns(items, runs);
    const auto nearer = [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; };
    // This must come before the runs are sorted, since that step takes a run's first item as its
    // nearest. Runs at distances {9, 2} and {5} then compare as 2 against 5, not 9 against 5.
    for (const DrawRun& r : runs) {
        const auto first = items.begin() + static_cast<std::ptrdiff_t>(r.first);
        std::sort(first, first + static_cast<std::ptrdiff_t>(r.count), nearer);
    }
    std::sort(runs.begin(), runs.end(),
              [&](const DrawRun& a, const DrawRun& b) { return nearer(items[a.first], items[b.first]); });
}

}  // namespace bh
