// Every purchase and payment of the menu at the edges of the stored int: the balance stops there.

#include <functional>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "game/menu/MenuManager.h"
#include "platform/ui/Text.h"
#include "tests/game/menu/GarageHarness.h"

namespace bh::test {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// One thing the menu sells. After prepare and buy, ownedKey must hold ownedValue exactly when the
// payment went through.
struct Purchase {
    const char* what;
    int price;
    std::function<void(GarageHarness&)> prepare;  // what the player chooses first
    std::function<void(GarageManager&)> buy;
    std::string ownedKey;
    int ownedValue;
};

std::vector<Purchase> everyPurchase() {
    // Garage spaces are bought by number, so there is nothing to choose beforehand.
    const auto nothing = [](GarageHarness&) {};
    return {
        {"truck 3", 115000, [](GarageHarness& h) { h.garage().SelectTruck(3); }, [](GarageManager& g) { g.PurchaseTruck(); },
         profile::truck(3), profile::kOwned},
        {"trailer 2", 80000,
         [](GarageHarness& h) {
             // Gives the player a garage with room before the trailer is selected, so that money
             // decides the result.
             h.store.setInt(profile::garage(0), profile::kOwned);
             h.garage().GarageCapacity = 3;
             h.garage().isGarageUnlocked = true;
             h.garage().SelectTrailer(2);
         },
         [](GarageManager& g) { g.PurchaseTrailer(); }, profile::trailer(2), profile::kOwned},
        {"garage space 0", GarageManager::kGarage0Price, nothing, [](GarageManager& g) { g.PurchaseGarage(0); },
         profile::garage(0), profile::kOwned},
        {"garage space 1", GarageManager::kGarage1Price, nothing, [](GarageManager& g) { g.PurchaseGarage(1); },
         profile::garage(1), profile::kOwned},
        {"paint", GarageManager::kPaintPrice, [](GarageHarness& h) { h.garage().CustomizePaint(6); },
         [](GarageManager& g) { g.BuyPaint(); }, profile::truckColorBought(0, 6), profile::kDone},
        {"wheels", GarageManager::kWheelPrice, [](GarageHarness& h) { h.garage().CustomizeWheels(6); },
         [](GarageManager& g) { g.BuyWheel(); }, profile::truckWheelBought(0, 6), profile::kDone},
        {"rims", GarageManager::kRimPrice, [](GarageHarness& h) { h.garage().CustomizeRim(5); },
         [](GarageManager& g) { g.BuyRim(); }, profile::truckRimBought(0, 5), profile::kDone},
        {"grill", GarageManager::kGrillPrice, [](GarageHarness& h) { h.garage().CustomizeGrill(2); },
         [](GarageManager& g) { g.BuyGrill(); }, profile::truckGrillBought(0, 2), profile::kDone},
        {"hood", GarageManager::kHoodPrice,
         [](GarageHarness& h) {
             // The hood is bought for truck 2, which must be owned and current before the preview.
             // The owned key below therefore names truck 2, while the other parts use truck 0.
             h.store.setInt(profile::truck(2), profile::kOwned);
             h.garage().SelectTruck(2);
             h.garage().ChooseTruck();
             h.garage().CustomizeHood(3);
         },
         [](GarageManager& g) { g.BuyHood(); }, profile::truckHoodBought(2, 3), profile::kDone},
    };
}

TEST(MoneyLimits, EveryPurchaseOnTheLargestBalanceIsPaidAndOnTheSmallestIsRefused) {
    for (const Purchase& p : everyPurchase()) {
        // The smallest balance is the risky one: taking any positive price from it would leave the
        // range of int.
        for (int balance : {kMax, kMin}) {
            SCOPED_TRACE(std::string(p.what) + " on $" + std::to_string(balance));
            GarageHarness h;
            h.openWithMoney(balance);
            p.prepare(h);
            p.buy(h.garage());
            const bool bought = balance == kMax;
            // Compares two truth values, so it fails both when a paid item is missing and when a
            // refused one is handed over.
            EXPECT_EQ(h.store.getInt(p.ownedKey) == p.ownedValue, bought);
            // For truck 3 the largest balance goes from 2147483647 to 2147368647. A refused
            // purchase must leave the smallest balance untouched.
            EXPECT_EQ(h.money(), bought ? kMax - p.price : kMin);
            EXPECT_EQ(h.control("NoMoneyPanel"), !bought);
        }
    }
}

TEST(MoneyLimits, APriceBelowZeroInTheSceneNeverWrapsTheLargestBalance) {
    auto scene = nlohmann::json::parse(garageScene());
    // Changes the fourth truck's price in the parsed scene, which is then written back to text and
    // loaded like any other.
    for (auto& o : scene["objects"])
        if (o["name"] == "GarageManager") o["components"][0]["fields"]["TruckPrices"][3] = kMin;
    GarageHarness h;
    h.load(scene.dump());
    h.frames(1.5);
    h.store.setInt(profile::PlayerMoney, kMax);
    h.garage().SelectTruck(3);
    h.garage().PurchaseTruck();
    // The purchase still goes through; it is just the balance that stops at the top, where
    // subtracting a negative price would push it further.
    EXPECT_EQ(h.store.getInt(profile::truck(3)), profile::kOwned);
    EXPECT_EQ(h.money(), kMax);
}

// A starting balance, one call on the menu and the balance it must leave.
struct MenuCase {
    const char* what;
    int before;
    std::function<void(MenuManager&)> act;
    int after;
};

TEST(MoneyLimits, TheMenusOwnPaymentsAndChargesStopAtTheEdgesOfTheIntRange) {
    // updateMoneyCount subtracts its argument. A charge of the smallest int on 0 would give
    // 2147483648, one more than an int holds, so the balance stops at 2147483647.
    const MenuCase cases[] = {
        {"the earn-money ad on the largest balance", kMax - 1, [](MenuManager& m) { m.FreeAdReward(); }, kMax},
        {"a charge of the smallest int", 0, [](MenuManager& m) { m.updateMoneyCount(kMin); }, kMax},
        {"a charge of the largest int on the smallest balance", kMin, [](MenuManager& m) { m.updateMoneyCount(kMax); }, kMin},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.what);
        GarageHarness h;
        h.openWithMoney(c.before);
        c.act(h.get<MenuManager>("/MenuManager"));
        // Read before any frame runs, so the stored balance has to change within the call. The
        // text gets a moment to follow.
        EXPECT_EQ(h.money(), c.after);
        h.frames(0.1);
        EXPECT_EQ(h.get<Text>("/Canvas/Money").text(), "$" + std::to_string(c.after));
    }
}

TEST(MoneyLimits, TheDelayedRewardOnTheLargestBalanceKeepsIt) {
    GarageHarness h;
    // Just 5 below the top, so nearly all of the reward has to be cut off.
    h.openWithMoney(kMax - 5);
    h.get<MenuManager>("/MenuManager").FreeRewardEarned(kMax);
    // The reward is paid after a delay, so the test has to run past it; checking at once would see
    // the old balance.
    h.frames(3.5);
    EXPECT_EQ(h.money(), kMax);
}

}  // namespace
}  // namespace bh::test
