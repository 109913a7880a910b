// The real executable plays the whole menu loop on a fresh profile: buys truck 1, paints it,
// drives job 1 of world 1 in it and comes back to the menu with the reward; and a broken script
// or a step that cannot be done ends the run with its status. Label e2e.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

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


}  // namespace
}  // namespace bh::test
