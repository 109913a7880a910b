/*
 * Checks how frame times become the figures and the text of the stats report. Times go in as
 * seconds, wall first and CPU second, and come out as milliseconds. The ranking is tested on plain
 * lists through the static figures(), the rest through a FrameStats that is filled and then asked
 * for its report. Lines on drawing and on first frames appear only once something was recorded for
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FrameStats.h"

namespace bh::app {
namespace {

TEST(FrameStats, FiguresAreNearestRankOverTheSortedFrames) {
    struct Case {
        std::vector<double> seconds;
        double median, p99, max;  // ms
    };
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i) hundred.push_back(i / 1000.0);  // 1 … 100 ms, out of order
    // Each of 1 to 100 ms is now there twice, plus one frame of 500 ms. Of 201 sorted frames the
    // median is the 101st, 51 ms, and the 99th percentile the 199th, 100 ms.
    std::vector<double> twoHundred = hundred;
    twoHundred.insert(twoHundred.end(), hundred.begin(), hundred.end());
    twoHundred.push_back(0.5);
    const Case cases[] = {
        {{}, 0, 0, 0},
        {{0.016}, 16, 16, 16},
        {{0.010, 0.030, 0.020}, 20, 30, 30},
        {hundred, 50, 99, 100},
        // One long frame in 201 is past the 99th percentile but is the maximum.
        {twoHundred, 51, 100, 500},
    };
    for (const Case& c : cases) {
        const FrameStats::Figures f = FrameStats::figures(c.seconds);
        SCOPED_TRACE(std::to_string(c.seconds.size()) + " frames");
        EXPECT_NEAR(f.median, c.median, 1e-9);
        EXPECT_NEAR(f.p99, c.p99, 1e-9);
        EXPECT_NEAR(f.max, c.max, 1e-9);
    }
}

TEST(FrameStats, TheReportCountsTheFramesAndGivesWallAndCpuApart) {
    FrameStats s;
    s.add(0.020, 0.005);
    s.add(0.010, 0.004);
    s.add(0.030, 0.006);
    EXPECT_EQ(s.report("gameGraphic 2"),
              "stats: 3 frames, graphics gameGraphic 2\n"
              "stats: wall ms median 20.000 p99 30.000 max 30.000\n"
              "stats: cpu ms median 5.000 p99 6.000 max 6.000\n");
}

TEST(FrameStats, TheDrawnLineGivesTheMiddleAndLargestFrameOfThoseThatDrewSomething) {
    FrameStats s;
    s.add(0.020, 0.005);
    s.addDrawn(0, 0);  // a loading frame: nothing on screen, left out
    // Nearest rank over these four takes the second smallest, 5000 triangles and 50 calls, and not
    // the mean of the two in the middle.
    for (long long t : {9000LL, 1000LL, 5000LL, 7000LL}) s.addDrawn(t, static_cast<int>(t / 100));
    const std::string report = s.report("gameGraphic 2");
    EXPECT_NE(report.find("stats: drawn triangles median 5000 max 9000, draw calls median 50 max 90\n"), std::string::npos)
        << report;
}

TEST(FrameStats, TheReportNamesTheFirstFrameOfEachSceneAfterTheFigures) {
    FrameStats s;
    // The mark goes to the frame added last, so it must follow that frame's add().
    s.markFirstFrame(0);  // nothing counted yet: nothing to name
    s.add(0.120, 0.100);
    s.markFirstFrame(1);
    s.add(0.010, 0.004);
    s.add(0.150, 0.090);
    s.markFirstFrame(3);
    // Wall and CPU are sorted separately: the median 120 ms comes from the first frame, the median
    // 90 ms from the third.
    EXPECT_EQ(s.report("gameGraphic 2"),
              "stats: 3 frames, graphics gameGraphic 2\n"
              "stats: wall ms median 120.000 p99 150.000 max 150.000\n"
              "stats: cpu ms median 90.000 p99 100.000 max 100.000\n"
              "stats: first frame of scene 1: wall ms 120.000\n"
              "stats: first frame of scene 3: wall ms 150.000\n");
}

}  // namespace
}  // namespace bh::app
