// The real executable plays the whole menu loop on a fresh profile: buys truck 1, paints it,
// drives job 1 of world 1 in it and comes back to the menu with the reward; and a broken script
// or a step that cannot be done ends the run with its status. Label e2e.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/profile/ProfileKeys.h"
#include "platform/store/SqliteStore.h"
#include "tests/game/autopilot/AutopilotOutput.h"
#include "tests/support/RunGame.h"
#include "tests/support/TempDir.h"

namespace bh::test {
namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

const fs::path kScript = fs::path(BACKHAUL_SOURCE_DIR) / "tests/game/autopilot/scripts/BuyPaintDrive.json";

// The prices the menu scene sells at, from the scene itself.
struct Prices {
    int truck1 = 0;
    int reward = 0;
    int bonus = 0;
};

Prices readPrices() {
    Prices p;
    std::ifstream menu(fs::path(BACKHAUL_SOURCE_DIR) / "content/scenes/Menu.json");
    const nlohmann::json scene = nlohmann::json::parse(menu);
    for (const auto& o : scene.at("objects"))
        for (const auto& c : o.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "GarageManager") p.truck1 = c["fields"]["TruckPrices"][1].get<int>();
    std::ifstream job(fs::path(BACKHAUL_SOURCE_DIR) / "content/levels/W1Job1.json");
    const nlohmann::json level = nlohmann::json::parse(job)["level"];
    p.reward = level.at("reward").get<int>();
    p.bonus = level.at("bonus").get<int>();
    return p;
}

TEST(MenuScript, AFreshProfileBuysAndPaintsTruck1DrivesJob1InItAndComesBackPaid) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a whole job is played by the release build";
#endif
    TempDir dir;
    const std::string profile = (dir / "profile.db").string();
    // The splash and the menu write a first player's profile; then money is added.
    const GameRun first = runGame("--headless --seconds 6 --fixed-dt --profile " + profile);
    ASSERT_EQ(first.status, 0) << first.output;
    const GameRun money = runGame("profile set PlayerMoney int 300000 --profile " + profile);
    ASSERT_EQ(money.status, 0) << money.output;

    const GameRun r = runGame("--headless --fixed-dt --autopilot --script " + kScript.string() + " --profile " + profile);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("script: step 1 waitScene 1 done"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("script: step 6 tap /Canvas/TruckInfo/PurchaseBtn done"), std::string::npos);
    EXPECT_NE(r.output.find("expectTruck template 1 paint 5 done"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("script: all steps done"), std::string::npos);
    const std::size_t level = r.output.find("scene 2 ");
    ASSERT_NE(level, std::string::npos);
    EXPECT_NE(r.output.find("scene 1 Menu", level), std::string::npos) << "continue leads back to the menu";
    EXPECT_NE(r.output.find("autopilot: job in scene 2 finished"), std::string::npos);

    const Prices p = readPrices();
    ASSERT_GT(p.truck1, 0) << "no TruckPrices in the menu scene";
    const int tolls = summaryNumber(r.output, "tolls paid");
    const int fuel = summaryNumber(r.output, "fuel paid");
    ASSERT_GE(tolls, 0) << r.output;
    ASSERT_GE(fuel, 0) << r.output;
    const int paint = 8000;  // the paint dialog's price
    auto store = std::move(SqliteStore::open(profile).store);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt(profile::PlayerMoney), 300000 - p.truck1 - paint - tolls - fuel + p.reward + p.bonus);
    EXPECT_EQ(summaryNumber(r.output, "money before"), 300000 - p.truck1 - paint);
    EXPECT_EQ(store->getInt(profile::CurrentTruckID), 1);
    EXPECT_EQ(store->getInt(profile::truck(1)), profile::kOwned);
    EXPECT_EQ(store->getInt(profile::truckColor(1)), 5);
    EXPECT_EQ(store->getInt(profile::truckColorBought(1, 5)), profile::kDone);
}

// The jobs of world 1 as the build list holds them, by their numbers: build index and level file.
struct WorldJob {
    int buildIndex = 0;
    int levelnum = 0;
};

std::vector<WorldJob> worldOneJobs() {
    std::ifstream f(fs::path(BACKHAUL_SOURCE_DIR) / "content/build.json");
    const nlohmann::json scenes = nlohmann::json::parse(f).at("scenes");
    std::vector<WorldJob> jobs;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (!scenes[i].is_string()) continue;
        std::ifstream file(fs::path(BACKHAUL_SOURCE_DIR) / "content" / scenes[i].get<std::string>());
        const nlohmann::json doc = nlohmann::json::parse(file);
        if (!doc.contains("level")) continue;
        const nlohmann::json& level = doc["level"];
        if (level.value("world", 1) != 1 || level.value("openWorld", false)) continue;
        jobs.push_back({static_cast<int>(i), level.at("levelnum").get<int>()});
    }
    std::sort(jobs.begin(), jobs.end(), [](const WorldJob& a, const WorldJob& b) { return a.levelnum < b.levelnum; });
    return jobs;
}

