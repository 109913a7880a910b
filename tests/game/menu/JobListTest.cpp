// The menu's job lists of the three worlds are made from the levels of the build list: a row per
// job with its title, reward and lock, in the order of the jobs' numbers, each starting its own
// level, and opened in order as the world's progress in the profile grows.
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
    std::optional<int> levels, levels2, levels3;
};

// Each world's card in the mode chooser and the job list it opens.
struct WorldList {
    const char* card;
    const char* panel;
};
const WorldList kWorldLists[] = {{"/Canvas/ModePanel/Box/World1", "/Canvas/JobPanel"},
                                 {"/Canvas/ModePanel/Box/World2", "/Canvas/World2Panel"},
                                 {"/Canvas/ModePanel/Box/World3", "/Canvas/World3Panel"}};

// The game's menu with a world's job list opened from the mode chooser, as a player gets there.
// The list reads the profile when it starts, on each arrival at the menu.
struct JobMenu : MenuHarness {
    // `jobs`: the catalog to use instead of the game's own build list (empty: the game's).
    explicit JobMenu(const std::vector<LevelCatalog::Entry>& jobs = {}, const Progress& p = {}, int world = 1)
        : list(kWorldLists[world - 1]) {
        // A profile past its first run, so the menu's first-run blocks leave the progress alone.
        if (p.levels || p.levels2) store.setInt(profile::isGameSetting, profile::kDone);
        if (p.levels3) store.setInt(profile::isWorld3, profile::kDone);
        if (p.levels) store.setInt(profile::gameLevels, *p.levels);
        if (p.levels2) store.setInt(profile::gameLevels2, *p.levels2);
        if (p.levels3) store.setInt(profile::gameLevels3, *p.levels3);
        if (!jobs.empty()) {
            catalog = LevelCatalog();
            for (const auto& e : jobs) catalog.add(e);
        }
        load(menuSceneText());
        frames(kFrame);
        get<Button>("/Canvas/StartBtn").click();
        get<Button>(list.card).click();
        frames(kFrame);
    }
    ~JobMenu() { runtime.createScene("teardown"); }
    std::string row(std::size_t i) const { return std::string(list.panel) + "/Box/Job" + std::to_string(i); }
    std::string text(const std::string& path) { return get<Text>(path).text(); }
    bool exists(const std::string& path) { return scene().findIncludingInactive(path) != nullptr; }
    Rect rect(const std::string& path) { return get<RectTransform>(path).canvasRect(); }

    WorldList list;
};

