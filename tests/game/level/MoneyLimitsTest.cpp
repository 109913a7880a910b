// Every payment and charge of a level at the edges of the stored int: the balance stops there.

#include <functional>
#include <limits>
#include <string>

#include "game/level/GameManager.h"
#include "game/level/UIManager.h"
#include "game/level/checkPointManager.h"
#include "game/missions/FuelManager.h"
#include "game/missions/TollGate.h"
#include "game/profile/ProfileKeys.h"
#include "platform/vehicle/FuelTank.h"
#include "tests/game/level/ControllerHarness.h"

namespace bh::test {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// The level's systems with a toll lane's charge wired up.
nlohmann::json levelWithToll(int reward, int bonus) {
    // Changes a copy of the systems scene before it is loaded, so the reward and bonus are read as
    // if the level file held them. The two objects appended below are tied together by path: Toll
    // refers to /TollBadge and to its child Price.
    nlohmann::json scene = levelSystemsScene();
    setField(scene, "GameManager", "GameManager", "levelReward", reward);
    setField(scene, "GameManager", "GameManager", "parkBonus", bonus);
    scene["objects"].push_back({{"name", "TollBadge"},
                                {"active", false},
                                {"children", {{{"name", "Price"}, {"components", {{{"type", "Text"}}}}}}}});
    scene["objects"].push_back(
        {{"name", "Toll"},
         {"components",
          {{{"type", "TollGate"},
            {"fields", {{"sfx", "/SFXManager"}, {"MoneyDeductUI", "/TollBadge"}, {"price", "/TollBadge/Price"}}}}}}});
    return scene;
}

// Holds all sensors on for 2.1 s of level time, after which the cases expect reward and bonus to
// have reached the stored balance.
void park(ControllerHarness& h) {
    h.setAllSensors(true);
    h.runFor(2.1);
}

// Emptying the tank first makes this the purchase for a dry tank, whatever amount the truck
// started with.
void dryFill(ControllerHarness& h) {
    h.truck().getComponentInChildren<FuelTank>()->setAmount(0.0f);
    h.get<FuelManager>("/FuelManager").BuyFuel();
}

// One row: the balance stored before the level starts, the action that pays or charges, and the
// balance that must be stored afterwards. The action takes the harness, so named helpers and
// lambdas fit the same field.
struct LimitCase {
    const char* what;
    int reward, bonus;  // the level's
    int before;
    std::function<void(ControllerHarness&)> act;
    int after;
};

TEST(MoneyLimits, EveryPaymentAndChargeOfALevelStopsAtTheEdgesOfTheIntRange) {
    // Where both amounts are the largest int and the balance is the smallest, the true sum is
    // -2147483648 + 2 * 2147483647 = 2147483646, which fits and must be stored exactly. Limiting
    // reward plus bonus to an int before adding the balance would give -1. The starts kMin + 3999
    // and kMin + 499 end at kMin as long as the charge is at least 3999 or 499, so cheaper prices
    // would need new rows.
    const LimitCase cases[] = {
        {"reward and bonus on the largest balance", kReward, kBonus, kMax - 100, park, kMax},
        {"reward and bonus as large as an int each", kMax, kMax, 0, park, kMax},
        {"reward and bonus as large as an int each, on the smallest balance", kMax, kMax, kMin, park, kMax - 1},
        {"a skip's reward on the largest balance", kMax, kMax, kMax, [](ControllerHarness& h) { h.gm().skipParkingFinished(); },
         kMax},
        {"the doubled reward on the largest balance", kReward, kBonus, kMax - 10,
         [](ControllerHarness& h) {
             // DoubleReward takes no amounts, so LevelCompleted has to come first to supply them.
             h.ui().LevelCompleted(kReward, kBonus);
             h.ui().DoubleReward();
         },
         kMax},
        {"the doubled total of the int range", kReward, kBonus, 1,
         [](ControllerHarness& h) {
             // The amounts come from this call and not from the level's own fields, so twice the
             // sum of two largest ints is what must be limited.
             h.ui().LevelCompleted(kMax, kMax);
             h.ui().DoubleReward();
         },
         kMax},
        {"a toll on the smallest balance", kReward, kBonus, kMin, [](ControllerHarness& h) { h.get<TollGate>("/Toll").TollMoney(); },
         kMin},
        {"a toll just above it", kReward, kBonus, kMin + 100,
         [](ControllerHarness& h) { h.get<TollGate>("/Toll").TollMoney(); }, kMin},
        {"a dry tank paid for on the smallest balance", kReward, kBonus, kMin + 1, dryFill, kMin},
        {"the pump on the smallest balance", kReward, kBonus, kMin + 3999,
         [](ControllerHarness& h) {
             h.truck().getComponentInChildren<FuelTank>()->setAmount(0.0f);
             h.get<FuelManager>("/FuelManager").FillFuel();
         },
         kMin},
        {"the paid tow on the smallest balance", kReward, kBonus, kMin, [](ControllerHarness& h) { h.manager().Recover(); }, kMin},
        {"the paid tow just above it", kReward, kBonus, kMin + 499, [](ControllerHarness& h) { h.manager().Recover(); }, kMin},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.what);
        ControllerHarness h;
        // Stored before start, so the level's systems meet this balance from their first moment.
        h.store.setInt(profile::PlayerMoney, c.before);
        h.start(levelWithToll(c.reward, c.bonus));
        c.act(h);
        // Reads the store, so the test covers the balance that is kept and not a number on screen.
        EXPECT_EQ(h.store.getInt(profile::PlayerMoney), c.after);
    }
}

// The displayed total is an int of its own: kMax + kMax does not fit and has to stop at kMax,
// separately from the balance checked above.
TEST(MoneyLimits, TheResultScreensTotalOfTheIntRangeIsTheLargestInt) {
    ControllerHarness h;
    h.start(levelWithToll(kMax, kMax));
    park(h);
    EXPECT_EQ(h.ui().total, kMax);
}

}  // namespace
}  // namespace bh::test
