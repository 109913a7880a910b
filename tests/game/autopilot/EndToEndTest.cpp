// The real executable plays the real jobs headless with the computer player, on a profile of
// its own, as CI runs it; then the profile and the analytics store are read back. One run is
// killed after its first save point and the game is started again from the splash. Label e2e.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "game/level/GameManager.h"
#include "game/level/PlayerSpawner.h"
#include "game/profile/DefaultBlocks.h"
#include "game/profile/ProfileKeys.h"
#include "platform/core/Euler.h"
#include "platform/services/Analytics.h"
#include "platform/store/SqliteStore.h"
#include "tests/game/GameRuntime.h"
#include "tests/game/autopilot/AutopilotOutput.h"
#include "tests/support/RunGame.h"
#include "tests/support/TempDir.h"

namespace bh::test {
namespace {

namespace fs = std::filesystem;

// The job's scene values, from its level file.
struct Job {
    int levelnum = 0;
    int reward = 0;
    int bonus = 0;
    int world = 1;
};

Job readJob(const char* file) {
    std::ifstream f(fs::path(BACKHAUL_SOURCE_DIR) / "content/levels" / file);
    const nlohmann::json level = nlohmann::json::parse(f)["level"];
    return Job{level.at("levelnum").get<int>(), level.at("reward").get<int>(), level.at("bonus").get<int>(),
               level.value("world", 1)};
}

int countOf(const std::string& text, const std::string& line) {
    int n = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
    return n;
}

std::unique_ptr<KeyValueStore> openProfile(const fs::path& p) { return std::move(SqliteStore::open(p).store); }

std::vector<AnalyticsEvent> storedEvents(const fs::path& profile) {
    ManualClock clock;
    Runtime runtime(clock);
    Analytics analytics(runtime, Analytics::fileBeside(profile));
    return analytics.storedEvents();
}

// A profile a player who has driven before would have: money and a full tank.
// A player's profile after the first visit to the menu and the garage, with money and fuel set.
void seasonedProfile(const fs::path& p, float fuel) {
    auto store = openProfile(p);
    profile::runDefaultBlockA(*store);
    profile::runMenuDefaultBlocks(*store);
    profile::runGarageDefaultBlocks(*store);
    store->setInt(profile::PlayerMoney, 20000);
    store->setFloat(profile::truckFuel(0), fuel);
}

// Degrees between two headings, whichever way round is shorter.
float headingGap(float a, float b) {
    const float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

class AutopilotEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        // A sanitized game plays a job in about ten minutes; the release suite plays them, and the
        // computer player's own tests run sanitized on the small fixture job.
        GTEST_SKIP() << "whole jobs are played by the release build";
#endif
    }