bool overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
bool inside(const Rect& r, const Rect& box) {
    return r.min.x >= box.min.x && r.max.x <= box.max.x && r.min.y >= box.min.y && r.max.y <= box.max.y;
}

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
    for (const Progress& p : {Progress{2, 1, std::nullopt}, Progress{2, std::nullopt, std::nullopt}}) {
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

    JobMenu h(jobs, {8, 1, std::nullopt});
    const Rect box = h.rect("/Canvas/JobPanel/Box");
    const Rect heading = h.rect("/Canvas/JobPanel/Box/Heading");
    const Rect close = h.rect("/Canvas/JobPanel/Box/Close");
    std::vector<Rect> rows;
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        const std::string row = h.row(static_cast<std::size_t>(n - 1));
        EXPECT_EQ(h.text(row + "/Unlocked/Name"), "Job " + std::to_string(n) + ": Run " + std::to_string(n));
        EXPECT_EQ(h.text(row + "/Unlocked/Reward"), "$" + std::to_string(n) + ",500");
        const Rect r = h.rect(row);
        EXPECT_TRUE(inside(r, box));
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

TEST(JobList, WorldsTwoAndThreeListAllThirteenJobsInsideTheBoxOpenedInOrderByTheirOwnProgress) {
    for (int world : {2, 3}) {
        SCOPED_TRACE("world " + std::to_string(world));
        const std::vector<LevelCatalog::Entry> jobs = [world] {
            MenuHarness h;
            return h.catalog.jobsOf(world);
        }();
        ASSERT_EQ(jobs.size(), 13u) << "the build list holds thirteen jobs of each world";
        // A first-run profile opens job 1 only; then the world's own count opens the jobs before it.
        for (const int open : {1, 5, 13}) {
            SCOPED_TRACE(std::to_string(open) + " open");
            Progress p;
            if (open > 1) (world == 2 ? p.levels2 : p.levels3) = open;
            // The other world's progress never opens this one's jobs.
            if (open > 1) (world == 2 ? p.levels3 : p.levels2) = 13 - open + 1;
            JobMenu h({}, p, world);
            ASSERT_TRUE(h.active(h.list.panel));
            EXPECT_FALSE(h.active("/Canvas/ModePanel"));
            const Rect box = h.rect(std::string(h.list.panel) + "/Box");
            const Rect heading = h.rect(std::string(h.list.panel) + "/Box/Heading");
            const Rect close = h.rect(std::string(h.list.panel) + "/Box/Close");
            std::vector<Rect> rows;
            for (std::size_t i = 0; i < jobs.size(); ++i) {
                SCOPED_TRACE(jobs[i].file);
                EXPECT_EQ(jobs[i].levelnum, static_cast<int>(i) + 1) << "numbered from 1 without a gap";
                const std::string name = JobList::rowName(jobs[i].levelnum, jobs[i].title);
                EXPECT_EQ(h.text(h.row(i) + "/Unlocked/Name"), name);
                EXPECT_EQ(h.text(h.row(i) + "/Locked/Name"), name);
                EXPECT_EQ(h.text(h.row(i) + "/Unlocked/Reward"), JobList::rewardText(jobs[i].reward));
                EXPECT_EQ(h.active((h.row(i) + "/Unlocked").c_str()), static_cast<int>(i) < open);
                EXPECT_EQ(h.active((h.row(i) + "/Locked").c_str()), static_cast<int>(i) >= open);
                const Rect r = h.rect(h.row(i));
                EXPECT_TRUE(inside(r, box));
                EXPECT_FALSE(overlap(r, heading));
                EXPECT_FALSE(overlap(r, close));
                for (const Rect& earlier : rows) EXPECT_FALSE(overlap(r, earlier));
                rows.push_back(r);
            }
            EXPECT_FALSE(h.exists(h.row(jobs.size()))) << "no row past the last job";
            for (const std::string& line : h.runtime.log().lines()) EXPECT_EQ(line.find("JobList"), std::string::npos) << line;

            // The last open row starts its own job's level.
            const std::size_t last = static_cast<std::size_t>(open - 1);
            h.get<Button>(h.row(last) + "/Unlocked").click();
            h.frames(1.1);  // the loading screen waits a second before it starts
            ASSERT_TRUE(h.loader().async);
            EXPECT_EQ(h.loader().async->buildIndex(), jobs[last].buildIndex);
        }
    }
}

TEST(JobList, NoListOfTheMenuOffersAJobThatIsComingSoon) {
    MenuHarness h;
    h.load(menuSceneText());
    h.frames(MenuHarness::kFrame);
    for (GameObject* root : h.runtime.scene()->roots())
        for (Text* text : root->getComponentsInChildren<Text>()) EXPECT_EQ(text->text().find("Coming soon"), std::string::npos)
            << text->gameObject().path();
    h.runtime.createScene("teardown");
}

TEST(JobList, RewardsAreWrittenWithDollarsAndThousandsCommas) {
    const std::pair<int, const char*> cases[] = {{0, "$0"}, {999, "$999"}, {1000, "$1,000"}, {12500, "$12,500"},
                                                 {1234567, "$1,234,567"}, {-800, "-$800"}};
    for (const auto& [value, shown] : cases) EXPECT_EQ(JobList::rewardText(value), shown) << value;
}

}  // namespace
}  // namespace bh::test
