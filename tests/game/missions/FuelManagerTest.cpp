/*
 * Follows the fuel manager from the stored fuel at the start, through the gauge, the station's
 * quote and the out-of-fuel offer, to the blinking icon. Most tests start a level, set the tank
 * directly to a chosen reading and then call the manager, checking tank, profile, HUD and sound
 * together. Prices come from one rule that the quote, the charge and the offer share: whole
 * missing litres of a 100 litre tank at $40 each. The blink test depends on exact frame times.
 */
#include <limits>
#include <optional>
#include <string>

#include "game/missions/FuelManager.h"
#include "game/profile/ProfileKeys.h"
#include "tests/game/missions/FuelLevel.h"

namespace bh::test {
namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};

// The fade is computed in floats, so colours are compared within a small tolerance.
void expectColor(const Color& got, const Color& want) {
    EXPECT_NEAR(got.r, want.r, 1e-3f);
    EXPECT_NEAR(got.g, want.g, 1e-3f);
    EXPECT_NEAR(got.b, want.b, 1e-3f);
    EXPECT_NEAR(got.a, want.a, 1e-3f);
}

struct StartCase {
    std::optional<float> stored;  // nothing: the truck has no stored fuel
    float litres;
};

TEST(FuelManager, TheTruckStartsWithItsStoredFuelButNeverBelowFiveLitres) {
    // Values under 5 are raised to 5, and so is NaN, which would fail any plain comparison. From 5
    // upwards the stored value is taken as it is.
    const StartCase cases[] = {{std::nullopt, 5.0f}, {3.0f, 5.0f}, {0.0f, 5.0f}, {5.0f, 5.0f}, {42.5f, 42.5f},
                               {100.0f, 100.0f}, {std::numeric_limits<float>::quiet_NaN(), 5.0f}};
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        FuelLevel h;
        // The truck is chosen before the level starts, and its number also selects the fuel key
        // that is read.
        h.store.setInt(profile::CurrentTruckID, 3);
        if (c.stored) h.store.setFloat(profile::truckFuel(3), *c.stored);
        h.store.setFloat(profile::truckFuel(0), 77.0f);  // another truck's fuel is not ours
        h.start();
        EXPECT_EQ(h.fuel().TruckID, 3);
        EXPECT_FLOAT_EQ(h.tank().amount(), c.litres);
        EXPECT_FLOAT_EQ(h.fuel().getFuel(), c.litres);
        // Starting is no fill: the profile keeps what it had.
        EXPECT_EQ(h.store.has(profile::truckFuel(3)), c.stored.has_value());
    }
}

TEST(FuelManager, TheGaugeShowsTheTankAsAFractionOfOneHundredLitres) {
    FuelLevel h;
    h.start();
    // The readings go up and then down to empty, so a gauge that only ever moved one way would
    // fail. 37.6 litres give a fill of 0.376.
    for (float litres : {37.6f, 100.0f, 0.0f}) {
        h.tank().setAmount(litres);
        h.frame();
        EXPECT_NEAR(h.get<Image>("/HUD/FuelGauge").fillAmount(), litres * 0.01f, 1e-6f) << litres;
    }
}

struct FillCase {
    float amount;
    const char* litresText;
    const char* costText;
    int charge;
};

