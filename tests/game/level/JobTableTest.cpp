// The table of jobs read from the game's content: every job once by world and number with the
// random job last, lengths to the target bay, the steepest grades of the road before it and the
// features a driver meets.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/level/JobTable.h"
#include "game/level/LevelDocument.h"
#include "platform/content/ContentReader.h"
#include "tests/game/GameRuntime.h"

namespace bh::test {
namespace {

// One shipped job and what its road must yield. The path is used three times below: to read the
// text, to name the file in errors and to trace a failing case.
struct Grades {
    const char* file;
    float climb;    // %
    // Positive although the road falls: 36 m down over 480 m is 36 / 480, so 7.5. Where a road has
    // no fall the value is 0, and the features then carry no descent at all.
    float descent;  // %
    const char* features;
};

TEST(JobTable, GradesAndFeaturesOfWorldOneJobsAreWhatTheirRoadsHold) {
    // Quarry Road falls 36 m over 480 m, Ridge Road rises 28 m over 400 m.
    const Grades cases[] = {
        {"levels/W1Job1.json", 0.0f, 0.0f, "delivery, tutorial"},
        {"levels/W1Job3.json", 0.0f, 7.5f, "pickup, 7.5 % descent, 2 roads"},
        {"levels/W1Job4.json", 7.0f, 7.0f, "delivery, oversized load, 7 % climb, 7 % descent, 2 roads"},
        {"levels/W1Job5.json", 7.0f, 7.0f, "pickup, storm, 7 % climb, 7 % descent, 3 roads"},
        {"levels/W1Job8.json", 7.5f, 7.0f, "delivery, 7.5 % climb, 7 % descent, 3 roads"},
        {"levels/RandomJob.json", 0.0f, 0.0f, "delivery, the quick job, 2 roads"},
    };
    GameRuntime h;
    ASSERT_EQ(h.content.open(), "");
    for (const Grades& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string text = h.content.readText(c.file);
        const LevelDocument level =
            LevelDocument::read(ContentReader::parse(c.file, text)["level"], c.file, h.content.documentFiles());
        // The tolerance is in points of percent, so 7 and 7.5 stay far apart while rounding in the
        // road's heights passes.
        EXPECT_NEAR(JobTable::steepestClimb(level), c.climb, 0.05f);
        EXPECT_NEAR(JobTable::steepestDescent(level), c.descent, 0.05f);
        EXPECT_EQ(JobTable::features(level), c.features);
    }
}

TEST(JobTable, ListsEveryJobOnceByWorldAndNumberWithTheRandomJobLastAndNoFreeRoam) {
    GameRuntime h;
    ASSERT_EQ(h.content.open(), "");
    const std::vector<JobTable::Row> rows = JobTable::read(h.content);
    ASSERT_EQ(rows.size(), 8u + 13u + 13u + 1u);
    std::vector<int> indices;
    // Stops before the last row, the random job, which is checked after the loop. Adding 1 to i
    // avoids size() - 1, which would wrap round on an empty table.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const JobTable::Row& r = rows[i];
        SCOPED_TRACE(r.buildIndex);
        EXPECT_FALSE(r.randomJob);
        if (i > 0) {
            const JobTable::Row& before = rows[i - 1];
            // Inside a world the number must rise by exactly one, so a gap or a repeat fails. From
            // job 8 of world 1 to job 1 of world 2 the first half decides.
            EXPECT_TRUE(before.world < r.world || (before.world == r.world && before.levelnum + 1 == r.levelnum));
        }
        EXPECT_GE(r.length, 1000.0f) << "every job drives a kilometre at least";
        EXPECT_FALSE(r.trailerKind.empty());
        for (int seen : indices) EXPECT_NE(seen, r.buildIndex);
        indices.push_back(r.buildIndex);
        EXPECT_NE(r.buildIndex, 10);
        EXPECT_LT(r.buildIndex, 39) << "free roam is no job";
    }
    const JobTable::Row& quick = rows.back();
    EXPECT_TRUE(quick.randomJob);
    EXPECT_EQ(quick.buildIndex, 22);
    EXPECT_EQ(quick.levelnum, 0);
    const std::string table = JobTable::markdown({quick});
    // Cuts the table at its first line break. Without one, find gives npos and the whole text is
    // compared, so the failure shows it.
    EXPECT_EQ(table.substr(0, table.find('\n')), "| world | job | scene | length | reward | bonus | trailer | features |");
    EXPECT_NE(table.find("| 1 | quick | 22 | 3.6 km | $12,000 | $2,500 | 4 reefer | delivery, the quick job, 2 roads |\n"),
              std::string::npos)
        << table;
}

}  // namespace
}  // namespace bh::test