// Every dollar amount of one summary line, in the order the jobs printed them.
std::vector<int> summaryNumbers(const std::string& output, const std::string& label) {
    std::vector<int> out;
    const std::regex line("autopilot: " + label + " \\$(-?[0-9]+)");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator(); ++it)
        out.push_back(std::stoi((*it)[1]));
    return out;
}

TEST(MenuScript, AFirstRunPlayerTapsThroughEveryWorldOneJobInOrderAndIsPaidWhatTheSummariesSay) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "whole jobs are played by the release build";
#endif
    const std::vector<WorldJob> jobs = worldOneJobs();
    ASSERT_GE(jobs.size(), 2u);
    // The splash on a profile that does not exist yet, the menu, then each job from the list: the
    // tap waits for the job's unlocked look, so a job still locked fails the run.
    nlohmann::json steps = nlohmann::json::array({{{"waitScene", 1}, {"timeout", 60}}});
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(jobs[i].levelnum, static_cast<int>(i) + 1);
        steps.push_back({{"tap", "/Canvas/StartBtn"}});
        steps.push_back({{"tap", "/Canvas/ModePanel/Box/World1"}});
        steps.push_back({{"tap", "/Canvas/JobPanel/Box/Job" + std::to_string(i) + "/Unlocked"}});
        steps.push_back({{"waitScene", jobs[i].buildIndex}, {"timeout", 120}});
        steps.push_back({{"waitScene", 1}, {"timeout", 900}});
        // Each job opens the next (world 1 counts to eight at most).
        steps.push_back({{"expectKey", "gameLevels"}, {"int", std::min(jobs[i].levelnum + 1, 8)}});
    }
    TempDir dir;
    const fs::path script = dir / "world1.json";
    write(script, nlohmann::json{{"steps", steps}}.dump(1));
    const std::string profile = (dir / "profile.db").string();

    const GameRun r = runGame("--headless --fixed-dt --autopilot --script " + script.string() + " --profile " + profile);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("script: all steps done"), std::string::npos);
    std::size_t at = 0;
    for (const WorldJob& job : jobs) {
        at = r.output.find("autopilot: job in scene " + std::to_string(job.buildIndex) + " finished", at);
        ASSERT_NE(at, std::string::npos) << "job " << job.levelnum << " in order\n" << r.output;
    }

    const std::vector<int> before = summaryNumbers(r.output, "money before"), rewards = summaryNumbers(r.output, "reward"),
                           bonuses = summaryNumbers(r.output, "reward \\$-?[0-9]+, bonus"),
                           tolls = summaryNumbers(r.output, "tolls paid"), fuel = summaryNumbers(r.output, "fuel paid");
    ASSERT_EQ(before.size(), jobs.size());
    ASSERT_EQ(rewards.size(), jobs.size());
    ASSERT_EQ(bonuses.size(), jobs.size());
    ASSERT_EQ(tolls.size(), jobs.size());
    ASSERT_EQ(fuel.size(), jobs.size());
    long long expected = before.front();
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        EXPECT_EQ(before[i], expected) << "nothing is spent between the jobs";
        EXPECT_GT(rewards[i], 0);
        expected += rewards[i] + bonuses[i] - tolls[i] - fuel[i];
    }
    auto store = std::move(SqliteStore::open(profile).store);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt(profile::PlayerMoney), expected);
    EXPECT_EQ(store->getInt(profile::gameLevels), std::min(static_cast<int>(jobs.size()) + 1, 8));
    EXPECT_EQ(store->getInt(profile::checkpoint), 0);
}

TEST(MenuScript, ABrokenScriptStopsTheGameBeforeItStarts) {
    TempDir dir;
    const fs::path script = dir / "broken.json";
    write(script, R"({"steps": [{"tap": "/Canvas/StartBtn"}, {"press": "/Canvas/StartBtn"}]})");
    const GameRun r = runGame("--headless --fixed-dt --script " + script.string() + " --profile " +
                              (dir / "profile.db").string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find(script.string() + ": step 2: unknown step kind"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("scene 0"), std::string::npos) << "nothing should have started";
}

TEST(MenuScript, AStepThatFailsEndsTheRunWithStatus4) {
    TempDir dir;
    const fs::path script = dir / "closed.json";
    // The job list is a closed panel on the menu: its button cannot be tapped.
    write(script, R"({"steps": [{"waitScene": 1, "timeout": 60},
                                {"tap": "/Canvas/JobPanel/Box/Close", "timeout": 1}]})");
    const GameRun r = runGame("--headless --fixed-dt --script " + script.string() + " --profile " +
                              (dir / "profile.db").string());
    EXPECT_EQ(r.status, 4) << r.output;
    EXPECT_NE(r.output.find("script: failed at step 2: /Canvas/JobPanel/Box/Close is hidden (/Canvas/JobPanel is not "
                            "active)"),
              std::string::npos)
        << r.output;
}

// A file a player or a modder wrote, broken, under the real executable: the game either stops
// before it starts with the file's own message, or a load fails and the scene before keeps running.
struct BrokenFileRun {
    const char* name;
    // Writes the broken files under `dir` and returns the arguments after the common ones.
    std::function<std::string(const fs::path& dir)> setUp;
    int status;
    std::vector<std::string> says;
    std::vector<std::string> neverSays;
};