    TempDir dir;
    fs::path profilePath = dir / "profile.db";
};

// One job each, so that ctest runs them side by side.
struct JobRun {
    int scene;
    const char* file;
    float fuel;  // litres stored for the truck
    bool fills;  // so few that the autopilot must stop at the pump
    int layout = 0;  // the stored control layout it steers with: 0 the wheel, 1 the buttons, 2 tilt
    int graphic = 0;  // a "gameGraphic" to store (3: ultra, 16 traffic cars); 0 keeps the default
};

// The summary's count of traffic cars the rig knocked off their lanes; −1 when it is missing.
int trafficHits(const std::string& output) {
    std::smatch m;
    if (!std::regex_search(output, m, std::regex("autopilot: traffic hits ([0-9]+)"))) return -1;
    return std::stoi(m[1]);
}

void PrintTo(const JobRun& r, std::ostream* os) { *os << r.file << " with " << r.fuel << " l, layout " << r.layout; }

class AutopilotFinishesAJob : public AutopilotEndToEnd, public ::testing::WithParamInterface<JobRun> {};

TEST_P(AutopilotFinishesAJob, AndTheProfilePaysWhatTheSummarySays) {
    const JobRun& c = GetParam();
    const Job job = readJob(c.file);
    seasonedProfile(profilePath, c.fuel);
    openProfile(profilePath)->setInt(profile::gameController, c.layout);
    if (c.graphic != 0) openProfile(profilePath)->setInt(profile::gameGraphic, c.graphic);
    // Each world unlocks its jobs in a key of its own, up to its last job.
    const std::string_view levelsKey = job.world == 2   ? profile::gameLevels2
                                       : job.world == 3 ? profile::gameLevels3
                                                        : profile::gameLevels;
    const int lastJob = job.world == 1 ? 8 : 13;
    const int levelsBefore = openProfile(profilePath)->getInt(levelsKey);
    const int worldOneBefore = openProfile(profilePath)->getInt(profile::gameLevels);

    const GameRun r = runGame("--headless --autopilot --fixed-dt --scene " + std::to_string(c.scene) + " --profile " +
                           profilePath.string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("finished"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("scene 1 Menu"), std::string::npos) << "continue leads back to the menu";
    EXPECT_EQ(trafficHits(r.output), 0) << "the rig never touches a traffic car\n" << r.output;

    const int tolls = 500 * countOf(r.output, "toll enter");
    const int fuel = summaryNumber(r.output, "fuel paid");
    EXPECT_GT(tolls, 0);
    EXPECT_EQ(summaryNumber(r.output, "tolls paid"), tolls);
    if (c.fills) {
        EXPECT_GT(fuel, 0) << r.output;
        EXPECT_EQ(fuel % 40, 0);
    } else {
        EXPECT_EQ(fuel, 0) << r.output;
    }
    auto store = openProfile(profilePath);
    EXPECT_EQ(store->getInt(profile::PlayerMoney), 20000 - tolls - fuel + job.reward + job.bonus);
    EXPECT_EQ(summaryNumber(r.output, "money before"), 20000);
    EXPECT_EQ(store->getInt(profile::checkpoint), 0);
    // The last job of a world has no next job to unlock; a later world's job leaves world 1's alone.
    EXPECT_EQ(store->getInt(levelsKey), job.levelnum < lastJob ? std::max(levelsBefore, job.levelnum + 1) : levelsBefore);
    if (job.world != 1) {
        EXPECT_EQ(store->getInt(profile::gameLevels), worldOneBefore);
    }
    if (c.fills) {
        EXPECT_GT(store->getFloat(profile::truckFuel(0)), 90.0f);
    }

    int completed = 0;
    for (const AnalyticsEvent& e : storedEvents(profilePath))
        if (e.name == "Level Complete") {
            ++completed;
            ASSERT_TRUE(e.parameter);
            EXPECT_EQ(e.parameter->name, "Parked Successfully");
            EXPECT_EQ(e.parameter->value, job.levelnum);
        }
    EXPECT_EQ(completed, 1);
}

std::vector<JobRun> jobRuns() {
    std::vector<JobRun> runs;
    for (int layout : {0, 1, 2})
        for (JobRun r : {JobRun{2, "W1Job1.json", 100.0f, false}, JobRun{3, "W1Job2.json", 100.0f, false},
                         JobRun{3, "W1Job2.json", 6.0f, true}}) {
            r.layout = layout;
            runs.push_back(r);
        }
    // The most traffic there is: 16 cars on the road.
    for (JobRun r : {JobRun{2, "W1Job1.json", 100.0f, false}, JobRun{3, "W1Job2.json", 100.0f, false}}) {
        r.graphic = 3;
        runs.push_back(r);
    }
    // Jobs 3 to 8 cross the world's hills and junctions; one layout each keeps the run short.
    static const char* const later[] = {"W1Job3.json", "W1Job4.json", "W1Job5.json", "W1Job6.json", "W1Job7.json", "W1Job8.json"};
    for (int n = 0; n < 6; ++n) runs.push_back(JobRun{4 + n, later[n], 100.0f, false});
    // World 2's thirteen jobs on its own map, 1 to 10 at 12 to 21 and 11 to 13 after index 22.
    static const char* const world2[] = {"W2Job1.json", "W2Job2.json",  "W2Job3.json",  "W2Job4.json", "W2Job5.json",
                                         "W2Job6.json", "W2Job7.json",  "W2Job8.json",  "W2Job9.json", "W2Job10.json",
                                         "W2Job11.json", "W2Job12.json", "W2Job13.json"};
    for (int n = 1; n <= 13; ++n) runs.push_back(JobRun{n <= 10 ? 11 + n : 12 + n, world2[n - 1], 100.0f, false});
    // World 3's thirteen, over its passes, through its snow and storms, at build indices 26 to 38.
    static const char* const world3[] = {"W3Job1.json", "W3Job2.json", "W3Job3.json", "W3Job4.json", "W3Job5.json",
                                         "W3Job6.json", "W3Job7.json", "W3Job8.json", "W3Job9.json", "W3Job10.json",
                                         "W3Job11.json", "W3Job12.json", "W3Job13.json"};
    for (int n = 0; n < 13; ++n) runs.push_back(JobRun{26 + n, world3[n], 100.0f, false});
    return runs;
}

std::string jobRunName(const ::testing::TestParamInfo<JobRun>& info) {
    static const char* const layouts[] = {"Wheel", "Buttons", "Tilt"};
    const std::string file = info.param.file;
    return file.substr(0, file.find('.')) + (info.param.fills ? "LowFuel" : "FullTank") + layouts[info.param.layout] +
           (info.param.graphic == 3 ? "Ultra" : "");
}

INSTANTIATE_TEST_SUITE_P(Jobs, AutopilotFinishesAJob, ::testing::ValuesIn(jobRuns()), jobRunName);

TEST(AutopilotRun, GivesUpWithANonZeroStatusWhenThereIsNoJob) {
    TempDir dir;
    const GameRun r = runGame("--headless --autopilot --fixed-dt --profile " + (dir / "profile.db").string());
    EXPECT_EQ(r.status, 3) << r.output;
    EXPECT_NE(r.output.find("no job to drive"), std::string::npos) << r.output;
}

// The build index of a file in the game's build list, or -1.
int buildIndexOf(const std::string& file) {
    std::ifstream f(fs::path(BACKHAUL_SOURCE_DIR) / "content/build.json");
    const nlohmann::json scenes = nlohmann::json::parse(f).at("scenes");
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].is_string() && scenes[i].get<std::string>() == file) return static_cast<int>(i);
    return -1;
}

