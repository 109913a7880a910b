// Runs the real executable headless, as a player's machine would, and reads the profile after.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "game/profile/DefaultBlocks.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "tests/support/RunGame.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

using Result = test::GameRun;
using test::runGame;

// Each test gets a folder named after the process and the test, so runs side by side do not share
// a profile. Setting up only chooses the profile's path: the file appears when the game or the
// test itself writes it.
class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("backhaul-app-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier process with the same id could hold an old p.db, and a run
        // meant to be fresh would then resume from it.
        fs::remove_all(dir);
        fs::create_directories(dir);
        profile = dir / "p.db";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Copies what the game left into a map, which outlives the store opened here. It is called
    // after a run, when the game has exited and its writes are done.
    std::map<std::string, StoreValue> profileContents() {
        auto opened = SqliteStore::open(profile);
        std::map<std::string, StoreValue> m;
        for (auto& e : opened.store->entries()) m.emplace(e.key, e.value);
        return m;
    }
    // Eight seconds of game time, 480 frames of 1/60 s, leave room for the splash to end and the
    // next scene to load.
    Result play(const std::string& extra = "") {
        return runGame("--headless --fixed-dt --seconds 8 --profile " + profile.string() + " " + extra);
    }

    fs::path dir, profile;
};

TEST_F(HeadlessRun, AFreshProfileGoesFromTheSplashToTheMenuWithEveryFirstRunValueWritten) {
    Result r = play();
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("scene 0 Splash"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("scene 1 Menu"), std::string::npos) << r.output;
    // With nobody pressing anything the run has to stay on the menu.
    EXPECT_EQ(r.output.find("scene 2"), std::string::npos) << r.output;

    // The splash writes block A, the menu and its garage the other six.
    MemoryStore expected;
    // The expected values come from running the game's own default blocks into a memory store, so
    // a changed default needs no edit here. Only the expected keys are compared; further keys in
    // the profile do not fail the test.
    profile::runDefaultBlockA(expected);
    profile::runMenuDefaultBlocks(expected);
    profile::runGarageDefaultBlocks(expected);
    const std::map<std::string, StoreValue> stored = profileContents();
    for (const auto& e : expected.entries()) {
        SCOPED_TRACE(e.key);
        // A missing key has to stop the test here, since at() below would throw.
        ASSERT_TRUE(stored.contains(e.key));
        EXPECT_EQ(stored.at(e.key), e.value);
    }
}

TEST_F(HeadlessRun, ASavedCheckpointResumesItsLevelAndTheMenuNeverLoads) {
    {
        // The block ends the test's use of the profile before the game, another process, opens the
        // same file.
        auto opened = SqliteStore::open(profile);
        opened.store->setInt("checkpoint", 5);
        opened.store->setInt("SaveScene", 2);
    }
    Result r = play();
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("scene 2 W1Job1"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("scene 1"), std::string::npos) << r.output;
    // Resuming must leave the saved checkpoint as it was, not put a first-run value over it.
    EXPECT_EQ(std::get<std::int32_t>(profileContents().at("checkpoint")), 5);
}

TEST_F(HeadlessRun, ABrokenProfileIsMovedAsideAndTheGameStartsFresh) {
    {
        // The stream closes at the end of the block, so the whole text is on disk before the game
        // tries to read it.
        std::ofstream f(profile, std::ios::binary);
        f << "this is not a profile";
    }
    Result r = play();
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("could not be read"), std::string::npos) << r.output;
    // The store's own account is a line of the debug log, which the game prints as it comes.
    EXPECT_NE(r.output.find("the profile at " + profile.string() + " could not be read: "), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("scene 1 Menu"), std::string::npos) << r.output;
    int kept = 0;
    for (auto& e : fs::directory_iterator(dir)) {
        // The fresh start makes a new profile in the same folder, so only names with "broken" in
        // them count. There must be exactly one, with the old bytes unchanged.
        if (e.path().filename().string().find("broken") == std::string::npos) continue;
        std::ifstream f(e.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(f)), {});
        EXPECT_EQ(bytes, "this is not a profile");
        ++kept;
    }
    EXPECT_EQ(kept, 1);
}

TEST_F(HeadlessRun, AFixedStepRunLoadsItsScenesInTheSameFramesEveryTime) {
    // The logo shows for 3.6 s; the menu is built in the frames right after.
    for (int run = 0; run < 3; ++run) {
        // 4.2 s is 252 frames and 3.55 s is 213, three short of the 216 the logo takes. All passes
        // share one profile, so the first begins without a file and the later ones with stored
        // values.
        Result r = runGame("--headless --fixed-dt --seconds 4.2 --profile " + profile.string());
        EXPECT_NE(r.output.find("scene 1 Menu"), std::string::npos) << r.output;
        Result early = runGame("--headless --fixed-dt --seconds 3.55 --profile " + profile.string());
        EXPECT_EQ(early.output.find("scene 1 Menu"), std::string::npos) << early.output;
    }
}

TEST_F(HeadlessRun, StatsPrintTheFrameTimesAndThePresetAtExit) {
    Result r = runGame("--headless --fixed-dt --seconds 1 --stats --profile " + profile.string());
    EXPECT_EQ(r.status, 0);
    // 60 frames of 1/60 s reach one second, still on the splash, before the defaults are stored.
    EXPECT_NE(r.output.find("stats: 60 frames, graphics gameGraphic not stored (quality "), std::string::npos)
        << r.output;
    // Same profile, but five seconds reach the menu, by which time the default gameGraphic 2 is
    // stored and the report can name it.
    Result menu = runGame("--headless --fixed-dt --seconds 5 --stats --profile " + profile.string());
    EXPECT_NE(menu.output.find(" frames, graphics gameGraphic 2 (quality 2 Simple"), std::string::npos)
        << menu.output;
    EXPECT_NE(r.output.find("stats: wall ms median "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("stats: cpu ms median "), std::string::npos) << r.output;
    EXPECT_EQ(runGame("--headless --fixed-dt --seconds 1 --profile " + profile.string()).output.find("stats:"),
              std::string::npos);
}

TEST_F(HeadlessRun, ProfileCommandsEditTheSameFile) {
    // The value is set by one process and read by another, so it has to have reached the file.
    EXPECT_EQ(runGame("profile set PlayerMoney int 1234 --profile " + profile.string()).status, 0);
    Result get = runGame("profile get PlayerMoney --profile " + profile.string());
    EXPECT_EQ(get.status, 0);
    EXPECT_EQ(get.output, "1234\n");
    // Status 2 stands for refused arguments, apart from the 1 of a command that was understood but
    // failed.
    EXPECT_EQ(runGame("--bogus").status, 2);
}

TEST_F(HeadlessRun, AnIntegerFlagPastTheIntRangeStopsWithTheRangeBeforeAnythingRuns) {
    Result r = runGame("--headless --scene 1e10 --profile " + profile.string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("--scene needs a build index from 0 to 2147483647, not \"1e10\""), std::string::npos)
        << r.output;
    // The splash is the first scene a normal run reports, so its absence shows that the refusal
    // came before any scene loaded.
    EXPECT_EQ(r.output.find("scene 0"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace bh
