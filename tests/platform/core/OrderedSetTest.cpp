#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/core/OrderedSet.h"
#include "platform/core/Random.h"

namespace bh {
namespace {

// What the worlds did before: a vector searched on every add and erased from on every remove.
struct ReferenceList {
    std::vector<int*> items;
    bool add(int* p) {
        if (std::find(items.begin(), items.end(), p) != items.end()) return false;
        items.push_back(p);
        return true;
    }
    bool remove(int* p) {
        const auto it = std::find(items.begin(), items.end(), p);
        if (it == items.end()) return false;
        items.erase(it);
        return true;
    }
};

TEST(OrderedSet, KeepsTheOrderAVectorWithEraseWouldHave) {
    std::array<int, 6> pool{};
    int* a = &pool[0];
    int* b = &pool[1];
    int* c = &pool[2];
    int* d = &pool[3];
    struct Step {
        bool add;
        int* item;
        bool changes;
        std::vector<int*> after;
    };
    const std::vector<Step> steps = {
        {true, a, true, {a}},
        {true, b, true, {a, b}},
        {true, a, false, {a, b}},  // already there: keeps its place
        {true, c, true, {a, b, c}},
        {false, b, true, {a, c}},
        {false, b, false, {a, c}},
        {true, b, true, {a, c, b}},  // back in, at the end
        {false, a, true, {c, b}},
        {true, d, true, {c, b, d}},
        {false, d, true, {c, b}},
        {false, c, true, {b}},
        {false, b, true, {}},
        {true, c, true, {c}},
    };
    OrderedSet<int> set;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        EXPECT_EQ(s.add ? set.add(s.item) : set.remove(s.item), s.changes) << "step " << i;
        EXPECT_EQ(set.items(), s.after) << "step " << i;
        EXPECT_EQ(set.size(), s.after.size()) << "step " << i;
        for (int* p : {a, b, c, d})
            EXPECT_EQ(set.contains(p), std::find(s.after.begin(), s.after.end(), p) != s.after.end()) << "step " << i;
    }
}

// Long runs of adds and removes with reads now and then (holes pile up between reads, and adds
// close them): always the reference's list.
TEST(OrderedSet, MatchesTheReferenceOverLongRandomRuns) {
    std::array<int, 40> pool{};
    Random random(7);
    for (int run = 0; run < 20; ++run) {
        OrderedSet<int> set;
        ReferenceList reference;
        for (int op = 0; op < 2000; ++op) {
            int* p = &pool[static_cast<std::size_t>(random.range(0, static_cast<int>(pool.size())))];
            if (random.value() < 0.55f) {
                ASSERT_EQ(set.add(p), reference.add(p));
            } else {
                ASSERT_EQ(set.remove(p), reference.remove(p));
            }
            ASSERT_EQ(set.size(), reference.items.size());
            if (random.value() < 0.1f) {
                ASSERT_EQ(set.items(), reference.items) << "run " << run << ", op " << op;
            }
        }
        EXPECT_EQ(std::vector<int*>(set.begin(), set.end()), reference.items);
    }
}

}  // namespace
}  // namespace bh
