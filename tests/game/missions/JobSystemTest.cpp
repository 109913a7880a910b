// A world's job list in the menu: which buttons the profile's unlocked count opens.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/missions/JobSystem.h"
#include "game/profile/ProfileKeys.h"
#include "tests/game/missions/CargoHarness.h"

namespace bh::test {
namespace {

// One profile and one list setup with the result expected of them. The count and the open buttons
// are separate because the count is not cut to the number of buttons: 99 stays 99 while five
// buttons open.
struct ListCase {
    const char* what;
    bool world2, world3;
    std::optional<int> levels, levels2, levels3;  // the profile; nothing: never written
    int configured;                               // the list's own fallback
    int expectedCount;                            // gameLevels after the list started
    int expectedOpen;                             // buttons shown unlocked
};

// A job list of `buttons` buttons, each with its locked look shown and its unlocked look hidden;
// the unlocked looks may be fewer than the buttons.
nlohmann::json jobList(const ListCase& c, int buttons, int unlockedLooks) {
    using nlohmann::json;
    // Made as arrays from the start, so that a list with no entries is written as [] and not as
    // null.
    json children = json::array(), locked = json::array(), unlocked = json::array();
    for (int i = 0; i < buttons; ++i) {
        const std::string job = "Job" + std::to_string(i);
        children.push_back({{"name", job},
                            {"children", json::array({{{"name", "Locked"}}, {{"name", "Unlocked"}, {"active", false}}})}});
        locked.push_back("/Jobs/" + job + "/Locked");
        if (i < unlockedLooks) unlocked.push_back("/Jobs/" + job + "/Unlocked");
    }
    // nlohmann reads a braced list of pairs that each begin with a string as an object. Lists that
    // must stay arrays are therefore wrapped in json::array.
    return {{"name", "menu"},
            {"objects", json::array({{{"name", "Jobs"},
                                      {"components", json::array({{{"type", "JobSystem"},
                                                                   {"fields",
                                                                    {{"gameLevels", c.configured},
                                                                     {"locked", locked},
                                                                     {"unlocked", unlocked},
                                                                     {"isWorld2", c.world2},
                                                                     {"isWorld3", c.world3}}}}})},
                                      {"children", children}}})}};
}

TEST(JobSystem, TheListOpensAsManyJobsAsItsWorldHasUnlocked) {
    // World 1 takes its stored count when that is above zero and the configured count otherwise,
    // whatever worlds 2 and 3 hold. World 2 takes its own count without that fallback: never
    // written means 0, even with 4 configured. When both world flags are set, world 2's count of 1
    // wins over world 3's 4.
    const ListCase cases[] = {
        {"world 1 while world 2 has one job: still its stored count", false, false, 5, 1, 7, 2, 5, 5},
        {"world 1 with no world-2 progress at all: its stored count", false, false, 2, std::nullopt, std::nullopt, 1, 2, 2},
        {"world 1 on a fresh profile", false, false, std::nullopt, std::nullopt, std::nullopt, 3, 3, 3},
        {"world 1 once world 2 moved on: its stored count", false, false, 4, 2, 1, 1, 4, 4},
        {"world 1 stored as nothing unlocked: the configured count", false, false, 0, 2, 1, 3, 3, 3},
        {"world 1 stored below zero: the configured count", false, false, -2, 1, 1, 2, 2, 2},
        {"world 2", true, false, 6, 3, 1, 1, 3, 3},
        {"world 2 never written: nothing opens", true, false, 6, std::nullopt, 1, 4, 0, 0},
        {"world 3", false, true, 6, 5, 2, 1, 2, 2},
        {"a list marked for both worlds counts as world 2", true, true, 6, 1, 4, 1, 1, 1},
        {"a stored count past the last button", true, false, 1, 99, 1, 1, 99, 5},
        {"a negative fallback with nothing stored", false, false, std::nullopt, 1, 1, -1, -1, 0},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.what);
        CargoHarness h;
        // Written only when the case has a value, because a missing key and a stored 0 are
        // different inputs.
        if (c.levels) h.store.setInt(profile::gameLevels, *c.levels);
        if (c.levels2) h.store.setInt(profile::gameLevels2, *c.levels2);
        if (c.levels3) h.store.setInt(profile::gameLevels3, *c.levels3);
        ASSERT_EQ(h.load(jobList(c, 5, 5).dump()), "");
        h.frame();
        EXPECT_EQ(h.get<JobSystem>("/Jobs").gameLevels, c.expectedCount);
        for (int i = 0; i < 5; ++i) {
            const std::string job = "/Jobs/Job" + std::to_string(i);
            // Both looks are checked on each button, since they are separate objects: exactly one
            // of the two may be active. A count of -1 opens none.
            EXPECT_EQ(h.object(job + "/Unlocked").activeSelf(), i < c.expectedOpen) << job;
            EXPECT_EQ(h.object(job + "/Locked").activeSelf(), i >= c.expectedOpen) << job;
        }
    }
}

TEST(JobSystem, ListsShorterThanTheCountAreOpenedToTheirOwnEnds) {
    CargoHarness h;
    h.store.setInt(profile::gameLevels2, 4);
    // jobList reads only the world flags and the configured count from this; the stored count was
    // written above.
    const ListCase c{"", true, false, {}, {}, {}, 1, 4, 0};
    ASSERT_EQ(h.load(jobList(c, 5, 2).dump()), "");  // five locked looks, two unlocked ones
    h.frame();
    for (int i = 0; i < 5; ++i) {
        const std::string job = "/Jobs/Job" + std::to_string(i);
        // With a count of 4, jobs 0 to 3 lose their locked look, but only jobs 0 and 1 have an
        // unlocked one in the list. Jobs 2 and 3 end up showing neither, and nothing is read past
        // the end of the shorter list.
        EXPECT_EQ(h.object(job + "/Locked").activeSelf(), i >= 4) << job;
        EXPECT_EQ(h.object(job + "/Unlocked").activeSelf(), i < 2) << job;
    }
}

}  // namespace
}  // namespace bh::test
