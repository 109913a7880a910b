// The eight truck templates carry the whole customization kit the garage sells, and a truck
// spawned in a level wears the look stored in the profile for it.
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "game/menu/GarageManager.h"
#include "game/menu/TruckPrefs.h"
#include "game/profile/ProfileKeys.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleAxle.h"
#include "tests/game/level/LevelHarness.h"

namespace bh::test {
namespace {

// A level with truck n in it. The number goes into the store in the constructor because load()
// must find it there; prefs() and cabShell() need the truck and so may be called only after a
// successful load().
struct SpawnedTruck : LevelHarness {
    explicit SpawnedTruck(int n) { store.setInt(profile::CurrentTruckID, n); }
    TruckPrefs& prefs() { return *truck().getComponent<TruckPrefs>(); }
    // Looked up by name, so this relies on a child "Cab" with a child "Visual" in each template.
    MeshRenderer& cabShell() {
        return *truck().transform().find("Cab")->find("Visual")->gameObject().getComponent<MeshRenderer>();
    }
    // The position in this list is the style number, and the tests count along it. The pointers
    // lead into the truck's own component and last only as long as the truck does.
    std::vector<std::vector<GameObject*>*> rimStyles() {
        TruckPrefs& p = prefs();
        return {&p.Rim0, &p.Rim1, &p.Rim2, &p.Rim3, &p.Rim4, &p.Rim5, &p.Rim6, &p.Rim7};
    }
    // A null part ends this helper before path() or the search would dereference it. The collider
    // search covers the part's children too.
    void expectNoCollidersUnder(const GameObject* part) {
        ASSERT_NE(part, nullptr);
        EXPECT_TRUE(part->getComponentsInChildren<Collider>().empty()) << part->path() << " must not bump";
    }
};

// A tuple has the ordering that std::set needs. Colours are compared exactly, so two paints count
// as one only if all three channels are equal.
std::tuple<float, float, float> rgb(const Material& m) { return {m.color().r, m.color().g, m.color().b}; }

TEST(TruckKit, EveryTruckTemplateCarriesAllPaintsTyresRimsGrillsAndItsHoods) {
    for (int n = 0; n < GarageManager::kTruckCount; ++n) {
        SCOPED_TRACE("Truck" + std::to_string(n));
        SpawnedTruck h(n);
        // load() gives back an empty string on success and the reason otherwise, which the failed
        // assertion then prints.
        ASSERT_EQ(h.load(), "");
        h.frame();
        TruckPrefs& p = h.prefs();
        EXPECT_EQ(p.TruckID, n);
        ASSERT_NE(p.truckBody, nullptr);
        // Compares the pointers: the paint must go to this very renderer, not to one that merely
        // looks like it.
        EXPECT_EQ(p.truckBody, &h.cabShell()) << "the cab is what the paint covers";

        std::set<std::tuple<float, float, float>> paints;
        for (const auto& m : p.bodyColor) {
            ASSERT_NE(m, nullptr);
            paints.insert(rgb(*m));
        }
        EXPECT_GE(p.bodyColor.size(), 9u);
        // The set drops duplicates. Nine paints with two alike would leave 8 in the set against 9
        // in the list.
        EXPECT_EQ(paints.size(), p.bodyColor.size()) << "every paint is a colour of its own";
        EXPECT_GE(p.Wheels.size(), static_cast<std::size_t>(TruckPrefs::kTyreMaterials));

        const auto axles = h.truck().getComponentsInChildren<VehicleAxle>();
        // Despite its name the flag goes with three axles. Two wheels an axle make 6 slots when it
        // is set and 4 when it is not, and the tyre list and each rim list must have that length.
        EXPECT_EQ(p.is4axel, axles.size() == 3);
        const std::size_t slots = p.is4axel ? 6u : 4u;
        ASSERT_EQ(p.wheelSet.size(), slots);
        for (const MeshRenderer* tyre : p.wheelSet) {
            ASSERT_NE(tyre, nullptr);
            EXPECT_EQ(tyre->gameObject().name(), "Tyre");
        }

        // A fresh profile shows rim style 0 and nothing of the others.
        int style = 0;
        for (std::vector<GameObject*>* rims : h.rimStyles()) {
            ASSERT_EQ(rims->size(), slots) << "Rim" << style;
            for (GameObject* rim : *rims) {
                h.expectNoCollidersUnder(rim);
                EXPECT_EQ(rim->activeSelf(), style == 0) << rim->path();
            }
            ++style;
        }
        ASSERT_EQ(p.Grills.size(), static_cast<std::size_t>(TruckPrefs::kPartOptions));
        for (GameObject* grill : p.Grills) h.expectNoCollidersUnder(grill);
        // The flag on the truck must agree with what the garage offers, and a truck without hoods
        // must have an empty list.
        EXPECT_EQ(p.isHood, GarageManager::offersHood(n));
        EXPECT_EQ(p.Hoods.size(), p.isHood ? static_cast<std::size_t>(TruckPrefs::kPartOptions) : 0u);
        for (GameObject* hood : p.Hoods) h.expectNoCollidersUnder(hood);
        for (const std::string& line : h.runtime.log().lines())
            EXPECT_EQ(line.find("TruckPrefs:"), std::string::npos) << line;
    }
}

TEST(TruckKit, ATruckSpawnedInALevelWearsItsStoredPaintTyresRimGrillAndHood) {
    // These cover both slot counts, and trucks with and without hoods.
    for (int n : {1, 3, 7}) {  // two axles; three axles; three axles with hoods
        SCOPED_TRACE("Truck" + std::to_string(n));
        SpawnedTruck h(n);
        h.store.setInt(profile::truckColor(n), 6);
        h.store.setInt(profile::truckWheel(n), 6);
        // Rim 5, grill 2 and hood 3 all differ, so a value read for the wrong one of these parts
        // shows up as a wrong option.
        h.store.setInt(profile::truckRim(n), 5);
        h.store.setInt(profile::truckGrill(n), 2);
        // Stored for trucks 1 and 3 as well, which have no hoods; the value must do no harm there.
        h.store.setInt(profile::truckHood(n), 3);
        ASSERT_EQ(h.load(), "");
        h.frame();
        TruckPrefs& p = h.prefs();
        EXPECT_EQ(h.cabShell().material(0), p.bodyColor[6]);
        // Row 6 of the table gives a material index for each wheel slot. A truck with two axles
        // uses just the first four entries of the row.
        const auto& row = TruckPrefs::kWheelTable[6];
        for (std::size_t slot = 0; slot < p.wheelSet.size(); ++slot)
            EXPECT_EQ(p.wheelSet[slot]->material(0), p.Wheels[static_cast<std::size_t>(row[slot])]) << "tyre " << slot;
        int style = 0;
        for (std::vector<GameObject*>* rims : h.rimStyles()) {
            for (GameObject* rim : *rims) EXPECT_EQ(rim->activeSelf(), style == 5) << rim->path();
            ++style;
        }
        for (std::size_t i = 0; i < p.Grills.size(); ++i) EXPECT_EQ(p.Grills[i]->activeSelf(), i == 2) << i;
        for (std::size_t i = 0; i < p.Hoods.size(); ++i) EXPECT_EQ(p.Hoods[i]->activeSelf(), i == 3) << i;
        // With no hoods the loop above checks nothing, so this line makes sure that happens on
        // trucks 1 and 3 and not on 7.
        EXPECT_EQ(p.Hoods.empty(), n != 7);
    }
}

TEST(TruckKit, NoGrillAndNoHoodStoredLeaveTheSpawnedCabBare) {
    SpawnedTruck h(5);
    // -1 stands for no part. It matches no index, so no option may be left switched on.
    h.store.setInt(profile::truckGrill(5), -1);
    h.store.setInt(profile::truckHood(5), -1);
    ASSERT_EQ(h.load(), "");
    h.frame();
    for (GameObject* grill : h.prefs().Grills) EXPECT_FALSE(grill->activeSelf()) << grill->path();
    for (GameObject* hood : h.prefs().Hoods) EXPECT_FALSE(hood->activeSelf()) << hood->path();
}

}  // namespace
}  // namespace bh::test