TEST(AutopilotRun, SaysASceneWithoutAJobHasNothingToDriveAndGivesUp) {
    TempDir dir;
    const int track = buildIndexOf("scenes/TestTrack.json");
    ASSERT_GT(track, 1);
    const GameRun r = runGame("--headless --autopilot --fixed-dt --scene " + std::to_string(track) + " --profile " +
                              (dir / "profile.db").string());
    EXPECT_EQ(r.status, 3) << r.output;
    EXPECT_NE(r.output.find("autopilot: scene " + std::to_string(track) + " (TestTrack) has no job to drive"),
              std::string::npos)
        << r.output;
}

TEST_F(AutopilotEndToEnd, ToursFreeRoamRoundItsRoadThroughItsTollsAndGoesHomeWithoutAReward) {
    // World 1's loop, world 2's road from the wash up to the mine, and world 3's from the harbour
    // over Storm Ridge to the ferry.
    for (const char* file : {"levels/W1FreeRoam.json", "levels/W2FreeRoam.json", "levels/W3FreeRoam.json"}) {
        SCOPED_TRACE(file);
        const int roam = buildIndexOf(file);
        ASSERT_GT(roam, 1);
        const fs::path roamProfile = dir / (fs::path(file).stem().string() + ".db");
        seasonedProfile(roamProfile, 100.0f);
        const GameRun r = runGame("--headless --autopilot --fixed-dt --scene " + std::to_string(roam) + " --profile " +
                                  roamProfile.string());
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("autopilot: tour in scene " + std::to_string(roam) + " finished"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("autopilot: pressing Home"), std::string::npos);
        EXPECT_NE(r.output.find("scene 1 Menu"), std::string::npos) << "Home leads back to the menu";
        const int tolls = 500 * countOf(r.output, "toll enter");
        EXPECT_GE(tolls, 1000) << "the road has two toll plazas";
        EXPECT_EQ(summaryNumber(r.output, "tolls paid"), tolls);
        const int fuel = summaryNumber(r.output, "fuel paid");
        ASSERT_GE(fuel, 0);
        EXPECT_EQ(summaryNumber(r.output, "reward"), 0);
        auto store = openProfile(roamProfile);
        EXPECT_EQ(store->getInt(profile::PlayerMoney), 20000 - tolls - fuel);
        EXPECT_EQ(store->getInt(profile::gameLevels), 1) << "free roam unlocks nothing";
        EXPECT_EQ(store->getInt(profile::gameLevels2), 1);
        EXPECT_EQ(store->getInt(profile::gameLevels3), 1);
        EXPECT_EQ(store->getInt(profile::checkpoint), 0);
        for (const AnalyticsEvent& e : storedEvents(roamProfile)) EXPECT_NE(e.name, "Level Complete");
    }
}

