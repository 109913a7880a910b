// The real executable plays the whole menu loop on a fresh profile: buys truck 1, paints it,
// drives job 1 of world 1 in it and comes back to the menu with the reward; plays every job of
// each world from its job list in order, the random job and the quick-job card; and a broken
// script or a step that cannot be done ends the run with its status. Label e2e.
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
#include <string_view>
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

// A job of the build list: its build index, world and number, reward and bonus.
struct WorldJob {
    int buildIndex = 0;
    int levelnum = 0;
    int reward = 0;
    int bonus = 0;
};

nlohmann::json readJson(const fs::path& file) {
    std::ifstream f(file);
    return nlohmann::json::parse(f);
}

// The jobs of a world's job list as the build list holds them, by their numbers; free roam and
// the random job are in no list.
std::vector<WorldJob> worldJobs(int world) {
    const nlohmann::json scenes = readJson(fs::path(BACKHAUL_SOURCE_DIR) / "content/build.json").at("scenes");
    std::vector<WorldJob> jobs;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (!scenes[i].is_string()) continue;
        const nlohmann::json doc = readJson(fs::path(BACKHAUL_SOURCE_DIR) / "content" / scenes[i].get<std::string>());
        if (!doc.contains("level")) continue;
        const nlohmann::json& level = doc["level"];
        if (level.value("world", 1) != world || level.value("openWorld", false) || level.value("randomJob", false)) continue;
        jobs.push_back({static_cast<int>(i), level.at("levelnum").get<int>(), level.at("reward").get<int>(),
                        level.at("bonus").get<int>()});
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

// What the summaries of a run say the jobs paid and cost, in the order they were played.
struct Summaries {
    std::vector<int> before, rewards, bonuses, tolls, fuel;

    explicit Summaries(const std::string& output)
        : before(summaryNumbers(output, "money before")), rewards(summaryNumbers(output, "reward")),
          bonuses(summaryNumbers(output, "reward \\$-?[0-9]+, bonus")), tolls(summaryNumbers(output, "tolls paid")),
          fuel(summaryNumbers(output, "fuel paid")) {}

    // The balance after the jobs, from the first job's starting balance; each job starts with
    // what the one before left.
    long long moneyAfter(std::size_t jobs) const {
        EXPECT_EQ(before.size(), jobs);
        EXPECT_EQ(rewards.size(), jobs);
        EXPECT_EQ(bonuses.size(), jobs);
        EXPECT_EQ(tolls.size(), jobs);
        EXPECT_EQ(fuel.size(), jobs);
        if (before.size() != jobs || rewards.size() != jobs || bonuses.size() != jobs || tolls.size() != jobs ||
            fuel.size() != jobs || jobs == 0)
            return -1;
        long long expected = before.front();
        for (std::size_t i = 0; i < jobs; ++i) {
            EXPECT_EQ(before[i], expected) << "nothing is spent between the jobs";
            EXPECT_GT(rewards[i], 0);
            expected += rewards[i] + bonuses[i] - tolls[i] - fuel[i];
        }
        return expected;
    }
};

// Each world's card in the mode chooser, its job list and the profile key of its progress.
struct World {
    int number;
    const char* card;
    const char* list;
    std::string_view key;
    int limit;  // how far the progress goes
};
const World kWorlds[] = {{1, "/Canvas/ModePanel/Box/World1", "/Canvas/JobPanel", profile::gameLevels, 8},
                         {2, "/Canvas/ModePanel/Box/World2", "/Canvas/World2Panel", profile::gameLevels2, 13},
                         {3, "/Canvas/ModePanel/Box/World3", "/Canvas/World3Panel", profile::gameLevels3, 13}};

// From a profile that does not exist yet, a scripted player starts each job of `world` from its
// job list in turn; the computer player finishes it, and back in the menu the next one is open.
// The profile's money must come to what the summaries say.
void playEveryJobFromTheList(const World& world) {
    const std::vector<WorldJob> jobs = worldJobs(world.number);
    ASSERT_GE(jobs.size(), 2u);
    // The splash on a profile that does not exist yet, the menu, then each job from the list: the
    // tap waits for the job's unlocked look, so a job still locked fails the run.
    nlohmann::json steps = nlohmann::json::array({{{"waitScene", 1}, {"timeout", 60}}});
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(jobs[i].levelnum, static_cast<int>(i) + 1);
        steps.push_back({{"tap", "/Canvas/StartBtn"}});
        steps.push_back({{"tap", world.card}});
        steps.push_back({{"tap", std::string(world.list) + "/Box/Job" + std::to_string(i) + "/Unlocked"}});
        steps.push_back({{"waitScene", jobs[i].buildIndex}, {"timeout", 120}});
        steps.push_back({{"waitScene", 1}, {"timeout", 900}});
        // Each job opens the next, up to the world's limit.
        steps.push_back({{"expectKey", std::string(world.key)}, {"int", std::min(jobs[i].levelnum + 1, world.limit)}});
    }
    TempDir dir;
    const fs::path script = dir / ("world" + std::to_string(world.number) + ".json");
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
    const Summaries paid(r.output);
    for (std::size_t i = 0; i < jobs.size() && i < paid.rewards.size(); ++i) EXPECT_EQ(paid.rewards[i], jobs[i].reward) << i;
    const long long expected = paid.moneyAfter(jobs.size());

    auto store = std::move(SqliteStore::open(profile).store);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt(profile::PlayerMoney), expected);
    EXPECT_EQ(store->getInt(world.key), std::min(static_cast<int>(jobs.size()) + 1, world.limit));
    for (const World& other : kWorlds)
        if (other.number != world.number) {
            EXPECT_EQ(store->getInt(other.key), 1) << "another world's jobs stay as they were";
        }
    EXPECT_EQ(store->getInt(profile::checkpoint), 0);
}

