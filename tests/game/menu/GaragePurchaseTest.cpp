/*
 * Checks what the garage sells and how it guards the sale: balance, free trailer slots and
 * ownership. A typical test opens the garage with a set balance, previews an item with a Select
 * call, calls the matching Purchase method, and then compares the profile, the canvas controls,
 * the log and the analytics events. In the profile the value 2 marks an item as owned. Values that
 * the garage reads on starting must be stored before it is opened, or it must be opened again. The
 * last test uses a scene of its own for the playerGarage component.
 */
#include <functional>
#include <string>

#include "game/menu/playerGarage.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/game/menu/GarageHarness.h"

namespace bh::test {
namespace {

using profile::key;

// Takes the bare object name and looks under /Canvas, where the fixture puts its text objects.
std::string text(GarageHarness& h, const std::string& name) {
    return h.get<Text>(("/Canvas/" + name).c_str()).text();
}

TEST(GaragePurchases, AFreshProfileStartsWithTruckZeroOwnedShownAndCurrentAnd5000) {
    GarageHarness h;
    h.open();
    EXPECT_EQ(h.money(), 5000);
    EXPECT_EQ(h.store.getInt(profile::CurrentTruckID), 0);
    EXPECT_TRUE(h.active("/Trucks/Truck0"));
    EXPECT_FALSE(h.active("/Trucks/Truck1"));
    EXPECT_EQ(text(h, "TruckName"), "nam");
    EXPECT_EQ(text(h, "TruckPrice"), "Purchased");
    EXPECT_TRUE(h.control("SelectBtn"));
    EXPECT_FALSE(h.control("PurchaseBtn"));
    // Trailer 0 is previewed from the start, so its price, the first in the fixture's list, is on
    // show.
    EXPECT_EQ(text(h, "TrailerPrice"), "$58000");
    EXPECT_EQ(h.garage().GarageCapacity, 0);
    EXPECT_FALSE(h.garage().isGarageUnlocked);
    EXPECT_EQ(h.paint(0), "paint4") << "the stored paint is on the model as it is first shown";
}

// One thing to buy, with its price and the traces a sale leaves. The prepare step runs after the
// balance is set and before buy, so it can select the item or make room for it.
struct PurchaseCase {
    const char* what;
    int price;
    std::function<void(GarageHarness&)> prepare;  // what the player previews first
    std::function<void(GarageManager&)> buy;
    std::string ownedKey;
    int ownedValue;
    const char* eventParameter;
};

TEST(GaragePurchases, AnEqualBalanceBuysAndLeavesNothingWhileOneDollarShortChangesNothing) {
    const PurchaseCase cases[] = {
        {"truck 3", 115000, [](GarageHarness& h) { h.garage().SelectTruck(3); },
         [](GarageManager& g) { g.PurchaseTruck(); }, profile::truck(3), 2, "Truck"},
        {"trailer 2", 80000,
         [](GarageHarness& h) {
             // A trailer needs a free slot before its price matters. The garage has already
             // started by now, so its live capacity and unlocked flag are set by hand next to the
             // stored ownership.
             h.store.setInt(profile::garage(0), 2);
             h.garage().GarageCapacity = 3;
             h.garage().isGarageUnlocked = true;
             h.garage().SelectTrailer(2);
         },
         [](GarageManager& g) { g.PurchaseTrailer(); }, profile::trailer(2), 2, "Trailer"},
        {"garage space 0", 80000, [](GarageHarness&) {}, [](GarageManager& g) { g.PurchaseGarage(0); },
         profile::garage(0), 2, "Garage"},
        {"garage space 1", 160000, [](GarageHarness&) {}, [](GarageManager& g) { g.PurchaseGarage(1); },
         profile::garage(1), 2, "Garage"},
    };
    for (const PurchaseCase& c : cases) {
        // Tests both sides of the price limit: truck 3 at 115000 is sold and leaves 0, while a
        // balance of 114999 stays 114999 and brings up the no-money notice.
        for (int shortBy : {0, 1}) {
            SCOPED_TRACE(std::string(c.what) + (shortBy ? ", one dollar short" : ", exact balance"));
            GarageHarness h;
            h.openWithMoney(c.price - shortBy);
            c.prepare(h);
            c.buy(h.garage());
            const bool bought = shortBy == 0;
            // Comparing two truth values checks both directions: the owned mark must be there
            // after a sale and must be absent after a refusal.
            EXPECT_EQ(h.store.getInt(c.ownedKey) == c.ownedValue, bought);
            EXPECT_EQ(h.money(), bought ? 0 : c.price - 1);
            EXPECT_EQ(h.control("NoMoneyPanel"), !bought);
            EXPECT_EQ(h.backend.plays().size(), bought ? 1u : 0u) << "the purchase sound";
            EXPECT_EQ(h.purchases(), bought ? 1 : 0);
            if (bought) {
                EXPECT_EQ(h.analytics.events().back().parameter->name, c.eventParameter);
                // The menu refreshes its money text while frames run, so the text is read only
                // after a few of them.
                h.frames(0.1);
                EXPECT_EQ(h.get<Text>("/Canvas/Money").text(), "$0") << "the menu shows the charge";
            }
            // Only a trailer sale raises this counter. The conversion to std::string makes the
            // comparison look at the characters and not at two pointers.
            EXPECT_EQ(h.store.getInt(profile::trailersUnlocked), bought && c.eventParameter == std::string("Trailer") ? 1 : 0);
        }
    }
}

// A garage state and balance that must both lead to the same refusal. The trailersBought count
// also fills that many slots, starting from slot 0.
struct NoticeCase {
    const char* what;
    int garagesOwned;  // 0 none, 1 garage 0
    int trailersBought;
    int money;
    const char* notice;
};

// Each garage state is tried with plenty of money and with almost none. The notice must be the
// same both times, which shows that the slot check comes before the price check.
TEST(GaragePurchases, ATrailerWithoutAFreeSlotShowsTheGarageNoticeBeforeAnyMoneyTest) {
    const NoticeCase cases[] = {
        {"no garage space, money enough", 0, 0, 300000, "NoGaragePanel"},
        {"no garage space, money short", 0, 0, 10, "NoGaragePanel"},
        {"garage 0 full, money enough", 1, 3, 300000, "GarageFullPanel"},
        {"garage 0 full, money short", 1, 3, 10, "GarageFullPanel"},
    };
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(c.what);
        GarageHarness h;
        h.open();  // the first-run defaults come first
        if (c.garagesOwned) h.store.setInt(profile::garage(0), 2);
        for (int t = 0; t < c.trailersBought; ++t) {
            h.store.setInt(profile::trailer(t), 2);
            // Trailer t goes into slot t, so three trailers fill slots 0 to 2, all that garage 0
            // offers.
            h.store.setInt(profile::trailerSlot(t), t);
        }
        h.store.setInt(profile::trailersUnlocked, c.trailersBought);
        // Opening a second time lets the garage read the ownership just stored; the balance is
        // then set on top.
        h.openWithMoney(c.money);
        // Trailer 4 costs 125000, so 300000 would pay for it and 10 would not.
        h.garage().SelectTrailer(4);
        h.garage().PurchaseTrailer();
        EXPECT_TRUE(h.control(c.notice));
        EXPECT_FALSE(h.control("NoMoneyPanel"));
        // Picks the other garage notice, so that showing both at once fails too.
        EXPECT_FALSE(h.control(c.notice == std::string("NoGaragePanel") ? "GarageFullPanel" : "NoGaragePanel"));
        EXPECT_EQ(h.money(), c.money);
        EXPECT_NE(h.store.getInt(profile::trailer(4)), 2);
        EXPECT_EQ(h.store.getInt(profile::trailersUnlocked), c.trailersBought);
        EXPECT_EQ(h.purchases(), 0);
        // The log line carries the trailers owned and the slots available: "---------3-3" with
        // garage 0 full and "---------0-0" without a garage, since garage 0 counts for three
        // slots.
        EXPECT_EQ(h.logCount("---------" + std::to_string(c.trailersBought) + "-" + std::to_string(c.garagesOwned * 3)), 1);
    }
}

TEST(GaragePurchases, TrailersFillTheSlotsInPurchaseOrderAndShowAsPurchased) {
    GarageHarness h;
    // Stored before the first start, so the garage comes up with three slots without a purchase.
    h.store.setInt(profile::garage(0), 2);
    h.openWithMoney(500000);
    EXPECT_EQ(h.garage().GarageCapacity, 3);
    // Buys out of numeric order, so that the slot number and the trailer number differ: slot 0
    // must get trailer 4 and slot 1 trailer 1.
    for (int t : {4, 1}) {
        h.garage().SelectTrailer(t);
        EXPECT_TRUE(h.active("/Trailers/Trailer" + std::to_string(t)));
        EXPECT_TRUE(h.control("PurchaseBtn2"));
        h.garage().PurchaseTrailer();
        EXPECT_FALSE(h.control("PurchaseBtn2"));
        EXPECT_EQ(text(h, "TrailerPrice"), "Purchased");
    }
    // The keys are spelled out here instead of built by the helper, which pins the stored format:
    // slot number first, then "Trailer".
    EXPECT_EQ(h.store.getInt("0Trailer"), 4);
    EXPECT_EQ(h.store.getInt("1Trailer"), 1);
    EXPECT_EQ(h.store.getInt(profile::trailersUnlocked), 2);
    EXPECT_EQ(h.money(), 500000 - 125000 - 65000);
    EXPECT_EQ(h.logCount("Trailer purchased"), 2);
    EXPECT_FALSE(h.active("/Trailers/Trailer4")) << "the preview moved on to trailer 1";
}

TEST(GaragePurchases, ABoughtTruckBecomesCurrentAtOnceAndIsShownFirstNextTime) {
    GarageHarness h;
    // Truck 1 costs 65000, so 5000 is left, as checked below.
    h.openWithMoney(70000);
    h.garage().SelectTruck(1);
    EXPECT_EQ(text(h, "TruckName"), "DFA");
    EXPECT_EQ(text(h, "TruckPrice"), "$65000");
    EXPECT_EQ(text(h, "PowerUnit"), "310HP");
    EXPECT_EQ(text(h, "TorqueUnit"), "1250NM");
    EXPECT_FLOAT_EQ(h.get<Slider>("/Canvas/TruckPower").value(), 0.48f);
    EXPECT_FLOAT_EQ(h.get<Slider>("/Canvas/TruckTorque").value(), 0.45f);
    EXPECT_TRUE(h.control("PurchaseBtn"));
    EXPECT_FALSE(h.control("SelectBtn"));
    h.garage().PurchaseTruck();
    // Buying also selects: the stored current truck and the live TruckID change without a call to
    // ChooseTruck().
    EXPECT_EQ(h.store.getInt(profile::CurrentTruckID), 1);
    EXPECT_EQ(h.garage().TruckID, 1);
    EXPECT_EQ(text(h, "TruckPrice"), "Purchased");
    EXPECT_TRUE(h.control("SelectBtn"));
    EXPECT_EQ(h.money(), 5000);
    EXPECT_EQ(h.analytics.events().back(), (AnalyticsEvent{"Purchase", AnalyticsParameter{"Truck", 1}}));

    // Loads a new scene over the same profile, so what is shown now can only come from the stored
    // values.
    h.open();  // back to the garage later
    EXPECT_TRUE(h.active("/Trucks/Truck1"));
    EXPECT_FALSE(h.active("/Trucks/Truck0"));
    EXPECT_EQ(h.paint(1), "paint3");
}

// Separates the three notions of a truck: the one previewed, the current one in the garage, and
// the current one in the profile. SelectTruck() moves only the preview, Reset() goes back to the
// current truck, and ChooseTruck() makes the previewed truck current if it is owned.
TEST(GaragePurchases, PreviewsLiftTheModelAndResetOrChooseEndThem) {
    GarageHarness h;
    h.store.setInt(profile::truck(5), 2);
    h.open();
    // The resting height is read before the first preview, because two selections of the same
    // truck raise it by 0.1 in total.
    const float y = h.object("/Trucks/Truck5").transform().position().y;
    h.garage().SelectTruck(5);
    h.garage().SelectTruck(5);
    EXPECT_NEAR(h.object("/Trucks/Truck5").transform().position().y, y + 0.1f, 1e-5f) << "lifted twice";
    EXPECT_FALSE(h.active("/Trucks/Truck0"));
    h.garage().Reset();
    EXPECT_TRUE(h.active("/Trucks/Truck0"));
    EXPECT_FALSE(h.active("/Trucks/Truck5"));
    EXPECT_EQ(text(h, "TruckName"), "nam");

    h.garage().SelectTruck(5);
    h.garage().ChooseTruck();
    EXPECT_EQ(h.store.getInt(profile::CurrentTruckID), 5);
    // A truck not owned is never chosen, even by a misbound control.
    h.garage().SelectTruck(6);
    h.garage().ChooseTruck();
    EXPECT_EQ(h.store.getInt(profile::CurrentTruckID), 5);
    EXPECT_EQ(h.garage().TruckID, 5);
    // Valid IDs run from 0 to 7 here. The earlier preview of truck 6 must survive the bad ID,
    // while the current truck is still 5.
    h.garage().SelectTruck(9);  // no such truck: nothing changes
    EXPECT_EQ(h.garage().SelectedTruckID, 6);
}

TEST(GaragePurchases, BuyingGarageOneGivesSixSlotsAndGarageZeroAfterwardsKeepsThemAsARestartWould) {
    GarageHarness h;
    // Exactly the price of both spaces, 160000 for garage 1 and 80000 for garage 0, so the balance
    // ends at 0.
    h.openWithMoney(240000);
    h.garage().PurchaseGarage(1);
    EXPECT_EQ(h.garage().GarageCapacity, 6);
    EXPECT_TRUE(h.garage().isGarageUnlocked);
    EXPECT_FALSE(h.control("PurchaseGarage1"));
    EXPECT_TRUE(h.control("OwnedGarage1"));
    EXPECT_EQ(h.logCount("Garage purchased"), 1);
    h.frames(0.1);
    EXPECT_TRUE(h.ads.isShowing()) << "an interstitial follows a garage purchase";
    // Lets the interstitial finish, so it is no longer on screen when the second space is bought.
    h.watchToTheEnd();

    h.garage().PurchaseGarage(0);
    EXPECT_EQ(h.money(), 0);
    // The smaller space must not pull the capacity back to its own three slots; the reopened
    // garage below must arrive at the same six from the profile.
    EXPECT_EQ(h.garage().GarageCapacity, 6);
    h.open();
    EXPECT_EQ(h.garage().GarageCapacity, 6);
    EXPECT_FALSE(h.control("PurchaseGarage0"));
    EXPECT_TRUE(h.control("OwnedGarage0"));
}

TEST(GaragePurchases, WhatIsOwnedIsNeverSoldTwice) {
    GarageHarness h;
    // The first start writes the defaults, then ownership is stored over them, and the next
    // opening makes the garage read it.
    h.open();
    h.store.setInt(profile::garage(0), 2);
    h.store.setInt(profile::trailer(2), 2);
    h.store.setInt(profile::trailerSlot(0), 2);
    h.store.setInt(profile::trailersUnlocked, 1);
    h.openWithMoney(300000);
    h.garage().PurchaseTruck();  // truck 0, owned from the start
    h.garage().SelectTrailer(2);
    h.garage().PurchaseTrailer();
    h.garage().PurchaseGarage(0);
    // Only indexes 0 and 1 exist; an index past them must neither cost money nor leave a mark in
    // the profile.
    h.garage().PurchaseGarage(2);  // there is no third space
    EXPECT_EQ(h.money(), 300000);
    EXPECT_EQ(h.store.getInt(profile::trailersUnlocked), 1);
    EXPECT_EQ(h.store.getInt(profile::garage(2)), 0);
    EXPECT_EQ(h.purchases(), 0);
}

// Pairs of slot and trailer to store, and the trailers expected on show in ascending order, not in
// slot order.
struct SlotCase {
    const char* what;
    std::vector<std::pair<int, int>> slots;  // slot, trailer (each owned)
    std::vector<int> shown;
};

// With a capacity of 3, slots 0 to 2 holding 5, 3 and 1 show those trailers, and trailer 2 in slot
// 3 stays hidden. An unwritten slot reads as 0, so trailer 0 may appear only if it is owned: it
// shows in the second case and not in the third.
TEST(GaragePurchases, TheGarageAreaShowsTheOwnedTrailersOfItsFirstSlotsOnly) {
    const SlotCase cases[] = {
        {"four bought, three slots read", {{0, 5}, {1, 3}, {2, 1}, {3, 2}}, {1, 3, 5}},
        {"trailer 0 owned, slots unwritten", {{0, 0}}, {0}},
        {"nothing bought", {}, {}},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.what);
        GarageHarness h;
        for (auto [slot, trailer] : c.slots) {
            h.store.setInt(profile::trailerSlot(slot), trailer);
            h.store.setInt(profile::trailer(trailer), 2);
        }
        nlohmann::json trailers = nlohmann::json::array(), refs = nlohmann::json::array();
        for (int t = 0; t < 6; ++t) {
            // The trailers start active, so the component has to hide the ones that do not belong,
            // not just show the ones that do.
            trailers.push_back({{"name", "T" + std::to_string(t)}});
            refs.push_back("/Area/T" + std::to_string(t));
        }
        const nlohmann::json scene = {
            {"name", "area"},
            {"objects",
             {{{"name", "Area"},
               {"components", {{{"type", "playerGarage"}, {"fields", {{"maxCapacity", 3}, {"trailers", refs}}}}}},
               {"children", trailers}}}}};
        h.load(scene.dump());
        h.frames(0.05);
        std::vector<int> shown;
        for (int t = 0; t < 6; ++t)
            if (h.active("/Area/T" + std::to_string(t))) shown.push_back(t);
        EXPECT_EQ(shown, c.shown);
    }
}

}  // namespace
}  // namespace bh::test