void PrintTo(const BrokenFileRun& b, std::ostream* os) { *os << b.name; }

// A copy of the game's content under `dir`, with `file` changed by `edit`.
fs::path contentWith(const fs::path& dir, const std::string& file, const std::function<std::string(std::string)>& edit) {
    const fs::path content = dir / "content";
    fs::copy(fs::path(BACKHAUL_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    std::ifstream in(content / file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    write(content / file, edit(text));
    return content;
}

std::string replacedOnce(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    return at == std::string::npos ? "(" + from + " not found)" : text.replace(at, from.size(), to);
}

class ABrokenFile : public ::testing::TestWithParam<BrokenFileRun> {};

TEST_P(ABrokenFile, EndsTheRunWithItsMessageOrFailsOnlyItsLoad) {
    const BrokenFileRun& b = GetParam();
    TempDir dir;
    // The player's own settings and profile stay inside the test's folder.
    const fs::path config = dir / "config";
    fs::create_directories(config / "backhaul");
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string restore = oldConfig ? oldConfig : "";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    const std::string args = b.setUp(dir.path());
    const GameRun r = runGame("--headless --fixed-dt --profile " + (dir / "profile.db").string() + " " + args);
    if (oldConfig) setenv("XDG_CONFIG_HOME", restore.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(r.status, b.status) << r.output.substr(0, 2000);
    for (const std::string& s : b.says) EXPECT_NE(r.output.find(s), std::string::npos) << "[" << s << "] in " << r.output.substr(0, 2000);
    for (const std::string& s : b.neverSays) EXPECT_EQ(r.output.find(s), std::string::npos) << "[" << s << "] in " << r.output.substr(0, 2000);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ABrokenFile,
    ::testing::Values(
        BrokenFileRun{"ScriptWithANumberPastADouble",
                      [](const fs::path& dir) {
                          write(dir / "s.json", R"({"steps": [{"wait": 1e400}]})");
                          return "--script " + (dir / "s.json").string();
                      },
                      1, {"s.json: line 1, column 21: steps[0].wait: the number 1e400 is too large"}, {"scene 0"}},
        BrokenFileRun{"ScriptNested100000Deep",
                      [](const fs::path& dir) {
                          write(dir / "s.json", "{\"steps\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
                          return "--script " + (dir / "s.json").string();
                      },
                      1, {"s.json: line 1, column 266: nested deeper than 256"}, {"scene 0"}},
        BrokenFileRun{"LevelWithItsRewardTwice",
                      [](const fs::path& dir) {
                          const fs::path c = contentWith(dir, "levels/W1Job1.json", [](std::string text) {
                              return replacedOnce(text, "\"reward\": 3000,", "\"reward\": 3000, \"reward\": 99999,");
                          });
                          return "--scene 2 --content " + c.string();
                      },
                      1, {"levels/W1Job1.json: line 5, column", "level.reward: the key is given twice"}, {"scene 2"}},
        BrokenFileRun{"TruckOfNegativeMass",
                      [](const fs::path& dir) {
                          const fs::path c = contentWith(dir, "templates/trucks/Truck0.json", [](std::string text) {
                              return replacedOnce(text, "\"mass\": 7000", "\"mass\": -7000");
                          });
                          return "--scene 2 --content " + c.string();
                      },
                      1, {"templates/trucks/Truck0.json: /Truck0: RigidBody.mass: -7000 is outside 1..1000000"}, {"scene 2"}},
        BrokenFileRun{"BuildListLeavingTheContentFolder",
                      [](const fs::path& dir) {
                          const fs::path c = contentWith(dir, "build.json", [](std::string text) {
                              return replacedOnce(text, "\"scenes/Splash.json\"", "\"../Splash.json\"");
                          });
                          fs::copy_file(c / "scenes/Splash.json", dir / "Splash.json");
                          return "--content " + c.string();
                      },
                      1, {"build.json: scenes[0]: \"../Splash.json\" leaves the content folder"}, {"scene 0"}},
        BrokenFileRun{"MenuWithANumberPastADoubleLeavesTheSplashRunning",
                      [](const fs::path& dir) {
                          const fs::path c = contentWith(dir, "scenes/Menu.json", [](std::string text) {
                              return replacedOnce(text, "\"objects\"", "\"huge\": 1e400, \"objects\"");
                          });
                          return "--seconds 6 --content " + c.string();
                      },
                      0, {"scene 0 Splash", "scenes/Menu.json: line", "huge: the number 1e400 is too large"}, {"scene 1"}},
        BrokenFileRun{"SettingsWithANumberPastADoubleKeepTheDefaultThere",
                      [](const fs::path& dir) {
                          write(dir / "config/backhaul/settings.json", R"({"ads": {"simulation": {"seed": 1e400}}})");
                          return std::string("--seconds 1");
                      },
                      0, {"settings.json has a setting the game cannot use: \"ads.simulation.seed\": the number 1e400 is too large",
                          "scene 0 Splash"}, {}}),
    [](const ::testing::TestParamInfo<BrokenFileRun>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace bh::test