TEST(MenuScript, AFirstRunPlayerTapsThroughEveryWorldOneJobInOrderAndIsPaidWhatTheSummariesSay) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "whole jobs are played by the release build";
#endif
    playEveryJobFromTheList(kWorlds[0]);
}

TEST(MenuScript, AFirstRunPlayerTapsThroughEveryWorldTwoJobInOrderAndIsPaidWhatTheSummariesSay) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "whole jobs are played by the release build";
#endif
    playEveryJobFromTheList(kWorlds[1]);
}

TEST(MenuScript, AFirstRunPlayerTapsThroughEveryWorldThreeJobInOrderAndIsPaidWhatTheSummariesSay) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "whole jobs are played by the release build";
#endif
    playEveryJobFromTheList(kWorlds[2]);
}

// The random job, as the build list holds it at index 22.
WorldJob randomJob() {
    const nlohmann::json scenes = readJson(fs::path(BACKHAUL_SOURCE_DIR) / "content/build.json").at("scenes");
    if (scenes.size() <= 22 || !scenes[22].is_string()) return {};
    const nlohmann::json level = readJson(fs::path(BACKHAUL_SOURCE_DIR) / "content" / scenes[22].get<std::string>())["level"];
    if (!level.value("randomJob", false)) return {};
    return {22, 0, level.value("reward", 0), level.value("bonus", 0)};
}

TEST(MenuScript, TheRandomJobIsFinishedPaysItsRewardAndOpensNoJob) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a whole job is played by the release build";
#endif
    const WorldJob job = randomJob();
    ASSERT_EQ(job.buildIndex, 22) << "build index 22 holds the random job";
    TempDir dir;
    const std::string profile = (dir / "profile.db").string();
    // The splash and the menu write a first player's profile.
    const GameRun first = runGame("--headless --seconds 6 --fixed-dt --profile " + profile);
    ASSERT_EQ(first.status, 0) << first.output;

    const GameRun r = runGame("--headless --fixed-dt --autopilot --scene 22 --profile " + profile);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("autopilot: job in scene 22 finished"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Level Complete(Parked Successfully=0)"), std::string::npos) << r.output;
    const Summaries paid(r.output);
    ASSERT_EQ(paid.rewards.size(), 1u) << r.output;
    EXPECT_EQ(paid.rewards[0], job.reward);
    EXPECT_EQ(paid.bonuses[0], job.bonus);
    auto store = std::move(SqliteStore::open(profile).store);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt(profile::PlayerMoney), paid.moneyAfter(1));
    for (const World& w : kWorlds) EXPECT_EQ(store->getInt(w.key), 1) << "finishing it opens no job of world " << w.number;
    EXPECT_EQ(store->getInt(profile::checkpoint), 0);
}

TEST(MenuScript, TheQuickJobCardStartsJobOneOrTheRandomJobAndTheComputerPlayerFinishesIt) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a whole job is played by the release build";
#endif
    // The card draws the scene, so the script waits for the menu again rather than for a scene.
    const nlohmann::json steps = nlohmann::json::array({{{"waitScene", 1}, {"timeout", 60}},
                                                        {{"tap", "/Canvas/StartBtn"}},
                                                        {{"tap", "/Canvas/ModePanel/Box/QuickJob"}},
                                                        {{"wait", 2}},
                                                        {{"waitScene", 1}, {"timeout", 900}}});
    TempDir dir;
    const fs::path script = dir / "quick.json";
    write(script, nlohmann::json{{"steps", steps}}.dump(1));
    const std::string profile = (dir / "profile.db").string();
    const GameRun r = runGame("--headless --fixed-dt --autopilot --script " + script.string() + " --profile " + profile);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("script: all steps done"), std::string::npos);
    const bool random = r.output.find("autopilot: job in scene 22 finished") != std::string::npos;
    const bool first = r.output.find("autopilot: job in scene 2 finished") != std::string::npos;
    EXPECT_NE(random, first) << "one job, job 1 or the random one\n" << r.output;
    const Summaries paid(r.output);
    auto store = std::move(SqliteStore::open(profile).store);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt(profile::PlayerMoney), paid.moneyAfter(1));
    EXPECT_EQ(store->getInt(profile::gameLevels), random ? 1 : 2);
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