// The panel quotes whole litres at the price the fill takes, so what the player reads is what
// the fill charges.
TEST(FuelManager, TheStationQuotesExactlyWhatTheFillChargesAndTheFillTopsUp) {
    // At 14.9 litres 85.1 are missing, quoted as 85 x 40 = 3400. At 99.9 only 0.1 is missing,
    // which makes zero whole litres: the fill costs nothing and still brings the tank to 100.
    const FillCase cases[] = {
        {37.6f, "62L", "$2480", 2480},   // the charge takes the balance of 1000 to -1480
        {100.0f, "0L", "$0", 0},
        {99.9f, "0L", "$0", 0},
        {14.9f, "85L", "$3400", 3400},
        {5.0f, "95L", "$3800", 3800},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.amount);
        FuelLevel h;
        h.store.setInt(profile::PlayerMoney, 1000);
        h.start();
        h.tank().setAmount(c.amount);
        // Red beforehand, so that white at the end proves the fill reset the icon.
        h.get<Image>("/HUD/FuelIcon").setColor(kRed);

        h.fuel().GasStation();
        EXPECT_TRUE(h.shown("/HUD/GasStation"));
        EXPECT_EQ(h.text("/HUD/GasStation/FuelTankText"), c.litresText);
        EXPECT_EQ(h.text("/HUD/GasStation/TotalCostText"), c.costText);

        h.fuel().FillFuel();
        EXPECT_FLOAT_EQ(h.tank().amount(), 100.0f);
        EXPECT_EQ(h.store.getInt(profile::PlayerMoney), 1000 - c.charge);
        EXPECT_FLOAT_EQ(h.store.getFloat(profile::truckFuel(0)), 100.0f);
        // The sound plays once for every fill, even one that charges $0.
        EXPECT_EQ(h.moneySounds(), 1);
        EXPECT_TRUE(h.shown("/HUD/MoneyDeduct"));
        EXPECT_EQ(h.text("/HUD/MoneyDeduct/Price"), "- $" + std::to_string(c.charge));
        expectColor(h.get<Image>("/HUD/FuelIcon").color(), kWhite);
    }
}

TEST(FuelManager, AReadingOutsideTheTankIsQuotedAsAtMostAFullTank) {
    // NaN and readings below zero count as an empty tank, 100 x 40 = 4000; readings above 100
    // count as full and cost 0. The limit has to apply before the litres become a whole number,
    // since converting such a float to int is undefined.
    const std::pair<float, int> cases[] = {{std::numeric_limits<float>::quiet_NaN(), 4000},
                                           {-1e30f, 4000},
                                           {-std::numeric_limits<float>::infinity(), 4000},
                                           {1e30f, 0},
                                           {std::numeric_limits<float>::infinity(), 0}};
    for (const auto& [amount, price] : cases) EXPECT_EQ(FuelManager::fillPrice(amount), price) << amount;
}

TEST(FuelManager, AnEmptyTankOffersAPaidFillOrAVideo) {
    FuelLevel h;
    h.start();
    h.tank().setAmount(0.0f);
    // Called directly, so the offer is tested without driving the tank empty.
    h.fuel().RunOutOfFuel();
    EXPECT_TRUE(h.shown("/HUD/OutOfFuel"));
    EXPECT_EQ(h.text("/HUD/OutOfFuel/OfferText"),
              "Pay $4000 to fill the fuel tank or display a video to fill tank");
    // The offer quotes the same whole litres as the station.
    EXPECT_EQ(FuelManager::offerText(37.6f), "Pay $2480 to fill the fuel tank or display a video to fill tank");
}

struct OfferCase {
    const char* op;
    int money;  // after, from 1000
};

TEST(FuelManager, PayingOrWatchingTheVideoFillsTheTankAndClosesTheOffer) {
    const OfferCase cases[] = {{"BuyFuel", 1000 - 4000}, {"FreeFuel", 1000}};
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.op);
        FuelLevel h;
        h.store.setInt(profile::PlayerMoney, 1000);
        h.start();
        h.tank().setAmount(0.0f);
        h.get<Image>("/HUD/FuelIcon").setColor(kRed);
        h.fuel().RunOutOfFuel();

        // Looked up by name in the registry, so the test also fails when an operation is no longer
        // registered under that name.
        const OperationInfo* op = h.registry.find("FuelManager")->findOperation(c.op);
        ASSERT_NE(op, nullptr);
        op->call(h.fuel(), OpArg{});

        EXPECT_FALSE(h.shown("/HUD/OutOfFuel"));
        EXPECT_FLOAT_EQ(h.tank().amount(), 100.0f);
        EXPECT_FLOAT_EQ(h.store.getFloat(profile::truckFuel(0)), 100.0f);
        EXPECT_EQ(h.store.getInt(profile::PlayerMoney), c.money);
        EXPECT_EQ(h.moneySounds(), 1);
        EXPECT_FALSE(h.shown("/HUD/MoneyDeduct"));  // the badge belongs to the station
        expectColor(h.get<Image>("/HUD/FuelIcon").color(), kWhite);
    }
}