// The profile as another process sees it while the game writes it.
std::optional<int> peekInt(const fs::path& p, const char* key) {
    sqlite3* db = nullptr;
    std::optional<int> value;
    if (sqlite3_open_v2(p.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 200);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM profile WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(st) == SQLITE_ROW) value = sqlite3_column_int(st, 0);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}

// Where the spawner of a level resumed from the splash put the truck and the trailer, before
// any physics step moved them.
struct Resumed {
    bool found = false;
    glm::vec3 truckAt{0.0f}, trailerAt{0.0f};
    glm::quat truckTurn{1, 0, 0, 0}, trailerTurn{1, 0, 0, 0};
    float spawnY = 0.0f;
};

Resumed resumeFromSplash(KeyValueStore& profileStore) {
    Resumed out;
    GameRuntime game;
    game.runtime.services().provide<KeyValueStore>(profileStore);
    if (!game.content.open().empty()) return out;
    game.runtime.setSceneSource(&game.content);
    game.runtime.onSceneSwitched([&out](Scene& s) {
        GameObject* spawnerObject = s.findIncludingInactive("/Spawner");
        auto* spawner = spawnerObject ? spawnerObject->getComponent<PlayerSpawner>() : nullptr;
        if (!spawner || !spawner->GetSpawnedTruck() || !spawner->Trailer) return;
        out.found = true;
        out.truckAt = spawner->GetSpawnedTruck()->transform().position();
        out.truckTurn = spawner->GetSpawnedTruck()->transform().rotation();
        out.trailerAt = spawner->Trailer->transform().position();
        out.trailerTurn = spawner->Trailer->transform().rotation();
        out.spawnY = spawner->TrailerSpawnY;
    });
    if (!game.runtime.loadSceneNow(0).empty()) return out;
    // The level is read on a loading thread: frames go on until it is there, on a busy machine too.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!out.found && std::chrono::steady_clock::now() < deadline) {
        game.frame(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return out;
}

TEST_F(AutopilotEndToEnd, AJobKilledAfterASavePointResumesThereFromTheSplash) {
    seasonedProfile(profilePath, 100.0f);
    const std::string log = (dir / "run.log").string();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(out, 2);
        execl(BACKHAUL_EXE, BACKHAUL_EXE, "--headless", "--autopilot", "--fixed-dt", "--scene", "3", "--profile",
              profilePath.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The first save point stores the checkpoint; the job is killed right then.
    bool saved = false;
    int status = 0;
    for (int i = 0; i < 6000 && !saved; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        saved = peekInt(profilePath, "checkpoint") == 5;
        if (waitpid(pid, &status, WNOHANG) == pid) break;  // it ended on its own: no kill to test
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    ASSERT_TRUE(saved) << readFile(log);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = openProfile(profilePath);
    ASSERT_EQ(store->getInt(profile::checkpoint), 5);
    EXPECT_EQ(store->getInt(profile::SaveScene), 3);
    const glm::vec3 checkpoint(store->getFloat(profile::LastchkX), store->getFloat(profile::LastchkY),
                               store->getFloat(profile::LastchkZ));
    const float heading = store->getFloat(profile::LastchkRotY);

    // Started again from the splash, with the same profile.
    const Resumed resumed = resumeFromSplash(*store);
    ASSERT_TRUE(resumed.found) << "the splash did not resume scene 3";
    EXPECT_NEAR(glm::length(resumed.truckAt - checkpoint), 0.0f, 1e-3f);
    EXPECT_LT(headingGap(eulerFromQuat(resumed.truckTurn).y, heading), 0.01f);
    EXPECT_NEAR(glm::length(resumed.trailerAt - PlayerSpawner::trailerPlacement(checkpoint, heading, resumed.spawnY)),
                0.0f, 1e-3f);
    EXPECT_LT(headingGap(eulerFromQuat(resumed.trailerTurn).y, heading), 0.01f);

    // And the computer player takes the resumed job from there to the end.
    store.reset();
    const GameRun r = runGame("--headless --autopilot --fixed-dt --profile " + profilePath.string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("scene 0 Splash"), std::string::npos);
    EXPECT_NE(r.output.find("job in scene 3 finished"), std::string::npos) << r.output;
    EXPECT_EQ(openProfile(profilePath)->getInt(profile::checkpoint), 0);
}

}  // namespace
}  // namespace bh::test
