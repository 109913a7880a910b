/*
 * Checks what the menu's beacon does at start-up: it logs one event straight away and fills its
 * handle some frames later, once the service check has answered. The second test swaps in an
 * analytics service that cannot open its storage.
 */
#include <fstream>

#include "game/menu/BeaconManager.h"
#include "tests/support/TempDir.h"
#include "tests/game/menu/MenuHarness.h"

namespace bh::test {
namespace {

TEST(BeaconManager, LogsPlayerHomeAtOnceAndTakesTheAppHandleWhenTheCheckAnswers) {
    MenuHarness h;
    h.load(kMenuScene);
    h.frames(AdsHarness::kFrame);  // started: the check is asked for, the event logged
    ASSERT_EQ(h.analytics.events().size(), 1u);
    EXPECT_EQ(h.analytics.events()[0].name, "Player Home");
    EXPECT_FALSE(h.analytics.events()[0].parameter.has_value());
    EXPECT_EQ(h.get<BeaconManager>("/Beacon").app, "");
    h.frames(2 * AdsHarness::kFrame);
    EXPECT_EQ(h.get<BeaconManager>("/Beacon").app, h.analytics.defaultApp());
    EXPECT_NE(h.get<BeaconManager>("/Beacon").app, "");
    EXPECT_EQ(h.logCountStartingWith("Could not resolve all Beacon dependencies: "), 0);
}

TEST(BeaconManager, AnUnavailableServiceIsLoggedByItsStatusAndLeavesTheHandleEmpty) {
    MenuHarness h;
    TempDir dir;
    // The temporary stream closes at the end of this statement. A regular file now stands where a
    // folder is needed, so nothing can be created beneath it.
    std::ofstream(dir / "blocker") << "a file where the folder should be";
    Analytics blocked(h.runtime, dir / "blocker" / "analytics.db");
    // Provided before the scene loads, so the beacon finds this service when it starts.
    h.runtime.services().provide(blocked);
    h.load(kMenuScene);
    h.frames(3 * AdsHarness::kFrame);
    EXPECT_EQ(h.logCount("Could not resolve all Beacon dependencies: " + std::string(name(blocked.status()))), 1);
    EXPECT_EQ(h.get<BeaconManager>("/Beacon").app, "");
    ASSERT_EQ(blocked.events().size(), 1u) << "still logged, kept in memory";
    EXPECT_EQ(blocked.events()[0].name, "Player Home");
    // blocked is destroyed before h, so it is withdrawn while both still exist.
    h.runtime.services().withdraw<Analytics>();
}

}  // namespace
}  // namespace bh::test
