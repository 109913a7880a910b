// The menu's world-1 job list is made from the levels of the build list: a row per job with its
// title, reward and lock, in the order of the jobs' numbers, each starting its own level, and
// opened in order as the profile's progress grows.
#include <filesystem>
#include <optional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/menu/JobList.h"
#include "game/profile/ProfileKeys.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/game/menu/MenuHarness.h"

namespace bh::test {
namespace {

std::string menuSceneText() {
    std::ifstream in(std::filesystem::path(BACKHAUL_SOURCE_DIR) / "content" / "scenes" / "Menu.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the profile holds when the menu arrives; nothing: never written.
struct Progress {
    std::optional<int> levels, levels2;
};

// The game's menu with the job list opened from the mode chooser, as a player gets there. The
// list reads the profile when it starts, on each arrival at the menu.
struct JobMenu : MenuHarness {
    // `jobs`: the catalog to use instead of the game's own build list (empty: the game's).
    explicit JobMenu(const std::vector<LevelCatalog::Entry>& jobs = {}, const Progress& p = {}) {
        // A profile past its first run, so the menu's first-run block leaves the progress alone.
        if (p.levels) store.setInt(profile::isGameSetting, profile::kDone);
        if (p.levels) store.setInt(profile::gameLevels, *p.levels);
        if (p.levels2) store.setInt(profile::gameLevels2, *p.levels2);
        if (!jobs.empty()) {
            catalog = LevelCatalog();
            for (const auto& e : jobs) catalog.add(e);
        }
        load(menuSceneText());
        frames(kFrame);
        get<Button>("/Canvas/StartBtn").click();
        get<Button>("/Canvas/ModePanel/Box/World1").click();
        frames(kFrame);
    }
    ~JobMenu() { runtime.createScene("teardown"); }
    std::string row(std::size_t i) const { return "/Canvas/JobPanel/Box/Job" + std::to_string(i); }
    std::string text(const std::string& path) { return get<Text>(path).text(); }
    bool exists(const std::string& path) { return scene().findIncludingInactive(path) != nullptr; }
};

TEST(JobList, TheGameBuildListGivesARowPerWorldOneJobWithItsTitleRewardAndLock) {
    const std::vector<LevelCatalog::Entry> jobs = [] {
        MenuHarness h;
        return h.catalog.jobsOf(1);
    }();
    ASSERT_GE(jobs.size(), 2u) << "the game ships at least two jobs of world 1";
    JobMenu h;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        SCOPED_TRACE(jobs[i].file);
        EXPECT_EQ(jobs[i].levelnum, static_cast<int>(i) + 1) << "world 1's jobs are numbered from 1 without a gap";
        const std::string name = JobList::rowName(jobs[i].levelnum, jobs[i].title);
        EXPECT_EQ(h.text(h.row(i) + "/Unlocked/Name"), name);
        EXPECT_EQ(h.text(h.row(i) + "/Locked/Name"), name);
        EXPECT_EQ(h.text(h.row(i) + "/Unlocked/Reward"), JobList::rewardText(jobs[i].reward));
        EXPECT_EQ(h.active((h.row(i) + "/Unlocked").c_str()), i == 0) << "a fresh profile opens job 1 only";
        EXPECT_EQ(h.active((h.row(i) + "/Locked").c_str()), i != 0);
    }
    EXPECT_FALSE(h.exists(h.row(jobs.size()))) << "no row past the last job";
    EXPECT_EQ(h.text(h.row(0) + "/Unlocked/Name"), "Job 1: Delivery run");
    EXPECT_EQ(h.text(h.row(0) + "/Unlocked/Reward"), "$3,000");
}

TEST(JobList, FinishingJobOneOpensJobTwoWithNoWorldTwoProgressAndItsRowStartsItsLevel) {
    // What completing job 1 leaves on a first-run profile: world 2 still at its first job.
    MenuHarness fresh;
    const std::vector<LevelCatalog::Entry> jobs = fresh.catalog.jobsOf(1);
    ASSERT_GE(jobs.size(), 2u);
    for (const Progress& p : {Progress{2, 1}, Progress{2, std::nullopt}}) {
        SCOPED_TRACE(p.levels2 ? "gameLevels2 1" : "gameLevels2 never written");
        JobMenu h({}, p);
        ASSERT_TRUE(h.active((h.row(1) + "/Unlocked").c_str()));
        EXPECT_FALSE(h.active((h.row(1) + "/Locked").c_str()));
        if (jobs.size() > 2) {
            EXPECT_FALSE(h.active((h.row(2) + "/Unlocked").c_str()));
        }
        h.get<Button>(h.row(1) + "/Unlocked").click();
        h.frames(1.1);  // the loading screen waits a second before it starts
        ASSERT_TRUE(h.loader().async);
        EXPECT_EQ(h.loader().async->buildIndex(), jobs[1].buildIndex);
    }
}

TEST(JobList, EightJobsGivenOutOfOrderAreListedByNumberInsideTheBoxEachStartingItsOwnLevel) {
    std::vector<LevelCatalog::Entry> jobs;
    for (int n = 8; n >= 1; --n) {
        LevelCatalog::Entry e;
        e.buildIndex = 20 - n;  // not in the order of the numbers either
        e.levelnum = n;
        e.title = "Run " + std::to_string(n);
        e.reward = 1000 * n + 500;
        jobs.push_back(e);
    }
    LevelCatalog::Entry other = jobs.front();
    other.world = 2;  // another world's job and a free-roam level are not world-1 jobs
    other.levelnum = 1;
    jobs.push_back(other);
    LevelCatalog::Entry roam = jobs.front();
    roam.openWorld = true;
    roam.levelnum = 1;
    jobs.push_back(roam);

    JobMenu h(jobs, {8, 1});
    const Rect box = h.get<RectTransform>("/Canvas/JobPanel/Box").canvasRect();
    const Rect heading = h.get<RectTransform>("/Canvas/JobPanel/Box/Heading").canvasRect();
    const Rect close = h.get<RectTransform>("/Canvas/JobPanel/Box/Close").canvasRect();
    auto overlap = [](const Rect& a, const Rect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    std::vector<Rect> rows;
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        const std::string row = h.row(static_cast<std::size_t>(n - 1));
        EXPECT_EQ(h.text(row + "/Unlocked/Name"), "Job " + std::to_string(n) + ": Run " + std::to_string(n));
        EXPECT_EQ(h.text(row + "/Unlocked/Reward"), "$" + std::to_string(n) + ",500");
        const Rect r = h.get<RectTransform>(row).canvasRect();
        EXPECT_TRUE(r.min.x >= box.min.x && r.max.x <= box.max.x && r.min.y >= box.min.y && r.max.y <= box.max.y);
        EXPECT_FALSE(overlap(r, heading));
        EXPECT_FALSE(overlap(r, close));
        for (const Rect& earlier : rows) EXPECT_FALSE(overlap(r, earlier));
        rows.push_back(r);
    }
    EXPECT_FALSE(h.exists(h.row(8))) << "only world 1's jobs";

    // All eight open; job 5 starts its own build index, not its place in the list.
    for (int n = 1; n <= 8; ++n) EXPECT_TRUE(h.active((h.row(static_cast<std::size_t>(n - 1)) + "/Unlocked").c_str())) << n;
    h.get<Button>(h.row(4) + "/Unlocked").click();
    h.frames(1.1);
    ASSERT_TRUE(h.loader().async);
    EXPECT_EQ(h.loader().async->buildIndex(), 15);
}

TEST(JobList, RewardsAreWrittenWithDollarsAndThousandsCommas) {
    const std::pair<int, const char*> cases[] = {{0, "$0"}, {999, "$999"}, {1000, "$1,000"}, {12500, "$12,500"},
                                                 {1234567, "$1,234,567"}, {-800, "-$800"}};
    for (const auto& [value, shown] : cases) EXPECT_EQ(JobList::rewardText(value), shown) << value;
}

}  // namespace
}  // namespace bh::test
