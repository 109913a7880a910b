/*
 * Tests the garage's truck customization against the stored profile, the truck models and the
 * canvas controls. A preview changes the model alone; buying or choosing writes the store, and
 * ResetPaint puts the stored look back on the model. Two kinds of entry matter: "Truck0Color"
 * holds the chosen option, while "Truck0Color2" holds 5 once option 2 is owned. Later tests cover
 * the sliding tabs, unlocking through rewarded ads, and the model's own handling of wheels and
 * rims.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/ads/MediantAdsManager.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/menu/GarageHarness.h"

namespace bh::test {
namespace {

using profile::key;

// One part of the look: how to preview, buy, choose and read it back on truck 0.
struct PartCase {
    // The part's name inside the stored keys, as in "Truck0Color".
    const char* word;
    int price;
    int option;
    std::function<void(GarageManager&, int)> preview;
    std::function<void(GarageManager&)> buy;
    std::function<std::string(GarageHarness&)> look;  // what truck 0 shows
    // Must differ from the look truck 0 starts with, since a failed purchase is checked by this
    // look being absent after the reset.
    std::string expectedLook;
    const char* buyControl;
    const char* chooseControl;
    const char* dialog;  // "" when the part has none
};

// Option numbers and asset names need not agree: wheel option 6 is read back as "tyre9" in slot 1.
// The rim reader returns an empty string when no rim is shown, so it does not index an empty list.
// Hoods are missing because the table works on truck 0, which has no hood tab.
std::vector<PartCase> parts() {
    return {
        {"Color", 8000, 6, [](GarageManager& g, int id) { g.CustomizePaint(id); }, [](GarageManager& g) { g.BuyPaint(); },
         [](GarageHarness& h) { return h.paint(0); }, "paint6", "PurchaseBtnCustomize", "SelectBtnCustomize",
         "buyPaintDialog"},
        {"Wheel", 8000, 6, [](GarageManager& g, int id) { g.CustomizeWheels(id); }, [](GarageManager& g) { g.BuyWheel(); },
         [](GarageHarness& h) { return h.tyres(0)[1]; }, "tyre9", "PurchaseWheelBtn", "SelectWheelBtn", "buyWheelDialog"},
        {"Rim", 8000, 5, [](GarageManager& g, int id) { g.CustomizeRim(id); }, [](GarageManager& g) { g.BuyRim(); },
         [](GarageHarness& h) { return h.rims(0).empty() ? "" : h.rims(0)[0]; }, "Rim5_0", "PurchaseRimBtn",
         "SelectRimBtn", "buyRimDialog"},
        {"Grill", 5000, 2, [](GarageManager& g, int id) { g.CustomizeGrill(id); }, [](GarageManager& g) { g.BuyGrill(); },
         [](GarageHarness& h) { return std::to_string(h.shownPart(0, "Grill")); }, "2", "PurchaseGrillBtn",
         "SelectGrillBtn", ""},
    };
}

TEST(Customization, APreviewShowsOnTheCurrentTruckWithoutStoringAndOffersBuyOrChoose) {
    GarageHarness h;
    h.open();
    h.garage().CustomizePaint(7);
    EXPECT_EQ(h.paint(0), "paint7");
    EXPECT_EQ(h.materialOf(0, "Lower"), "paint7");
    EXPECT_EQ(h.garage().SelectedColorID, 7);
    EXPECT_TRUE(h.control("PurchaseBtnCustomize"));
    EXPECT_FALSE(h.control("SelectBtnCustomize"));
    // The stored choice is still paint 4, although paint 7 is on the truck.
    EXPECT_EQ(h.store.getInt("Truck0Color"), 4);
    h.garage().CustomizePaint(4);  // the one it owns
    EXPECT_FALSE(h.control("PurchaseBtnCustomize"));
    EXPECT_TRUE(h.control("SelectBtnCustomize"));
}

TEST(Customization, BuyingForMoneyAlsoChoosesAndAnEqualBalanceLeavesNothing) {
    for (const PartCase& p : parts()) {
        for (int shortBy : {0, 1}) {
            SCOPED_TRACE(std::string(p.word) + (shortBy ? ", one dollar short" : ", exact balance"));
            // A fresh harness for each run keeps money, owned options and sound plays from
            // carrying over.
            GarageHarness h;
            h.openWithMoney(p.price - shortBy);
            // Opened by hand, so that its closing on a purchase, or staying open on a refusal, can
            // be seen.
            if (*p.dialog) h.object(("/Canvas/" + std::string(p.dialog)).c_str()).setActive(true);
            p.preview(h.garage(), p.option);
            p.buy(h.garage());
            const bool bought = shortBy == 0;
            // For paint, 8000 buys the option and leaves 0, while 7999 is refused and stays 7999.
            EXPECT_EQ(h.money(), bought ? 0 : p.price - 1);
            EXPECT_EQ(h.control("NoMoneyPanel"), !bought);
            EXPECT_EQ(h.backend.plays().size(), bought ? 1u : 0u) << "the purchase sound";
            EXPECT_EQ(h.store.getInt(key("Truck0", p.word, p.option)), bought ? 5 : 0);
            // Compared as a yes or no, because the choice that remains after a refusal differs
            // between parts; paint, for instance, keeps 4.
            EXPECT_EQ(h.store.getInt(key("Truck0", p.word)) == p.option, bought);
            EXPECT_EQ(h.control(p.chooseControl), bought);
            EXPECT_EQ(h.control(p.buyControl), !bought);
            if (*p.dialog) {
                EXPECT_EQ(h.control(p.dialog), !bought) << "the dialog closes on a purchase";
            }
            // Reloads the look from the store, which separates a real purchase from a preview that
            // merely happens to be visible.
            h.garage().ResetPaint();
            if (bought) {
                EXPECT_EQ(p.look(h), p.expectedLook) << "kept after the look is restored";
            } else {
                EXPECT_NE(p.look(h), p.expectedLook);
            }
        }
    }
}

TEST(Customization, AHoodOnATruckWithHoodsIsBoughtAndChosenLikeTheOtherParts) {
    GarageHarness h;
    h.store.setInt(profile::truck(2), 2);
    h.openWithMoney(8000);
    h.garage().SelectTruck(2);
    // Makes truck 2 the current one, so the preview and the purchase below go to its entries and
    // not to truck 0's.
    h.garage().ChooseTruck();
    h.garage().CustomizeHood(3);
    EXPECT_EQ(h.shownPart(2, "Hood"), 3);
    EXPECT_TRUE(h.control("PurchaseHoodBtn"));
    h.garage().BuyHood();
    EXPECT_EQ(h.store.getInt("Truck2Hood"), 3);
    EXPECT_EQ(h.store.getInt("Truck2Hood3"), 5);
    EXPECT_EQ(h.money(), 0);
    EXPECT_EQ(h.shownPart(0, "Hood"), -1) << "truck 0 was not touched";
}

TEST(Customization, ChoosingStoresAnOwnedPreviewAndResetPaintBringsBackTheStoredLook) {
    GarageHarness h;
    // Marks paint 2 as owned, which lets SelectPaint store it without a purchase.
    h.store.setInt("Truck0Color2", 5);
    h.open();
    h.garage().CustomizePaint(2);
    h.garage().SelectPaint();
    EXPECT_EQ(h.store.getInt("Truck0Color"), 2);

    // Previews of every part, none of them chosen.
    h.object("/Canvas/SelectBtnCustomize").setActive(true);
    h.garage().CustomizePaint(8);
    h.garage().CustomizeWheels(3);
    h.garage().CustomizeRim(6);
    h.garage().CustomizeGrill(1);
    h.garage().SelectRim();  // rim 6 is not owned: not fitted
    // Still the rim style stored before the preview, so the reset below brings back style 0.
    EXPECT_EQ(h.store.getInt("Truck0Rim"), 0);
    h.garage().ResetPaint();
    EXPECT_EQ(h.paint(0), "paint2");
    // Slots 4 and 5 keep their factory tyres because truck 0 has no third axle.
    EXPECT_EQ(h.tyres(0), (std::vector<std::string>{"tyre0", "tyre1", "tyre1", "tyre0", "factory", "factory"}));
    EXPECT_EQ(h.rims(0), rimNames(0, 4));
    EXPECT_EQ(h.shownPart(0, "Grill"), -1);
    EXPECT_FALSE(h.control("PurchaseBtnCustomize"));
    EXPECT_FALSE(h.control("SelectBtnCustomize"));
    EXPECT_TRUE(h.control("PurchaseRimBtn")) << "the other parts' controls stay as they are";
}

TEST(Customization, NoGrillAndNoHoodAreStoredAtOnceForFree) {
    GarageHarness h;
    h.open();  // the first-run defaults come first
    h.store.setInt(profile::truck(5), 2);
    h.store.setInt(profile::CurrentTruckID, 5);
    h.store.setInt("Truck5Grill", 2);
    h.store.setInt("Truck5Grill2", 5);
    h.store.setInt("Truck5Hood", 1);
    h.store.setInt("Truck5Hood1", 5);
    // The second opening builds the garage from the entries just written for truck 5.
    h.open();
    // With no money left, any charge for removing a part would bring up the NoMoneyPanel.
    h.store.setInt(profile::PlayerMoney, 0);
    EXPECT_EQ(h.shownPart(5, "Grill"), 2);
    EXPECT_EQ(h.shownPart(5, "Hood"), 1);
    // One control of each part is switched on first, so that the check below sees them being
    // hidden.
    h.object("/Canvas/SelectGrillBtn").setActive(true);
    h.object("/Canvas/PurchaseHoodBtn").setActive(true);
    // The value -1 means no part. It is stored by the preview call itself, with no buying or
    // choosing step after it.
    h.garage().CustomizeGrill(-1);
    h.garage().CustomizeHood(-1);
    EXPECT_EQ(h.store.getInt("Truck5Grill"), -1);
    EXPECT_EQ(h.store.getInt("Truck5Hood"), -1);
    EXPECT_EQ(h.shownPart(5, "Grill"), -1);
    EXPECT_EQ(h.shownPart(5, "Hood"), -1);
    for (const char* c : {"PurchaseGrillBtn", "SelectGrillBtn", "PurchaseHoodBtn", "SelectHoodBtn"})
        EXPECT_FALSE(h.control(c)) << c;
    h.garage().BuyGrill();  // none costs nothing, even when pressed
    EXPECT_EQ(h.money(), 0);
    EXPECT_FALSE(h.control("NoMoneyPanel"));
}

TEST(Customization, TruckSevenOffersTheHoodTabAndGetsItsStoredHoodBackOnReset) {
    for (int truck : {0, 7}) {
        SCOPED_TRACE(truck);
        GarageHarness h;
        h.open();
        h.store.setInt(profile::truck(truck), 2);
        h.store.setInt(profile::CurrentTruckID, truck);
        h.store.setInt(profile::truckHood(truck), -1);  // as the splash's defaults leave trucks 6 and 7
        h.open();
        h.tabs().CustomizationBtns(0);
        // Gives the tabs time to finish sliding before their positions are read.
        h.frames(0.5);
        const float hoodX = h.get<RectTransform>("/Canvas/HoodBtn").anchoredX();
        // At -30 the hood tab rests level with the other tabs; at -320 it is kept away from them.
        EXPECT_FLOAT_EQ(hoodX, truck == 7 ? -30.0f : -320.0f);
        if (truck != 7) continue;
        h.garage().CustomizeHood(2);
        EXPECT_EQ(h.shownPart(7, "Hood"), 2);
        h.garage().ResetPaint();
        EXPECT_EQ(h.shownPart(7, "Hood"), -1) << "the unbought preview does not stay on";
    }
}

TEST(Customization, OpeningACategorySlidesItsTabOutAndItsPanelUpAndClosesTheRest) {
    GarageHarness h;
    h.open();
    const char* tabs[] = {"PiantBtn", "WheelBtn", "RimsBtn", "GrillBtn", "HoodBtn"};
    const char* panels[] = {"PiantPanel", "WheelPanel", "RimsPanel", "GrillPanel", "HoodPanel"};
    // Each opening has to close the one before it. No category has the number 9, so that call
    // leaves every tab at rest and every panel down.
    for (int n : {1, 4, 2, 9}) {
        SCOPED_TRACE(n);
        h.tabs().CustomizationBtns(n);
        h.frames(0.05);
        h.tabs().CustomizationBtns(n);  // a second tap mid-way ends in the same place
        h.frames(0.5);
        for (int i = 0; i < 5; ++i) {
            // An open tab stands at 15 and a closed one at -30. The hood tab rests at -320 on this
            // truck, yet category 4 still brings it out to 15.
            const float restX = i == 4 ? -320.0f : -30.0f;  // truck 0 has no hood tab
            EXPECT_FLOAT_EQ(h.get<RectTransform>((std::string("/Canvas/") + tabs[i]).c_str()).anchoredX(),
                            i == n ? 15.0f : restX)
                << tabs[i];
            EXPECT_NEAR(h.get<RectTransform>((std::string("/Canvas/") + panels[i]).c_str()).worldY(),
                        i == n ? 105.0f : -320.0f, 1e-3f)
                << panels[i];
        }
    }
}

struct AdCase {
    // Passed to showRewardedAD and held in RewaredAdID, where it tells the completed ad which part
    // to unlock.
    int id;
    const char* word;
    int option;
    std::function<void(GarageManager&, int)> preview;
    const char* dialog;
};

TEST(Customization, ARewardedAdWatchedToTheEndUnlocksAndFitsThePreviewedOptionForFree) {
    const AdCase cases[] = {
        {1, "Color", 5, [](GarageManager& g, int id) { g.CustomizePaint(id); }, "buyPaintDialog"},
        {2, "Wheel", 4, [](GarageManager& g, int id) { g.CustomizeWheels(id); }, "buyWheelDialog"},
        {3, "Rim", 7, [](GarageManager& g, int id) { g.CustomizeRim(id); }, "buyRimDialog"},
    };
    for (const AdCase& c : cases) {
        SCOPED_TRACE(c.id);
        GarageHarness h;
        // Far below any part's price, so the option cannot have been paid for with money.
        h.openWithMoney(100);
        c.preview(h.garage(), c.option);
        // The three dialogs are opened in every case; the check at the end looks at the one
        // belonging to the advertised part.
        h.garage().BuyPaintDialog();
        h.garage().BuyWheelDialog();
        h.garage().BuyRimDialog();
        h.garage().showRewardedAD(c.id);
        EXPECT_EQ(h.manager().RewaredAdID, c.id);
        h.watchToTheEnd();
        EXPECT_EQ(h.store.getInt(key("Truck0", c.word, c.option)), 5);
        EXPECT_EQ(h.store.getInt(key("Truck0", c.word)), c.option);
        EXPECT_EQ(h.money(), 100) << "nothing charged, no money reward";
        // Cleared once the unlock is paid, so a later ad does not grant it again.
        EXPECT_EQ(h.manager().RewaredAdID, 0);
        EXPECT_FALSE(h.control(c.dialog));
        EXPECT_EQ(h.logCount("Mediant Ads Rewarded Ad Completed"), 1);
    }
}

TEST(Customization, ASkippedAdKeepsTheSelectorSoTheNextCompletedMenuAdPaysThatUnlock) {
    GarageHarness h;
    h.openWithMoney(100);
    h.garage().CustomizePaint(3);
    // Makes the simulated ad end as skipped, which grants nothing and leaves the selector at 1.
    h.ads.simulation().rewardedCompletion = AdShowCompletion::Skipped;
    h.garage().showRewardedAD(1);
    h.watchToTheEnd();
    EXPECT_EQ(h.store.getInt("Truck0Color3"), 0);
    EXPECT_EQ(h.manager().RewaredAdID, 1);
    h.frames(1.0);
    h.manager().LoadRewardedAd();  // a skipped ad does not load the next one
    h.frames(1.0);

    h.ads.simulation().rewardedCompletion = AdShowCompletion::Completed;
    h.facade().ShowRewardAD();  // the earn-money offer leaves the selector alone
    h.watchToTheEnd();
    // The selector still said paint and paint 3 was still the preview, so this ad unlocked that
    // option in place of the money.
    EXPECT_EQ(h.store.getInt("Truck0Color3"), 5);
    EXPECT_EQ(h.money(), 100) << "the paint is granted, not the money";
    EXPECT_EQ(h.manager().RewaredAdID, 0);
}

TEST(Customization, TheModelAppliesTheStoredLookWhenFirstShownAndHidesEveryRimForAnUnknownStyle) {
    GarageHarness h;
    h.open();
    h.store.setInt(profile::truck(3), 2);
    h.store.setInt(profile::CurrentTruckID, 3);
    h.store.setInt("Truck3Color", 6);
    h.store.setInt("Truck3Wheel", 1);
    h.store.setInt("Truck3Rim", 2);
    h.store.setInt("Truck3Grill", 3);
    // Opened again so that truck 3's model is set up from the entries above.
    h.open();
    EXPECT_EQ(h.paint(3), "paint6");
    EXPECT_EQ(h.tyres(3), (std::vector<std::string>{"tyre2", "tyre3", "tyre2", "tyre3", "tyre2", "tyre3"}))
        << "truck 3 has a third axle";
    EXPECT_EQ(h.rims(3), rimNames(2, 6));
    EXPECT_EQ(h.shownPart(3, "Grill"), 3);
    // An unknown rim style hides the rims that were showing, whereas the unknown wheel option
    // below leaves the tyres as they are.
    h.model(3).SetTruckRims(9);
    EXPECT_TRUE(h.rims(3).empty());
    h.model(3).SetTruckWheels(8);  // no such option: nothing changes
    EXPECT_EQ(h.tyres(3)[0], "tyre2");
}

TEST(Customization, AModelWithoutAThirdAxleNeverTouchesWheelOrRimSlotsFourAndFive) {
    GarageHarness h;
    h.open();
    GameObject& truck = h.object("/Trucks/Truck0");
    // Leaves a mark on the third-axle slots of every rim style: slot 4 off, slot 5 on. Code that
    // shows or hides a whole style would disturb one of the two.
    for (int s = 0; s < TruckPrefs::kRimStyles; ++s)
        for (int i = 4; i < 6; ++i)
            truck.transform().find("Rim" + std::to_string(s) + "_" + std::to_string(i))->gameObject().setActive(i == 5);
    for (int option = 0; option < 8; ++option) {
        h.model(0).SetTruckWheels(option);
        h.model(0).SetTruckRims(option);
        EXPECT_EQ(h.tyres(0)[4], "factory");
        EXPECT_EQ(h.tyres(0)[5], "factory");
        // Slots 0 to 3 of the chosen style should show, plus the marked slot 5 of every style. For
        // option 2 that is Rim2_0 to Rim2_3 and then Rim0_5, Rim1_5 and so on.
        std::vector<std::string> expected = rimNames(option, 4);
        for (int s = 0; s < TruckPrefs::kRimStyles; ++s) expected.push_back("Rim" + std::to_string(s) + "_5");
        std::vector<std::string> shown = h.rims(0);
        // Both lists are sorted because just the set of visible rims matters, not the order in
        // which they are found.
        std::sort(shown.begin(), shown.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected) << "option " << option;
    }
    // Option 7 was fitted last, so the front slots did change while slots 4 and 5 kept their
    // factory tyres.
    EXPECT_EQ(h.tyres(0)[0], "tyre10");
}

}  // namespace
}  // namespace bh::test
