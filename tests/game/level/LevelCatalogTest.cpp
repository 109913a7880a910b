// The catalog of the build list's levels: which files are jobs of which world, under which title
// and reward, at which build index; scene files, free indices, free roam, the random job and other
// worlds apart.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "game/level/LevelCatalog.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/DebugLog.h"
#include "tests/support/TempDir.h"

namespace bh::test {
namespace {

// The folders come first because an ofstream does not create them. The stream is a temporary that
// closes at the end of its statement, so the text is on disk before the catalog reads it.
void put(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(LevelCatalog, ListsEachWorldsJobsByNumberWithTheirTitlesAndBuildIndices) {
    TempDir dir;
    // The place in this list is the build index, counted from 0 with the null included: B is 1, A
    // is 3, Quick is 7. B stands before A so that sorting by job number differs from the order of
    // the list.
    put(dir / "build.json", R"({"scenes": ["scenes/Splash.json", "levels/B.json", null, "levels/A.json",
                                           "levels/Roam.json", "levels/Other.json", "levels/Broken.json",
                                           "levels/Quick.json"]})");
    put(dir / "scenes/Splash.json", R"({"objects": []})");
    put(dir / "levels/A.json", R"({"level": {"levelnum": 1, "title": "Short haul", "reward": 2500, "bonus": 400}})");
    put(dir / "levels/B.json", R"({"level": {"levelnum": 2, "reward": 4000, "bonus": 750, "pickup": true}})");
    // Shares world 1 and number 1 with A, so counting free roam as a job would give three entries.
    put(dir / "levels/Roam.json", R"({"level": {"levelnum": 1, "openWorld": true, "reward": 0, "bonus": 0}})");
    put(dir / "levels/Other.json", R"({"level": {"world": 2, "levelnum": 1, "reward": 9000, "bonus": 0}})");
    // Cut off in the middle of the JSON. Reading must carry on past it, since Quick comes after it
    // in the list.
    put(dir / "levels/Broken.json", R"({"level": )");
    put(dir / "levels/Quick.json", R"({"level": {"randomJob": true, "reward": 5000, "bonus": 100}})");
    ComponentRegistry registry;
    ContentLibrary content(registry, dir.path());
    ASSERT_EQ(content.open(), "");
    DebugLog log;
    const LevelCatalog catalog = LevelCatalog::read(content, &log);

    const auto jobs = catalog.jobsOf(1);
    ASSERT_EQ(jobs.size(), 2u) << "the splash, the free index, free roam, the random job and world 2 are no world-1 jobs";
    // Job 1 comes first although its index, 3, is higher than job 2's index, 1.
    EXPECT_EQ(jobs[0].buildIndex, 3);
    EXPECT_EQ(jobs[0].levelnum, 1);
    EXPECT_EQ(jobs[0].title, "Short haul");
    EXPECT_EQ(jobs[0].reward, 2500);
    EXPECT_EQ(jobs[0].bonus, 400);
    EXPECT_EQ(jobs[1].buildIndex, 1);
    EXPECT_EQ(jobs[1].title, "Pickup") << "untitled: by its kind";
    ASSERT_EQ(catalog.jobsOf(2).size(), 1u);
    EXPECT_EQ(catalog.jobsOf(2)[0].buildIndex, 5);
    EXPECT_TRUE(catalog.jobsOf(3).empty());
    const LevelCatalog::Entry& quick = catalog.entries().back();
    EXPECT_EQ(quick.buildIndex, 7);
    EXPECT_TRUE(quick.randomJob);
    EXPECT_EQ(quick.levelnum, 0) << "numbered 0: it opens no job";
    // The wording and the place of the log line are left open; one line holding the path is
    // enough.
    bool named = false;
    for (const std::string& line : log.lines()) named = named || line.find("levels/Broken.json") != std::string::npos;
    EXPECT_TRUE(named) << "the unreadable file is named";
}

}  // namespace
}  // namespace bh::test