TEST(FuelManager, TheFreeFillMovesNoMoneyEvenWhenNoneWasEverStored) {
    FuelLevel h;
    h.start();
    h.fuel().FreeFuel();
    // Asks whether the key exists, not what it holds: writing back an unchanged balance would
    // already create it.
    EXPECT_FALSE(h.store.has(profile::PlayerMoney));
}

TEST(FuelManager, TheIconBlinksBelowFifteenLitresOnly) {
    struct Case {
        float litres;
        bool gauge;
        bool blinks;
    };
    // The limit itself does not blink: 15.0 stays white. Without a gauge the icon stays white even
    // at 14.9.
    const Case cases[] = {{14.9f, true, true}, {15.0f, true, false}, {14.9f, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.litres) + (c.gauge ? " with gauge" : " without gauge"));
        FuelLevel h;
        h.store.setFloat(profile::truckFuel(0), c.litres);
        std::string level = kFuelLevel;
        // 31 is the length of the text cut out, with its comma and the space after it. If the
        // field is spelled differently in the scene, find() returns npos and replace() throws.
        if (!c.gauge) level.replace(level.find(R"("fuelMeter": "/HUD/FuelGauge", )"), 31, "");
        h.start(level);
        for (int i = 0; i < 5; ++i) h.frame();
        expectColor(h.get<Image>("/HUD/FuelIcon").color(), c.blinks ? kRed : kWhite);
    }
}

// With the defaults a cycle is 2.5 s: red held 0.2 s, a 0.5 s fade to white, white until the
// clock passes 2 s; from the second cycle on red is held about 0.7 s. Frames of 1/16 s keep
// the clock exact.
TEST(FuelManager, TheBlinkHoldsRedFadesToWhiteAndStartsOver) {
    FuelLevel h;
    h.store.setFloat(profile::truckFuel(0), 10.0f);
    h.start();
    // start() has already run a frame, so the clock is set back to zero for step 1 to see exactly
    // 0.
    h.fuel()._fadeOutTimer = 0.0f;
    // Has to refer to the image's own colour; a copy would keep the value from before the loop.
    const Color& icon = h.get<Image>("/HUD/FuelIcon").color();
    struct Seen {
        int step;          // blink steps so far; step k sees the clock at (k - 1) / 16 s
        const char* what;
        Color color;
    };
    // Step 9 sees 8/16 = 0.5 s, which is 0.3 s into the 0.5 s fade, so green and blue are at 0.6.
    // Step 34 sees 2.0625 s and takes off 2.5, leaving -0.4375. Step 46 is twelve frames past that
    // wrap, at 0.25 s, or 0.1 of the fade.
    const Seen rows[] = {
        {3, "0.125 s: held", kRed},
        {9, "0.5 s: 60% of the fade", {1.0f, 0.6f, 0.6f, 1.0f}},
        {13, "0.75 s: faded", kWhite},
        {33, "2.0 s: the last step of the cycle", kWhite},
        {34, "2.0625 s: the wrap keeps the colour", kWhite},
        {35, "-0.4375 s: the next cycle starts red", kRed},
        {45, "0.1875 s: still held", kRed},
        {46, "0.25 s: fading again", {1.0f, 0.1f, 0.1f, 1.0f}},
    };
    int steps = 0;
    for (const Seen& r : rows) {
        // The steps only run forward, so the rows have to be in rising order.
        while (steps < r.step) {
            h.frame(1.0 / 16.0);
            ++steps;
        }
        SCOPED_TRACE(r.what);
        expectColor(icon, r.color);
    }
}

}  // namespace
}  // namespace bh::test
